# Fails unless a firmware image built with LLR_SEPARATE_FONTS holds exactly the font tables named.
# Run as: cmake -DNM=arm-none-eabi-nm -DIMAGE=image.elf "-DFONTS=font_5x5;font_Blokus"
#             -P fonts_linked.cmake
cmake_minimum_required(VERSION 3.25)
include(${CMAKE_CURRENT_LIST_DIR}/symbols.cmake)
read_symbols(symbols ${IMAGE})
# A table is the object separate_font<font_NAME_sheet>, whose mangled name holds the sheet's.
string(REGEX MATCHALL "_Z13separate_fontIL_Z[0-9]+(font_[A-Za-z0-9_]+)_sheetEE" tables "${symbols}")
set(linked "")
foreach(table IN LISTS tables)
  string(REGEX REPLACE "^.*_Z[0-9]+(font_[A-Za-z0-9_]+)_sheetEE$" "\\1" name "${table}")
  list(APPEND linked ${name})
endforeach()
list(REMOVE_DUPLICATES linked)
list(SORT linked)
set(expected ${FONTS})
list(SORT expected)
if(NOT linked STREQUAL expected)
  message(FATAL_ERROR "${IMAGE} links the font tables [${linked}], not [${expected}]")
endif()
message(STATUS "${IMAGE} links the font tables ${linked} alone")
