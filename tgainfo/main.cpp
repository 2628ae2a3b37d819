// Entry point of tgainfo on every target: the first argument is the image name; further
// arguments are ignored.
#include "system.h"
#include "tga_info.h"

int main(int argc, char** argv) {
  platform::startProgram();
  platform::exitProgram(tgainfo::runTgaInfo(platform::argument(argc, argv, 0)));
}
