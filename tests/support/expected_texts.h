// Texts of the installer's dialogue that several tests expect, written out once. The in-process
// tests mark colours around them; the transcripts see them as they are.
#pragma once

#include <string>

namespace expected {

// The banner as it starts the dialogue, its two blank lines before it.
inline const std::string kBanner =
    "\n\n"
    "VGA Card - AutoCAD Driver Installation Program Ver 1.7c                  \n"
    "                                                                         \n"
    "   Sets the display driver's modes and colours, in its file and in memory\n";

// The AutoCAD resolution menu's list of the five modes of the sample multi-mode driver (the
// multi-mode fixture of tests/adiinstall has the same table).
inline const std::string kMultiModeResolutionList =
    "            1.  640 x 480 by  16 colors\n"
    "            2.  800 x 600 by  16 colors\n"
    "            3. 1024 x 768 by  16 colors (Requires 512K display RAM)\n"
    "            4.  640 x 400 by 256 colors\n"
    "            5.  640 x 480 by 256 colors (Requires 512K display RAM)\n";

// The AutoCAD resolution menu of a single-mode driver: its built-in mode records, whatever the
// driver holds.
inline const std::string kSingleModeResolutionList =
    "Available Resolutions are:\n"
    "                              1: 640 x 480\n"
    "                              2: 752 x 410\n"
    "                              3: 640 x 350\n"
    "                              4: 720 x 540\n"
    "                              5: 800 x 600\n";

// The AutoCAD resolution menu of the sample multi-mode driver below its heading, from the
// current mode's line (with its line end) to the selection prompt.
inline std::string multiModeResolutionMenu(const std::string& currentLine) {
  return "Current Resolution is:\n"
         "\n" +
         currentLine +
         "\n"
         "Available Resolutions are:\n"
         "\n" +
         kMultiModeResolutionList +
         "\n"
         "Enter selection [ 0]:";
}

// The same for a single-mode driver whose mode record is the 752 x 410 one.
inline std::string singleModeResolutionMenu() {
  return "Current Resolution is:        0: 752 x 410\n" + kSingleModeResolutionList +
         "Enter selection [ 0]:";
}

// The AutoShade menu's second option, the same for every multi-mode driver.
inline const std::string kShadeAnalogOption =
    "                               2: 320 x 200  by  256 colors (Analog Display).\n";

}  // namespace expected
