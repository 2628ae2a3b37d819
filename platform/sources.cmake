# The platform layer's files, one set per target, for the host build and the DOS build alike.
# hosted/ holds what the targets that run beside other programs (POSIX, Windows) share.
set(platform_hosted_sources transfer.cpp hosted/inert_text.cpp hosted/output_buffer.cpp)
set(platform_posix_sources ${platform_hosted_sources} posix/system_posix.cpp)
set(platform_windows_sources ${platform_hosted_sources} windows/system_windows.cpp
                             windows/command_line_windows.cpp windows/stack_guard_windows.cpp)
set(platform_dos_sources transfer.cpp dos/system_dos.cpp dos/start_dos.cpp dos/runtime.cpp dos/crt0.S
                         dos/interrupt_call.S)
list(TRANSFORM platform_posix_sources PREPEND ${CMAKE_CURRENT_LIST_DIR}/)
list(TRANSFORM platform_dos_sources PREPEND ${CMAKE_CURRENT_LIST_DIR}/)
list(TRANSFORM platform_windows_sources PREPEND ${CMAKE_CURRENT_LIST_DIR}/)
set(platform_include_dir ${CMAKE_CURRENT_LIST_DIR})
set(platform_dos_include_dir ${CMAKE_CURRENT_LIST_DIR}/dos)
