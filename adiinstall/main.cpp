// Entry point of adiinstall; the command line is not used.
#include "program.h"
#include "system.h"
#include "terminal.h"

int main() {
  platform::startProgram();
  adiinstall::terminalExit(adiinstall::runInstallation());
}
