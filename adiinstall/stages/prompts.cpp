// Prompt routines shared by the resolution, configuration and colour stages.
#include "prompts.h"

#include "../console.h"
#include "../program.h"
#include "setting_texts.h"

namespace adiinstall {

bool parseNumber(const char* answer, std::size_t length, std::int32_t* value) {
  *value = 0;
  const char* p = answer;
  const char* end = answer + length;
  while (p != end && *p == ' ') ++p;
  bool negative = false;
  // The sign comes before the "$", so "-$10" is -16 while "$-10" fails.
  if (p != end && (*p == '+' || *p == '-')) negative = *p++ == '-';
  bool hexadecimal = p != end && *p == '$';
  if (hexadecimal) ++p;
  // Catches an empty or blank answer as well as a lone sign or "$".
  if (p == end) return false;
  std::uint32_t result = 0;
  for (; p != end; ++p) {
    std::uint32_t digit;
    if (*p >= '0' && *p <= '9') {
      digit = static_cast<std::uint32_t>(*p - '0');
    } else if (hexadecimal && *p >= 'a' && *p <= 'f') {
      digit = static_cast<std::uint32_t>(*p - 'a' + 10);
    } else if (hexadecimal && *p >= 'A' && *p <= 'F') {
      digit = static_cast<std::uint32_t>(*p - 'A' + 10);
    } else {
      return false;
    }
    if (hexadecimal) {
      // A larger result would lose its top digit in the shift. Leading zeros never reach this
      // limit, so they may be of any number.
      if (result > 0x0FFFFFFFu) return false;
      result = result << 4 | digit;
    } else {
      // Tests before multiplying: after 214748364 a 7 is accepted, as (2147483647 - 7) / 10 is
      // 214748364, but an 8 lowers the limit to 214748363 and fails.
      if (result > (0x7FFFFFFFu - digit) / 10) return false;
      result = result * 10 + digit;
    }
  }
  // Negating as unsigned wraps without overflow; -1 becomes 0xFFFFFFFF and converts back to -1.
  if (negative) result = 0u - result;
  *value = static_cast<std::int32_t>(result);
  return true;
}

bool takeByteAnswer(std::uint16_t offset, const char* answer, std::size_t length) {
  if (length == 0) return true;  // Enter keeps the stored byte, not the value shown
  std::int32_t value;
  if (!parseNumber(answer, length, &value)) return false;
  writeImageByte(offset, static_cast<std::uint8_t>(value));
  return true;
}

namespace {

// The line of a byte prompt, made in place for each prompt and written in one piece: the
// prompt's text, " [", what it shows of the stored byte (3 characters), "]:".
char promptLine[kBytePromptLength + 7];
std::size_t promptLength;

void addToPrompt(const char* text, std::size_t length) {
  std::size_t room = sizeof promptLine - promptLength;
  if (length > room) length = room;
  __builtin_memcpy(promptLine + promptLength, text, length);
  promptLength += length;
}

// Asks for the byte at offset with the prompt's text that the line holds.
void askByteValue(std::uint16_t offset) {
  std::uint8_t stored = readImageByte(offset);
  addToPrompt(" [", 2);
  showPromptDefault(addToPrompt, stored);
  addToPrompt("]:", 2);
  for (;;) {
    writeChars(promptLine, promptLength);
    char answer[kInputLineLength + 1];
    std::size_t length = readInputLine(answer);
    if (takeByteAnswer(offset, answer, length)) return;
    writeLine("Invalid data, please retry!");
  }
}

}  // namespace

void promptByteValue(const char* prompt, std::uint16_t offset) {
  promptLength = 0;
  addToPrompt(prompt, textLength(prompt));
  askByteValue(offset);
}

void promptSettingValue(const Setting& setting, std::uint16_t offset) {
  promptLength = makeBytePrompt(setting, promptLine);
  askByteValue(offset);
}

// The menus number their choices from 1, so the 0 returned for Enter or a bad answer matches none
// of them and changes nothing.
std::int16_t promptSelection() {
  writeText("Enter selection [ 0]:");
  char answer[kInputLineLength + 1];
  std::int32_t value = 0;
  std::size_t length = readInputLine(answer);
  if (length == 0 || !parseNumber(answer, length, &value)) return 0;
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(value));
}

}  // namespace adiinstall
