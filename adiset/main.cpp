// Entry point of adiset on every target: the driver's name, then the settings.
#include "adi_set.h"
#include "console_device.h"
#include "system.h"

int main(int argc, char** argv) {
  platform::startProgram();
  platform::consoleExit(adiset::setDriver(argc, argv));
}
