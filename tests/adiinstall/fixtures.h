// Driver fixtures of the tests, described by their fields. Every edited byte holds a value of its
// own, so that a byte taken from or written to the wrong place shows in the result.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "driver_builder.h"
#include "harness/harness.h"

namespace fixtures {

using namespace tools;

// Both fixtures use these pointer words; the image offsets of their regions follow.
constexpr std::uint16_t kParams = 0x0910;
constexpr std::uint16_t kModes = 0x093C;
constexpr std::uint16_t kConfig = 0x0A00;
constexpr std::uint16_t kColorRegion = 0x0A50;  // multi-mode active table, single-mode colours
constexpr std::uint16_t kEditedColors = 0x0A67;  // multi-mode edited table
constexpr std::uint16_t kShadeModes = 0x0A80;

constexpr std::uint16_t kVectorNumber = kParams + 0;
constexpr std::uint16_t kAcadModeIndex = kParams + 3;
constexpr std::uint16_t kShadeModeIndex = kParams + 4;
constexpr std::uint16_t kShadeMode256 = kParams + 5;

// A multi-mode driver of 5000 bytes: the five AutoCAD modes 640 x 480 x 16, 800 x 600 x 16,
// 1024 x 768 x 16, 640 x 400 x 256 and 640 x 480 x 256 with mode index 2, AutoShade entries
// 320 x 200 and 360 x 480, vector 0x60, configuration 3, 8, 4, edited colour entry i holding
// 40 + i and active colour entry i holding 70 + i.
DriverDescription multiModeDriver();

// A single-mode driver of 5000 bytes with the mode record of 752 x 410, vector 0x60,
// configuration 3, 8, 4 and colour entry i holding 20 + i, entries 0 and 2 with bit 7 set.
DriverDescription singleModeDriver();

std::vector<std::uint8_t> bytesOf(const DriverDescription& driver);

// Answer lines joined, each with its line end.
std::string lines(const std::vector<std::string>& answers);
// count empty answers.
std::string enters(int count);

// A byte prompt line as Screen::marked shows it: the prompt with its field of three in the normal
// colour, the answer in bright white.
std::string promptLine(const std::string& text, int shown, const std::string& answer);

// Runs the stage (harness::runStage) on the driver's bytes with the answers and the colour count.
harness::StageResult runStageOn(const std::function<void()>& stage, const DriverDescription& driver,
                                const std::string& answers, std::int16_t colorCount = 0);

}  // namespace fixtures
