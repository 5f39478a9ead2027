# Fails when a linked image holds an allocator, operator new, _sbrk or C++ run-time support.
# Run as: cmake -DNM=arm-none-eabi-nm -DIMAGE=image.elf -P forbidden_symbols.cmake
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/symbols.cmake)
# malloc and its newlib forms (_malloc_r), operator new and new[] of any size type (_Znw*,
# _Zna*), the heap's end (_sbrk, _sbrk_r), and the C++ run time: guards, atexit, exceptions.
require_no_symbols(${IMAGE}
  "_?malloc(_r)?|_?calloc(_r)?|_?realloc(_r)?|_Zn[wa][a-z]+[^ \n]*|_sbrk(_r)?|__cxa_[^ \n]*"
  "symbols of the heap or the C++ run time")
