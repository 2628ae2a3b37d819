# What the hosted targets' folders (posix/, windows/) share in their build: real-mode memory,
# which they have none of, for adiinstall's resident update.
add_library(platform_real_memory STATIC ${platform_hosted_memory_sources})
target_include_directories(platform_real_memory PRIVATE ${platform_adiinstall_include_dir})
target_link_libraries(platform_real_memory PUBLIC platform_headers platform_options)
