# Runs font-specimen on good and bad arguments and checks exit status, message and file.
#   cmake -DTOOL=<font-specimen> -DWORK_DIR=<scratch directory> -P font_specimen_check.cmake

file(REMOVE_RECURSE "${WORK_DIR}")
file(MAKE_DIRECTORY "${WORK_DIR}")

# Runs the tool and fails unless it exits with `status` and, for a failure, prints
# exactly one line on standard error that contains `fragment`.
function(expect_run status fragment)
  execute_process(COMMAND "${TOOL}" ${ARGN} RESULT_VARIABLE result ERROR_VARIABLE err
                  OUTPUT_QUIET)
  if(NOT result EQUAL status)
    message(FATAL_ERROR "font-specimen ${ARGN}: status ${result}, expected ${status}")
  endif()
  if(status EQUAL 0)
    return()
  endif()
  string(REGEX MATCHALL "\n" newlines "${err}")
  list(LENGTH newlines lines)
  string(FIND "${err}" "${fragment}" found)
  if(NOT lines EQUAL 1 OR found EQUAL -1)
    message(FATAL_ERROR "font-specimen ${ARGN}: expected one line with '${fragment}', got:\n${err}")
  endif()
endfunction()

set(missing_dir "${WORK_DIR}/no-such-directory/fonts.png")
expect_run(1 "${missing_dir}" "${missing_dir}")
set(occupied "${WORK_DIR}/occupied.png")
file(MAKE_DIRECTORY "${occupied}")
expect_run(1 "${occupied}" "${occupied}")  # a directory is not a file it may replace
file(REMOVE_RECURSE "${occupied}")
expect_run(2 "usage:")
expect_run(2 "usage:" a.png b.png)
expect_run(2 "usage:" --size)
expect_run(2 ".png" "${WORK_DIR}/fonts.pbm")  # it writes PNG only
expect_run(2 ".png" "${WORK_DIR}/fonts")
expect_run(0 "" --help)
# A font file of its own: a BDF font, a TrueType one at a size; a missing or damaged file.
expect_run(0 "" --font "${FONT_DIR}/sketch.bdf" "${WORK_DIR}/sketch.png")
expect_run(1 "missing.bdf" --font "${WORK_DIR}/missing.bdf" "${WORK_DIR}/missing.png")
expect_run(2 "--size" --font "${FONT_DIR}/sketch.bdf" --size 0 "${WORK_DIR}/zero.png")
file(WRITE "${WORK_DIR}/damaged.bdf" "STARTFONT 2.1\nCHARS x\n")
expect_run(1 "damaged.bdf:2:" --font "${WORK_DIR}/damaged.bdf" "${WORK_DIR}/damaged.png")
if(NOT EXISTS "${WORK_DIR}/sketch.png")
  message(FATAL_ERROR "font-specimen --font wrote no picture")
endif()
file(REMOVE "${WORK_DIR}/sketch.png")

file(GLOB leftovers "${WORK_DIR}/*.png" "${WORK_DIR}/fonts*")
if(leftovers)
  message(FATAL_ERROR "failed runs left files behind: ${leftovers}")
endif()

set(good "${WORK_DIR}/fonts.png")
expect_run(0 "" "${good}")
file(READ "${good}" signature LIMIT 8 HEX)
if(NOT signature STREQUAL "89504e470d0a1a0a")
  message(FATAL_ERROR "${good} is not a PNG (starts with ${signature})")
endif()
file(GLOB written "${WORK_DIR}/*.png")
if(NOT written STREQUAL good)
  message(FATAL_ERROR "expected only ${good}, found: ${written}")
endif()
