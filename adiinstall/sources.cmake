# The files of adiinstall: the core, which holds every behaviour and builds for every target,
# and each target's seam implementations and entry point. The host build, the DOS build and the
# freestanding check all take their lists from here.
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
set(adiinstall_posix_sources
  main.cpp
  terminal_posix.cpp
  image/file_access_posix.cpp
  resident/real_memory_posix.cpp
)
set(adiinstall_dos_sources
  main.cpp
  terminal_dos.cpp
  screen_dos.cpp
  keyboard_dos.cpp
  image/file_access_dos.cpp
  resident/real_memory_dos.cpp
)
foreach(list adiinstall_core_sources adiinstall_posix_sources adiinstall_dos_sources)
  list(TRANSFORM ${list} PREPEND ${CMAKE_CURRENT_LIST_DIR}/)
endforeach()
set(adiinstall_include_dir ${CMAKE_CURRENT_LIST_DIR})
