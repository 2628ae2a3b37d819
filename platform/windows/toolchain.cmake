# Toolchain for the Windows console programs: MinGW-w64 for x86-64 (Debian's
# g++-mingw-w64-x86-64). Windows' own DLLs are the only ones the programs need; the static link
# is set on the targets (platform_options in platform/windows/CMakeLists.txt).
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(CMAKE_CXX_COMPILER x86_64-w64-mingw32-g++)
set(CMAKE_RC_COMPILER x86_64-w64-mingw32-windres)
set(CMAKE_FIND_ROOT_PATH /usr/x86_64-w64-mingw32)
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)

# The folder under platform/ that holds this target.
set(PLATFORM_TARGET windows)
