// Entry point of tgainfo on DOS: the first word of the command tail in the program segment
// prefix is the image name; further words are ignored.
#include "system.h"
#include "tga_info.h"
#include "tga_platform.h"

// The command tail: a length byte, then up to 127 characters ended by CR (placed by com.ld).
extern "C" const unsigned char pspCommandTail[128];

// The program's name in the start-up code's refusal of a memory block too small for it.
extern "C" __attribute__((used)) const char dosProgramName[] asm("dos_program_name") =
    "TGAINFO.\r\n$";

namespace tgainfo {
namespace {

char firstWord[128];

bool isBlank(unsigned char c) { return c == ' ' || c == '\t'; }

const char* firstArgument() {
  unsigned length = pspCommandTail[0] < 127 ? pspCommandTail[0] : 127;
  const unsigned char* tail = pspCommandTail + 1;
  unsigned at = 0;
  while (at < length && isBlank(tail[at])) ++at;
  unsigned used = 0;
  while (at < length && !isBlank(tail[at]) && tail[at] != '\r') {
    firstWord[used++] = static_cast<char>(tail[at++]);
  }
  firstWord[used] = '\0';
  return used == 0 ? nullptr : firstWord;
}

}  // namespace
}  // namespace tgainfo

int main() {
  platform::startProgram();
  tgainfo::platformExit(tgainfo::runTgaInfo(tgainfo::firstArgument()));
}
