# Fails when the drawing library needs anything from outside itself beyond the C
# library's atan2 and the memory functions a compiler may call: no allocation, no
# exceptions, no window library, so that it builds into firmware unchanged.
# Run as: cmake -DNM=nm -DLIBRARY=liblowlevel_renderer.a -P library_dependencies.cmake
cmake_minimum_required(VERSION 3.25)
execute_process(COMMAND ${NM} --undefined-only --format=posix ${LIBRARY}
                OUTPUT_VARIABLE undefined_output RESULT_VARIABLE nm_result)
execute_process(COMMAND ${NM} --defined-only --format=posix ${LIBRARY}
                OUTPUT_VARIABLE defined_output)
if(NOT nm_result EQUAL 0)
  message(FATAL_ERROR "nm could not read ${LIBRARY}")
endif()

function(symbol_names output result)
  string(REGEX MATCHALL "(^|\n)[^ \n:]+ [A-Za-z]" entries "${output}")
  set(names "")
  foreach(entry IN LISTS entries)
    string(REGEX REPLACE "^\n?([^ ]+) .*$" "\\1" name "${entry}")
    list(APPEND names "${name}")
  endforeach()
  set(${result} "${names}" PARENT_SCOPE)
endfunction()

symbol_names("${undefined_output}" needed)
symbol_names("${defined_output}" defined)
set(allowed atan2 memset memcpy memmove)
set(outside "")
foreach(name IN LISTS needed)
  if(NOT name IN_LIST defined AND NOT name IN_LIST allowed)
    list(APPEND outside "${name}")
  endif()
endforeach()
list(REMOVE_DUPLICATES outside)
if(outside)
  string(REPLACE ";" " " outside "${outside}")
  message(FATAL_ERROR "lowlevel_renderer needs symbols from outside itself: ${outside}")
endif()
