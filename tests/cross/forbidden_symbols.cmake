# Fails when a linked image holds an allocator, operator new, _sbrk or C++ run-time support.
# Run as: cmake -DNM=arm-none-eabi-nm -DIMAGE=image.elf -P forbidden_symbols.cmake
cmake_minimum_required(VERSION 3.25)
execute_process(COMMAND ${NM} --format=posix ${IMAGE} OUTPUT_VARIABLE symbols
                RESULT_VARIABLE nm_result)
if(NOT nm_result EQUAL 0)
  message(FATAL_ERROR "nm could not read ${IMAGE}")
endif()
# malloc and its newlib forms (_malloc_r), operator new and new[] of any size type (_Znw*,
# _Zna*), the heap's end (_sbrk, _sbrk_r), and the C++ run time: guards, atexit, exceptions.
string(REGEX MATCHALL "(^|\n)(_?malloc(_r)?|_?calloc(_r)?|_?realloc(_r)?|_Zn[wa][a-z]+[^ \n]*|_sbrk(_r)?|__cxa_[^ \n]*) "
       found "${symbols}")
if(found)
  string(REGEX REPLACE "[\n ]+" " " found "${found}")
  message(FATAL_ERROR "${IMAGE} links symbols of the heap or the C++ run time:${found}")
endif()
message(STATUS "${IMAGE}: no heap and no C++ run time")
