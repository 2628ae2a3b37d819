// Entry point of tgainfo on every target: the first argument is the image name; further
// arguments are ignored.
#include "system.h"
#include "tga_info.h"
#include "tga_platform.h"

int main(int argc, char** argv) {
  platform::startProgram();
  tgainfo::platformExit(tgainfo::runTgaInfo(platform::argument(argc, argv, 0)));
}
