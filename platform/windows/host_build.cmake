# From the host build (packaging/CMakeLists.txt): builds the Windows programs in BUILD/windows,
# a tree of their own configured with platform/windows/toolchain.cmake, where MinGW-w64 is
# installed; sets windows_build_dir.
set(windows_build_dir ${PROJECT_BINARY_DIR}/windows)
find_program(MINGW_CXX x86_64-w64-mingw32-g++)
# The sanitizer tree has nothing of its own to build here.
if(MINGW_CXX AND NOT SANITIZE)
  # A tree configured from another source folder (the layout of an earlier version) is made
  # afresh.
  if(EXISTS ${windows_build_dir}/CMakeCache.txt)
    file(STRINGS ${windows_build_dir}/CMakeCache.txt windows_home REGEX "^CMAKE_HOME_DIRECTORY:")
    if(NOT windows_home STREQUAL "CMAKE_HOME_DIRECTORY:INTERNAL=${PROJECT_SOURCE_DIR}")
      file(REMOVE_RECURSE ${windows_build_dir})
    endif()
  endif()
  include(ExternalProject)
  ExternalProject_Add(windows_programs
    SOURCE_DIR ${PROJECT_SOURCE_DIR}
    BINARY_DIR ${windows_build_dir}
    CMAKE_ARGS -DCMAKE_TOOLCHAIN_FILE=${PROJECT_SOURCE_DIR}/platform/windows/toolchain.cmake
    INSTALL_COMMAND ""
    BUILD_ALWAYS ON)
endif()
