// The adiinfo program: for each name, the driver file found as the installer finds a typed name,
// its first 4096 bytes read, and its settings reported as the installer's dialogue shows them.
#pragma once

namespace adiinfo {

constexpr int kExitSuccess = 0;
constexpr int kExitFailure = 1;

// Reports the driver files that the command line names (argc and argv as main has them), or
// MXDRVR.COM without a name, one report each with a blank line between. Returns kExitSuccess
// when every report was printed whole, else kExitFailure; all output has been written by then.
int reportDrivers(int argc, char** argv);

}  // namespace adiinfo
