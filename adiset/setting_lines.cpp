// The kinds of settings line and the comparison of values with what the dialogue shows.
#include "setting_lines.h"

#include "text_length.h"

namespace adiset {

using adiinstall::findSetting;

namespace {

bool isBlank(char c) { return c == ' ' || c == '\t'; }

char lowerCase(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

Piece trimmed(const char* start, const char* end) {
  while (start != end && isBlank(*start)) ++start;
  while (end != start && isBlank(end[-1])) --end;
  return {start, static_cast<std::size_t>(end - start)};
}

// True when piece is text, letter case aside.
bool sameWords(Piece piece, const char* text) {
  std::size_t length = adiinstall::textLength(text);
  if (piece.length != length) return false;
  for (std::size_t i = 0; i < length; ++i) {
    if (lowerCase(piece.start[i]) != lowerCase(text[i])) return false;
  }
  return true;
}

bool beginsWith(Piece piece, const char* text) {
  std::size_t length = adiinstall::textLength(text);
  return piece.length >= length && sameWords({piece.start, length}, text);
}

// The characters of piece that count when values are compared, lower-cased, into folded (room
// for kFoldRoom); the note that a mode needs more display memory is left off. Returns the length.
constexpr std::size_t kFoldRoom = 96;
const char kMemoryNote[] = "requires512kdisplayram";

std::size_t fold(Piece piece, char* folded) {
  std::size_t length = 0;
  for (std::size_t i = 0; i < piece.length; ++i) {
    char c = piece.start[i];
    if (isBlank(c) || c == '(' || c == ')' || c == '.') continue;
    if (length == kFoldRoom) return kFoldRoom + 1;  // longer than any text the dialogue shows
    folded[length++] = lowerCase(c);
  }
  std::size_t note = sizeof kMemoryNote - 1;
  if (length >= note && sameWords({folded + length - note, note}, kMemoryNote)) length -= note;
  return length;
}

}  // namespace

SettingLine readSettingLine(Piece line) {
  SettingLine result{LineKind::passedOver, nullptr, {line.start, 0}, {line.start, 0}};
  const char* end = line.start + line.length;
  Piece whole = trimmed(line.start, end);
  if (whole.length == 0 || beginsWith(whole, "Resident copy")) return result;
  // The header's words are a file name, which may hold ":" itself.
  const char* lastColon = nullptr;
  const char* firstColon = nullptr;
  for (const char* p = line.start; p != end; ++p) {
    if (*p != ':') continue;
    if (firstColon == nullptr) firstColon = p;
    lastColon = p;
  }
  if (lastColon != nullptr) {
    Piece tail = trimmed(lastColon + 1, end);
    if (sameWords(tail, "multi-mode driver") || sameWords(tail, "single-mode driver")) {
      return result;
    }
  }
  result.kind = LineKind::noSetting;
  result.words = whole;
  if (firstColon == nullptr) return result;
  result.words = trimmed(line.start, firstColon);
  result.value = trimmed(firstColon + 1, end);
  result.setting = findSetting(result.words.start, result.words.length);
  if (result.setting != nullptr) result.kind = LineKind::setting;
  return result;
}

bool readAlike(Piece a, Piece b) {
  char foldedA[kFoldRoom];
  char foldedB[kFoldRoom];
  std::size_t lengthA = fold(a, foldedA);
  std::size_t lengthB = fold(b, foldedB);
  if (lengthA != lengthB || lengthA > kFoldRoom) return false;
  for (std::size_t i = 0; i < lengthA; ++i) {
    if (foldedA[i] != foldedB[i]) return false;
  }
  return true;
}

}  // namespace adiset
