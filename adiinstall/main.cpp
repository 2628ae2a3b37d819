// Entry point of adiinstall; the command line is not used.
#include "program.h"
#include "terminal.h"

int main() { adiinstall::terminalExit(adiinstall::runInstallation()); }
