# The symbol tables the cross tests read, for scripts run with cmake -P and -DNM=....

# Sets `out` to nm's POSIX listing of `file`, with any further nm options given after it.
function(read_symbols out file)
  execute_process(COMMAND ${NM} ${ARGN} --format=posix ${file} OUTPUT_VARIABLE symbols
                  RESULT_VARIABLE nm_result)
  if(NOT nm_result EQUAL 0)
    message(FATAL_ERROR "nm could not read ${file}")
  endif()
  set(${out} "${symbols}" PARENT_SCOPE)
endfunction()

# Fails, naming them, when the linked `image` holds a symbol whose whole name matches
# `pattern`; `what` says in the message what such symbols are.
function(require_no_symbols image pattern what)
  read_symbols(symbols ${image})
  string(REGEX MATCHALL "(^|\n)(${pattern}) " found "${symbols}")
  if(found)
    string(REGEX REPLACE "[\n ]+" " " found "${found}")
    message(FATAL_ERROR "${image} links ${what}:${found}")
  endif()
  message(STATUS "${image}: no ${what}")
endfunction()
