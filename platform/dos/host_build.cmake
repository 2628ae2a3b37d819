# From the host build (packaging/CMakeLists.txt): builds the DOS programs and their distribution
# zip with dos/build.sh into BUILD/dos, taking the samples from this build, when the host's g++
# can make real-mode code (DOS_PROGRAMS, on by default where it can); sets dos_build_dir. The
# zip's dates are the package's (source_date_epoch).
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
option(DOS_PROGRAMS "Build the DOS programs for the package" ${dos_toolchain_works})
if(DOS_PROGRAMS)
  add_custom_target(dos_programs ALL
    COMMAND ${CMAKE_COMMAND} -E env --unset=MAKEFLAGS --unset=MFLAGS
            SOURCE_DATE_EPOCH=${source_date_epoch} bash ${PROJECT_SOURCE_DIR}/dos/build.sh ${dos_build_dir} ${PROJECT_BINARY_DIR}
    COMMENT "Building the DOS programs and their distribution" VERBATIM)
  add_dependencies(dos_programs samples)
endif()
