# Toolchain for the DOS .COM programs: the host g++ emitting real-mode code for a 386 (-m16),
# freestanding, linked by dos/com.ld into a flat image that runs at offset 0x100 of its segment.
set(CMAKE_SYSTEM_NAME Generic)
set(CMAKE_SYSTEM_PROCESSOR i386)

set(CMAKE_CXX_COMPILER g++)
set(CMAKE_ASM_COMPILER gcc)
# A test executable cannot link without the start-up code; let CMake check the compiler alone.
set(CMAKE_TRY_COMPILE_TARGET_TYPE STATIC_LIBRARY)

set(dos_target_flags "-m16 -march=i386")
set(CMAKE_CXX_FLAGS_INIT
    "${dos_target_flags} -Os -ffreestanding -fno-exceptions -fno-rtti -fno-threadsafe-statics \
-fno-use-cxa-atexit -fno-pic -fno-asynchronous-unwind-tables -fno-stack-protector \
-mpreferred-stack-boundary=2 -ffunction-sections -fdata-sections \
-idirafter ${CMAKE_CURRENT_LIST_DIR}/include")
set(CMAKE_ASM_FLAGS_INIT "${dos_target_flags}")
set(CMAKE_EXE_LINKER_FLAGS_INIT
    "${dos_target_flags} -nostdlib -static -Wl,--gc-sections -Wl,--build-id=none -Wl,-z,noexecstack -Wl,--no-warn-rwx-segments")
