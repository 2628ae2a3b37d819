# From the host build (packaging/CMakeLists.txt): the DOS programs with ADITOOLS.ZIP and the
# Windows programs with aditools-win64.zip, each made as a user makes them, by dos/build.sh and
# windows/build.sh (a tree of the target's own, BUILD/dos or BUILD/windows, configured with the
# target's toolchain file, then the zip), with this build's samples and date (source_date_epoch).
# Each is built where its compiler works (DOS_PROGRAMS, WINDOWS_PROGRAMS, on by default there);
# sets dos_build_dir and windows_build_dir.

# add_cross_build(TARGET): the target TARGET_programs, which runs TARGET/build.sh into
# BUILD/TARGET on every build. Under make, a command that names $(MAKE) is a recursive make,
# which make hands its job slots (MAKEFLAGS and the jobserver's descriptors), so that the inner
# build runs as many jobs as the outer one. Under another build tool it takes no make flags.
function(add_cross_build target)
  if(CMAKE_GENERATOR MATCHES "Makefiles")
    set(outer_make MAKE=$(MAKE))
  else()
    set(outer_make --unset=MAKEFLAGS --unset=MFLAGS)
  endif()
  add_custom_target(${target}_programs ALL
    COMMAND ${CMAKE_COMMAND} -E env ${outer_make} SOURCE_DATE_EPOCH=${source_date_epoch}
            bash ${PROJECT_SOURCE_DIR}/${target}/build.sh ${PROJECT_BINARY_DIR}/${target}
            ${PROJECT_BINARY_DIR}
    COMMENT "Building the ${target} programs and their zip" VERBATIM)
  add_dependencies(${target}_programs samples)
endfunction()

# DOS: the host's g++ makes real-mode code, which objcopy turns into .COM files.
set(dos_build_dir ${PROJECT_BINARY_DIR}/dos)
find_program(OBJCOPY_FOR_DOS objcopy)
set(dos_probe ${CMAKE_CURRENT_BINARY_DIR}/dos_probe.cpp)
file(WRITE ${dos_probe} "int probe() { return 0; }\n")
execute_process(COMMAND g++ -m16 -march=i386 -ffreestanding -c ${dos_probe} -o ${dos_probe}.o
                RESULT_VARIABLE dos_probe_result OUTPUT_QUIET ERROR_QUIET)
if(dos_probe_result EQUAL 0 AND OBJCOPY_FOR_DOS)
  set(dos_toolchain_works ON)
else()
  set(dos_toolchain_works OFF)
endif()
option(DOS_PROGRAMS "Build the DOS programs and ADITOOLS.ZIP" ${dos_toolchain_works})
if(DOS_PROGRAMS)
  add_cross_build(dos)
endif()

# Windows: MinGW-w64. The sanitizer tree has nothing of its own to build there.
set(windows_build_dir ${PROJECT_BINARY_DIR}/windows)
find_program(MINGW_CXX x86_64-w64-mingw32-g++)
if(MINGW_CXX AND NOT SANITIZE)
  set(windows_toolchain_works ON)
else()
  set(windows_toolchain_works OFF)
endif()
option(WINDOWS_PROGRAMS "Build the Windows programs and aditools-win64.zip"
       ${windows_toolchain_works})
if(WINDOWS_PROGRAMS)
  add_cross_build(windows)
endif()
