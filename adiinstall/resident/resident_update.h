// The last stage: announce success, then copy the new settings into a copy of the driver that is
// already resident in memory, found through its interrupt vector.
#pragma once

namespace adiinstall {

void updateResidentDriver();

}  // namespace adiinstall
