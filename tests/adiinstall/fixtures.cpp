// Driver fixtures of the tests.
#include "fixtures.h"

#include <cstdio>


namespace fixtures {

using namespace tools;
namespace {

constexpr std::uint16_t kComOrigin = 0x100;

DriverDescription commonDriver(std::uint16_t layoutTag) {
  DriverDescription d{};
  d.layoutTag = layoutTag;
  d.firstBytes[0] = 0xCD;
  d.firstBytes[1] = 0x20;
  d.firstBytes[2] = 0x90;
  d.firstBytes[3] = 0x90;
  d.paramsPtr = kParams + kComOrigin;
  d.modesPtr = kModes + kComOrigin;
  d.configPtr = kConfig + kComOrigin;
  d.colorsPtr = kColorRegion + kComOrigin;
  d.busyWord = 0;
  d.vectorNumber = 0x60;
  d.config[0] = 3;
  d.config[1] = 8;
  d.config[2] = 4;
  d.fileSize = 5000;
  return d;
}

}  // namespace

DriverDescription multiModeDriver() {
  DriverDescription d = commonDriver(0x4031);
  d.shadeModesPtr = kShadeModes + kComOrigin;
  d.acadModeIndex = 2;
  d.shadeModeIndex = 0;
  d.shadeMode256 = 0;
  d.acadModes = {{640, 480, 16}, {800, 600, 16}, {1024, 768, 16}, {640, 400, 256}, {640, 480, 256}};
  d.shadeModes = {{320, 200, 256}, {360, 480, 256}};
  for (std::uint8_t i = 0; i < 23; ++i) {
    d.colors.push_back(static_cast<std::uint8_t>(40 + i));
    d.activeColors.push_back(static_cast<std::uint8_t>(70 + i));
  }
  return d;
}

DriverDescription singleModeDriver() {
  DriverDescription d = commonDriver(0x6160);
  d.modeRecord = {0xF0, 0x02, 0x9A, 0x01, 0xEA, 0x96, 0x1A, 0x97,
                  0xFF, 0xFF, 0x00, 0x00, 0x05, 0x6F, 0x60, 0x00};
  d.colors = {0x80 | 20, 21, 0x80 | 22, 23, 24, 25, 26, 27, 28};
  return d;
}

std::vector<std::uint8_t> bytesOf(const DriverDescription& driver) { return buildDriver(driver); }

std::string lines(const std::vector<std::string>& answers) {
  std::string script;
  for (const std::string& answer : answers) script += answer + "\n";
  return script;
}

std::string enters(int count) { return std::string(static_cast<std::size_t>(count), '\n'); }

std::string promptLine(const std::string& text, int shown, const std::string& answer) {
  char field[12];
  std::snprintf(field, sizeof field, "%3d", shown);
  return "{7}" + text + " [" + field + "]:{15}" + answer + "\n";
}

harness::StageResult runStageOn(const std::function<void()>& stage, const DriverDescription& driver,
                                const std::string& answers, std::int16_t colorCount) {
  harness::StageSetup setup;
  setup.fileBytes = bytesOf(driver);
  setup.answers = answers;
  setup.colorCount = colorCount;
  return harness::runStage(stage, setup);
}

}  // namespace fixtures
