// The few library functions that the compiler emits calls to in freestanding code. Built with
// -fno-tree-loop-distribute-patterns, so that these loops are not turned into calls to
// themselves.
#include <cstddef>
#include <cstdint>

extern "C" {

// One string move (ES is the program's segment for it, as DS is): the output block takes every
// text of a dialogue through here.
void* memcpy(void* destination, const void* source, std::size_t count) {
  std::uint32_t to = static_cast<std::uint16_t>(reinterpret_cast<std::uintptr_t>(destination));
  std::uint32_t from = static_cast<std::uint16_t>(reinterpret_cast<std::uintptr_t>(source));
  std::uint32_t left = count;
  asm volatile(
      "pushw %%es\n\t"
      "pushw %%ds\n\t"
      "popw %%es\n\t"
      "rep movsb\n\t"
      "popw %%es"
      : "+D"(to), "+S"(from), "+c"(left)
      :
      : "memory", "cc");
  return destination;
}

void* memmove(void* destination, const void* source, std::size_t count) {
  unsigned char* to = static_cast<unsigned char*>(destination);
  const unsigned char* from = static_cast<const unsigned char*>(source);
  if (to < from) {
    while (count-- != 0) *to++ = *from++;
  } else {
    while (count-- != 0) to[count] = from[count];
  }
  return destination;
}

void* memset(void* destination, int value, std::size_t count) {
  unsigned char* to = static_cast<unsigned char*>(destination);
  while (count-- != 0) *to++ = static_cast<unsigned char>(value);
  return destination;
}

int memcmp(const void* left, const void* right, std::size_t count) {
  const unsigned char* a = static_cast<const unsigned char*>(left);
  const unsigned char* b = static_cast<const unsigned char*>(right);
  for (; count != 0; --count, ++a, ++b) {
    if (*a != *b) return *a < *b ? -1 : 1;
  }
  return 0;
}

// One string instruction over the text (ES is the program's segment for it, as DS is).
std::size_t strlen(const char* text) {
  std::uint32_t at = static_cast<std::uint16_t>(reinterpret_cast<std::uintptr_t>(text));
  std::uint32_t left = 0xFFFFFFFFu;
  asm volatile(
      "pushw %%es\n\t"
      "pushw %%ds\n\t"
      "popw %%es\n\t"
      "repne scasb\n\t"
      "popw %%es"
      : "+D"(at), "+c"(left)
      : "a"(0)
      : "memory", "cc");
  return ~left - 1;
}

}  // extern "C"
