// Control characters in text for a terminal or console, shown inert; UTF-8 sequences are
// judged whole, also across the pieces in which the text is written.
#include "hosted/inert_text.h"

#include <cstdint>

namespace platform {

namespace {

// The start of a UTF-8 sequence that the text so far left incomplete (at most 3 bytes).
std::uint8_t held[3];
std::size_t heldCount = 0;

struct Shown {
  TextWrite write;
  char bytes[512];
  std::size_t used;
  bool written;
};

void put(Shown* shown, const char* bytes, std::size_t count) {
  if (shown->used + count > sizeof shown->bytes) {
    shown->written = shown->written && shown->write(shown->bytes, shown->used);
    shown->used = 0;
  }
  for (std::size_t i = 0; i < count; ++i) shown->bytes[shown->used++] = bytes[i];
}

void showEscaped(Shown* shown, std::uint8_t byte) {
  const char kDigits[] = "0123456789ABCDEF";
  const char escape[4] = {'\\', 'x', kDigits[byte >> 4], kDigits[byte & 15]};
  put(shown, escape, 4);
}

// A byte that is not part of a valid sequence: C0, DEL and C1 controls inert, others as is.
void showAlone(Shown* shown, std::uint8_t byte) {
  if ((byte < 0x20 && byte != '\n') || byte == 0x7F) {
    const char caret[2] = {'^', static_cast<char>(byte ^ 0x40)};
    put(shown, caret, 2);
  } else if (byte >= 0x80 && byte <= 0x9F) {
    showEscaped(shown, byte);
  } else {
    const char plain = static_cast<char>(byte);
    put(shown, &plain, 1);
  }
}

// The length of the UTF-8 sequence that lead starts (0: none) and the range of its second byte;
// the ranges leave out overlong forms, surrogates and values beyond U+10FFFF.
std::size_t sequenceLength(std::uint8_t lead, std::uint8_t* low, std::uint8_t* high) {
  *low = 0x80;
  *high = 0xBF;
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) {
    if (lead == 0xE0) *low = 0xA0;
    if (lead == 0xED) *high = 0x9F;
    return 3;
  }
  if (lead >= 0xF0 && lead <= 0xF4) {
    if (lead == 0xF0) *low = 0x90;
    if (lead == 0xF4) *high = 0x8F;
    return 4;
  }
  return 0;
}

// Shows the held bytes followed by text. Unless final, an incomplete sequence at the end is
// held for the next call.
bool show(const char* text, std::size_t length, bool final, TextWrite write) {
  std::uint8_t stream[3];
  std::size_t streamHeld = heldCount;
  for (std::size_t i = 0; i < heldCount; ++i) stream[i] = held[i];
  heldCount = 0;
  const std::size_t total = streamHeld + length;
  auto at = [&](std::size_t i) {
    return i < streamHeld ? stream[i] : static_cast<std::uint8_t>(text[i - streamHeld]);
  };
  Shown shown{write, {}, 0, true};
  std::size_t i = 0;
  while (i < total) {
    std::uint8_t lead = at(i);
    std::uint8_t low, high;
    std::size_t needed = sequenceLength(lead, &low, &high);
    std::size_t got = needed == 0 ? 0 : 1;
    while (got != 0 && got < needed && i + got < total) {
      std::uint8_t next = at(i + got);
      if (next < (got == 1 ? low : 0x80) || next > (got == 1 ? high : 0xBF)) break;
      ++got;
    }
    if (needed != 0 && got == needed) {
      if (lead == 0xC2 && at(i + 1) <= 0x9F) {
        showEscaped(&shown, lead);
        showEscaped(&shown, at(i + 1));
      } else {
        for (std::size_t k = 0; k < needed; ++k) {
          const char byte = static_cast<char>(at(i + k));
          put(&shown, &byte, 1);
        }
      }
      i += needed;
    } else if (needed != 0 && i + got == total && !final) {
      for (std::size_t k = 0; k < got; ++k) held[k] = at(i + k);
      heldCount = got;
      break;
    } else {
      showAlone(&shown, lead);
      ++i;
    }
  }
  if (shown.used != 0) shown.written = shown.written && write(shown.bytes, shown.used);
  return shown.written;
}

}  // namespace

bool writeInert(const char* text, std::size_t length, TextWrite write) {
  return show(text, length, false, write);
}

bool finishInert(TextWrite write) { return heldCount == 0 || show("", 0, true, write); }

}  // namespace platform
