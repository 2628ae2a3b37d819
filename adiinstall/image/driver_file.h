// The driver file: choosing and opening it, loading the image, checking its layout tag, writing
// the image back in place, closing it.
#pragma once

namespace adiinstall {

void selectDriverFile();
void loadDriverImage();
void checkLayoutTag();
void saveDriverImage();
void closeDriverFile();

}  // namespace adiinstall
