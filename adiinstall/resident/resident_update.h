// The last stage: announce success, then copy the new settings into a copy of the driver that is
// already resident in memory, found through its interrupt vector.
#pragma once

namespace adiinstall {

void updateResidentDriver();

// The copy alone, after the announcement: when a copy laid out like the image is resident, its
// lines and the copy of the settings (with colorCount, program.h); otherwise nothing.
void updateResidentCopy();

}  // namespace adiinstall
