# Prints the size of a .COM file against its goal: cmake -DFILE=... -DGOAL=... -P report_size.cmake
file(SIZE ${FILE} size)
get_filename_component(name ${FILE} NAME)
if(size GREATER GOAL)
  message(WARNING "${name}: ${size} bytes, above the goal of ${GOAL} bytes")
else()
  message(STATUS "${name}: ${size} bytes (goal: at most ${GOAL})")
endif()
