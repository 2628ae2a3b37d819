# Compile and link options of the DOS .COM programs: real-mode code for a 386 (-m16),
# freestanding, no exceptions, no run-time type information, every function and object in a
# section of its own so that the linker drops what is not used. Optimised for size across the
# whole program (-flto -Oz): the options are given at the link too, where the code is made.
# Without a frame pointer (which -Oz keeps for i386): no EBP frame set up and torn down in each
# function, and one register more for the code. Without jump tables: a switch over scattered
# values (the editing keys' scan codes) as compares rather than a table of 32-bit addresses.
set(dos_target_options -m16 -march=i386 -Oz -flto -fomit-frame-pointer -fno-jump-tables)
set(dos_cxx_options
  -ffreestanding -fno-exceptions -fno-rtti -fno-threadsafe-statics -fno-use-cxa-atexit
  -fno-pic -fno-asynchronous-unwind-tables -fno-stack-protector -mpreferred-stack-boundary=2
  -ffunction-sections -fdata-sections
  -idirafter ${CMAKE_CURRENT_LIST_DIR}/include)
set(dos_link_options
  -nostdlib -static -Wl,--gc-sections -Wl,--build-id=none -Wl,-z,noexecstack
  -Wl,--no-warn-rwx-segments)
