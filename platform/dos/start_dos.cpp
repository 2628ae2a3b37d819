// Program start on DOS: the standard handles are always open, so there is nothing to prepare.
#include "system.h"

void platform::startProgram() {}
