# The files of adiinstall: the core, which holds every behaviour and builds for every target,
# and each target's seam implementations, one folder a target (hosted/ is what the targets that
# run beside other programs share). The entry point main.cpp serves every target. The host
# build, the DOS build, the Windows build and the freestanding check all take their lists from
# here.
set(adiinstall_core_sources
  program.cpp
  console.cpp
  image/driver_image.cpp
  image/driver_file.cpp
  stages/prompts.cpp
  stages/vector_number.cpp
  stages/acad_resolution.cpp
  stages/shade_resolution.cpp
  stages/configuration_colors.cpp
  resident/resident_update.cpp
)
set(adiinstall_hosted_sources
  main.cpp
  hosted/file_access_hosted.cpp
  hosted/real_memory_hosted.cpp
)
set(adiinstall_posix_sources
  ${adiinstall_hosted_sources}
  posix/terminal_posix.cpp
)
set(adiinstall_windows_sources
  ${adiinstall_hosted_sources}
  windows/terminal_windows.cpp
)
set(adiinstall_dos_sources
  main.cpp
  dos/terminal_dos.cpp
  dos/screen_dos.cpp
  dos/keyboard_dos.cpp
  dos/file_access_dos.cpp
  dos/real_memory_dos.cpp
)
foreach(list adiinstall_core_sources adiinstall_posix_sources adiinstall_dos_sources
             adiinstall_windows_sources)
  list(TRANSFORM ${list} PREPEND ${CMAKE_CURRENT_LIST_DIR}/)
endforeach()
set(adiinstall_include_dir ${CMAKE_CURRENT_LIST_DIR})

# add_adiinstall_core(): the core as the static library adiinstall_core, the same for every
# target. platform/sources.cmake comes first.
function(add_adiinstall_core)
  add_library(adiinstall_core STATIC ${adiinstall_core_sources})
  target_include_directories(adiinstall_core PUBLIC ${adiinstall_include_dir} ${platform_include_dir})
endfunction()
