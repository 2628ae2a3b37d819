// The host build of adiinstall run on the same answers as a DOSBox case, for its driver file.
#pragma once

#include <string>
#include <vector>

#include "dos_cases.h"

namespace doscases {

// Runs the host program in FOLDER/HOST on a copy of the driver, with the answers on standard
// input; returns its exit code. The driver file it leaves is FOLDER/HOST/DRV.COM.
int runHostProgram(const std::string& folderPath, const Bytes& driver,
                   const std::vector<std::string>& answers);

}  // namespace doscases
