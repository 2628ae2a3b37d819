// The configuration stage (screen layout numbers) and the screen colour stage.
#pragma once

void editConfiguration();
void editScreenColors();
