// The table of the driver's settings: the words that name each one (the report's names, the
// words of the installer's prompts, the names a settings line is matched against), the kind of
// setting, which layout has it and the entry of its table, in the order the installer's dialogue
// asks for them, which is also the order of adiinfo's report.
#pragma once

#include <cstddef>
#include <cstdint>

namespace adiinstall {

enum class SettingKind : std::uint8_t {
  vector,           // the interrupt vector number, in the parameter block
  acadResolution,   // multi-mode: the AutoCAD mode index; single-mode: the whole mode record
  shadeResolution,  // multi-mode only: the AutoShade mode index and its 256-colour flag
  configuration,    // a byte of the ConfigBlock
  color,            // a byte of the (edited) colour table
};

// The entry of a setting that the driver's layout does not have.
constexpr std::uint8_t kNotInLayout = 0xFF;

struct Setting {
  const char* words;
  SettingKind kind;
  // The entry of the ConfigBlock or colour table in each layout, or kNotInLayout; the other
  // kinds have 0 where the layout has them.
  std::uint8_t multiModeEntry;
  std::uint8_t singleModeEntry;
};

// Every setting of either layout, in the dialogue's order: each layout's settings are the rows
// it has, in the table's order.
constexpr std::size_t kSettingCount = 31;
extern const Setting kSettings[kSettingCount];

// The entry of setting in the layout of the image (layoutTag), or kNotInLayout.
std::uint8_t settingEntry(const Setting& setting);

// Where a setting of the image's layout is stored: size bytes from offset of the located image.
struct SettingPlace {
  std::uint16_t offset;
  std::uint8_t size;
};
SettingPlace settingPlace(const Setting& setting);

// The row whose words are the length characters at words, letter case aside, or nullptr.
const Setting* findSetting(const char* words, std::size_t length);

}  // namespace adiinstall
