// The configuration stage (screen layout numbers) and the screen colour stage.
#pragma once

namespace adiinstall {

void editConfiguration();
void editScreenColors();

}  // namespace adiinstall
