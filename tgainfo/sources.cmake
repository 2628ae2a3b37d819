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

# add_tgainfo_core(TARGET): the core as the static library tgainfo_core, built for the target
# whose folder is TARGET (posix, dos, windows), where its one per-target header (the room for a
# name) lies. platform/sources.cmake comes first.
function(add_tgainfo_core target)
  add_library(tgainfo_core STATIC ${tgainfo_core_sources})
  target_include_directories(tgainfo_core PUBLIC ${tgainfo_include_dir} ${tgainfo_include_dir}/${target}
                             ${platform_include_dir})
endfunction()
