// The AutoShade rendering resolution stage (multi-mode drivers only).
#pragma once

namespace adiinstall {

void editShadeResolution();

}  // namespace adiinstall
