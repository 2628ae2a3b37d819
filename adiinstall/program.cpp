// adiinstall: edits the settings stored at the start of a display driver file, writes them back
// in place and copies them into a resident copy of the driver. The program is one fixed sequence
// of stages over the program-wide state below.
#include "program.h"

#include "console.h"
#include "console_device.h"
#include "image/driver_file.h"
#include "resident/resident_update.h"
#include "stages/acad_resolution.h"
#include "stages/configuration_colors.h"
#include "stages/shade_resolution.h"
#include "stages/vector_number.h"

namespace adiinstall {

// Program-wide state. Set once by the stage that owns it, read by the stages after it.
// The image, its layout tag and its table offsets are the image library's (driver_image.cpp).
char driverName[kInputLineLength + 1];  // set by selectDriverFile; saving reopens this name
FileHandle driverFile = kNoFile;         // open from selectDriverFile to the end of the program
std::int16_t colorCount;                 // set by editScreenColors for the resident update
bool breaksHeld = false;                 // set by holdBreaks, cleared by releaseBreaks

void resetProgramState() {
  driverName[0] = '\0';
  driverFile = kNoFile;
  driverImage = DriverImage{};
  layoutTag = 0;
  tableOffsets = TableOffsets{};
  colorCount = 0;
  breaksHeld = false;
}

void locateTables() {
  if (!locateTableOffsets()) fatalStop("This is not a current QDX file.");
}

namespace {

void showBanner() {
  writeLine();
  writeLine();
  setTextColor(kHeadingColor);
  writeLine("VGA Card - AutoCAD Driver Installation Program Ver 1.7c                  ");
  setTextColor(kBannerColor);
  writeLine("                                                                         ");
  writeLine("   Sets the display driver's modes and colours, in its file and in memory");
  setTextColor(kNormalColor);
}

}  // namespace

int runInstallation() {
  platform::consoleStart(kInputLineLength);
  showBanner();
  selectDriverFile();
  loadDriverImage();
  checkLayoutTag();
  locateTables();
  editVectorNumber();
  editAcadResolution();
  editShadeResolution();
  editConfiguration();
  editScreenColors();
  holdBreaks();
  saveDriverImage();
  updateResidentDriver();
  releaseBreaks();
  return 0;
}

}  // namespace adiinstall
