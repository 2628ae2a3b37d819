// The installer's driver file: choosing and opening it, loading the image and checking its layout
// tag (the first two steps of driver_load.h, each stopping with the installer's message), writing
// the image back in place, closing it. The file is the program's driverFile, opened with
// platform::openHeldFile under driverName (program.h).
#pragma once

namespace adiinstall {

void selectDriverFile();
void loadDriverImage();
void checkLayoutTag();
void saveDriverImage();
void closeDriverFile();

}  // namespace adiinstall
