# Fails when an object of the firmware library other than the arcs does double-precision
# arithmetic or calls the maths library: on a core without a double-precision unit each such
# operation is a call into the compiler's soft-float routines. Conversions between 64-bit
# integers and floats count too, since the compiler's routines for them on such cores work in
# doubles. The arcs' angle test is defined in doubles, with atan2.
# Run as: cmake -DNM=arm-none-eabi-nm -DLIBRARY=liblowlevel_renderer.a -P double_arithmetic.cmake
# With -DIMAGE=image.elf instead, fails when a linked program holds any of those routines: one
# that draws no arc must not pay for them through another shape's code.
cmake_minimum_required(VERSION 3.25)
set(DOUBLE_ROUTINES "__aeabi_u?[dli]2d|__aeabi_d[a-z0-9]+|__aeabi_f2d|__aeabi_u?l2f|__aeabi_f2u?lz|atan2|atan|sqrt|sin|cos|exp|log|pow|floor|ceil|ldexp|fabs|[a-z]+f")
include(${CMAKE_CURRENT_LIST_DIR}/symbols.cmake)
if(IMAGE)
  require_no_symbols(${IMAGE} "${DOUBLE_ROUTINES}" "double-precision or maths library routines")
  return()
endif()
read_symbols(undefined ${LIBRARY} -A -u)
# Lines read "LIBRARY[OBJECT]: SYMBOL U".
string(REGEX MATCHALL "[^\n]*\\[[^]\n]+\\]: (${DOUBLE_ROUTINES})( |\n)"
       uses "${undefined}")
set(outside "")
foreach(use IN LISTS uses)
  if(NOT use MATCHES "\\[arcs\\.cpp\\.obj\\]")
    string(REGEX REPLACE "^[^[]*\\[([^]]+)\\]: ([^ \n]+).*$" "\\1 \\2" entry "${use}")
    list(APPEND outside "${entry}")
  endif()
endforeach()
if(outside)
  string(REPLACE ";" ", " outside "${outside}")
  message(FATAL_ERROR "double-precision or maths library calls outside the arcs: ${outside}")
endif()
message(STATUS "double precision and the maths library only in the arcs")
