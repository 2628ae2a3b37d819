// The interrupt vector stage.
#include "vector_number.h"

#include "../console.h"
#include "../program.h"
#include "setting_texts.h"

namespace adiinstall {

namespace {

// The digit value of c, letters of either case; -1 when c is no hexadecimal digit.
int hexDigitValue(char c) {
  if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  for (int d = 0; d < 16; ++d) {
    if (kHexDigits[d] == c) return d;
  }
  return -1;
}

}  // namespace

bool isUsableVector(std::uint8_t vector) {
  // 00h-1Fh: the processor's exceptions, the first interrupt controller's lines (IRQ 0-7) and the
  // BIOS services and table pointers; 20h-3Fh: DOS (its services, handlers and the far jump
  // stored over 30h-31h) and the floating-point emulators that DOS programs hook; 40h-4Fh: what
  // the BIOS puts there (the diskette and video services it moves aside, the fixed-disk and
  // font tables, the alarm it calls); 70h-77h: the second interrupt controller's lines.
  return vector >= 0x50 && !(vector >= 0x70 && vector <= 0x77);
}

bool parseHexByte(const char* answer, std::size_t length, std::uint8_t* value) {
  for (std::size_t i = 0; i < length; ++i) {
    int first = hexDigitValue(answer[i]);
    if (first < 0) continue;
    int second = i + 1 < length ? hexDigitValue(answer[i + 1]) : -1;
    *value = static_cast<std::uint8_t>(second < 0 ? first : first * 16 + second);
    return true;
  }
  return false;
}

VectorAnswer takeVectorAnswer(const char* answer, std::size_t length) {
  // Enter keeps what the driver stores, whatever it is: the driver works on its machine with it.
  if (length == 0) return VectorAnswer::taken;
  std::uint8_t number = 0;
  if (!parseHexByte(answer, length, &number)) return VectorAnswer::unreadable;
  // A typed vector that the processor, the BIOS or DOS own would hang the machine when the
  // driver hooks it, and would lead the resident update into their code.
  if (!isUsableVector(number)) return VectorAnswer::ownedByMachine;
  writeImageByte(tableOffsets.paramsOffset + kVectorNumberField, number);
  return VectorAnswer::taken;
}

void editVectorNumber() {
  std::uint16_t offset = tableOffsets.paramsOffset + kVectorNumberField;
  writeLine();
  char shown[3];
  formatHexByte(readImageByte(offset), shown);
  writeText("Input desired interrupt vector no [");
  writeText(shown);
  writeText("]:");
  char answer[kInputLineLength + 1];
  std::size_t length = readInputLine(answer);
  switch (takeVectorAnswer(answer, length)) {
    case VectorAnswer::taken:
      return;
    case VectorAnswer::unreadable:
      fatalStop("Cannot interpet input for New Vector, please retry.");
    case VectorAnswer::ownedByMachine:
      fatalStop("Cannot interpet input for New Vector, please retry.",
                "Vectors 00-4F and 70-77 belong to the machine; free to use: 50-6F and 78-FF.");
  }
}

}  // namespace adiinstall
