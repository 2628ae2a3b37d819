// Entry point of adiinfo on every target: the arguments are the names of the driver files.
#include "adi_info.h"
#include "system.h"

int main(int argc, char** argv) {
  platform::startProgram();
  platform::exitProgram(adiinfo::reportDrivers(argc, argv));
}
