// Entry point of adiinstall; the command line is not used.
#include "console_device.h"
#include "program.h"
#include "system.h"

int main() {
  platform::startProgram();
  platform::consoleExit(adiinstall::runInstallation());
}
