// The resident copy of the driver as the resident update finds it: behind the interrupt vector
// that the image names, a copy laid out like the image. adiinfo looks for it the same way.
#pragma once

#include <cstdint>

namespace adiinstall {

// Where a resident copy holds the byte at imageOffset of its file: a .COM program is loaded at
// kComOrigin of its segment.
std::uint16_t residentOffset(std::uint16_t imageOffset);

// The segment of the program that the image's interrupt vector leads to.
std::uint16_t vectorSegment();

// True when the program at segment has the image's layout tag and table positions, so that the
// image's positions describe it.
bool describesResidentCopy(std::uint16_t segment);

struct Setting;

// True when the copy at segment holds the image's bytes of the setting (image/setting_table.h).
bool sameInResidentCopy(const Setting& setting, std::uint16_t segment);

}  // namespace adiinstall
