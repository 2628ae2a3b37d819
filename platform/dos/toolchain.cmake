# Toolchain for the DOS .COM programs: the host g++ emitting real-mode code for a 386 (-m16),
# freestanding. The code generation flags are set on the targets (platform_options in
# platform/dos/CMakeLists.txt), so that a CMAKE_CXX_FLAGS given by the user adds to them.
set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_PROCESSOR i386)

set(CMAKE_CXX_COMPILER g++)
set(CMAKE_ASM_COMPILER gcc)
# A test executable cannot link without the start-up code; let CMake check the compiler alone.
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)

# The folder under platform/ that holds this target.
set(PLATFORM_TARGET dos)
