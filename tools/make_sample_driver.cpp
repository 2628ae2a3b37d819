// Writes a sample driver file: make_sample_driver [multi|single] PATH. The multi-mode sample
// is a DOS program that goes resident; the single-mode one only ends when run.
#include <cstdio>
#include <cstring>

#include "driver_builder.h"

using namespace tools;

int main(int argc, char** argv) {
  if (argc != 3 || (std::strcmp(argv[1], "multi") != 0 && std::strcmp(argv[1], "single") != 0)) {
    std::fprintf(stderr, "usage: make_sample_driver multi|single PATH\n");
    return 2;
  }
  bool multi = std::strcmp(argv[1], "multi") == 0;
  DriverDescription driver = multi ? residentSampleDriver() : sampleSingleModeDriver();
  if (!writeFileBytes(argv[2], buildDriver(driver))) {
    std::fprintf(stderr, "make_sample_driver: cannot write %s\n", argv[2]);
    return 1;
  }
  return 0;
}
