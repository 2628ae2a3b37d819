# The files of tgainfo: the core, which holds every behaviour and builds for every target, and
# each target's seam implementation, one folder a target. The entry point main.cpp and the
# seam's target-neutral half tga_platform_files.cpp serve every target. The host build, the DOS
# build, the Windows build and the freestanding check all take their lists from here.
set(tgainfo_core_sources
  tga_info.cpp
  tga_names.cpp
  tga_stream.cpp
  tga_header.cpp
  tga_report.cpp
  tga_output.cpp
)
set(tgainfo_posix_sources main.cpp tga_platform_files.cpp posix/tga_platform_posix.cpp)
set(tgainfo_windows_sources main.cpp tga_platform_files.cpp windows/tga_platform_windows.cpp)
set(tgainfo_dos_sources main.cpp tga_platform_files.cpp dos/tga_platform_dos.cpp
                        dos/program_name_dos.cpp)
foreach(list tgainfo_core_sources tgainfo_posix_sources tgainfo_dos_sources tgainfo_windows_sources)
  list(TRANSFORM ${list} PREPEND ${CMAKE_CURRENT_LIST_DIR}/)
endforeach()
set(tgainfo_include_dir ${CMAKE_CURRENT_LIST_DIR})
# The core's per-target header (the room for a name) lies in one folder per target.
set(tgainfo_posix_include_dir ${CMAKE_CURRENT_LIST_DIR}/posix)
set(tgainfo_dos_include_dir ${CMAKE_CURRENT_LIST_DIR}/dos)
set(tgainfo_windows_include_dir ${CMAKE_CURRENT_LIST_DIR}/windows)
