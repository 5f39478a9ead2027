# Builds tests/consumer against the library twice, once with add_subdirectory and once
# with find_package after cmake --install of BUILD_DIR, and runs the program each time.
#   cmake -DSOURCE_DIR=... -DBUILD_DIR=... -DWORK_DIR=... [-DCXX_COMPILER=...] -P this file

function(run)
  execute_process(COMMAND ${ARGN} RESULT_VARIABLE status OUTPUT_VARIABLE output
    ERROR_VARIABLE output)
  if(NOT status EQUAL 0)
    string(REPLACE ";" " " command "${ARGN}")
    message(FATAL_ERROR "failed (${status}): ${command}\n${output}")
  endif()
  set(last_output "${output}" PARENT_SCOPE)
endfunction()

# A rectangle outline of 64 x 48 (220 pixels) and a line of 54 pixels inside it.
function(build_and_run way)
  set(build ${WORK_DIR}/${way})
  file(REMOVE_RECURSE ${build})
  run(${CMAKE_COMMAND} -S ${SOURCE_DIR}/tests/consumer -B ${build}
    -DCMAKE_CXX_COMPILER=${CXX_COMPILER} ${ARGN})
  run(${CMAKE_COMMAND} --build ${build} -j 4)
  run(${build}/app ${build}/picture.pbm ${build}/picture.png)
  if(NOT last_output STREQUAL "lit 274\n")
    message(FATAL_ERROR "${way}: the program printed '${last_output}', not 'lit 274'")
  endif()
  file(READ ${build}/picture.pbm header LIMIT 9)
  if(NOT header STREQUAL "P4\n64 48\n")
    message(FATAL_ERROR "${way}: the program wrote no 64 x 48 PBM file")
  endif()
  file(READ ${build}/picture.png signature LIMIT 8 HEX)
  if(NOT signature STREQUAL "89504e470d0a1a0a")
    message(FATAL_ERROR "${way}: the program wrote no PNG file")
  endif()
  if(NOT EXISTS ${build}/picture_test)
    message(FATAL_ERROR "${way}: lowlevel_renderer::testing was not there to link")
  endif()
  run(${build}/picture_test)
  if(NOT EXISTS ${build}/gauge)
    message(FATAL_ERROR "${way}: lowlevel_renderer::emulator was not there to link")
  endif()
  set(ENV{DISPLAY_EMULATOR_DUMP} ${build}/gauge.pbm)
  run(${build}/gauge)
  unset(ENV{DISPLAY_EMULATOR_DUMP})
  file(READ ${build}/gauge.pbm header LIMIT 10)
  if(NOT header STREQUAL "P4\n128 64\n")
    message(FATAL_ERROR "${way}: the emulator program wrote no 128 x 64 PBM file")
  endif()
  message(STATUS "${way}: built and ran")
endfunction()

build_and_run(subdirectory -DLLR_SOURCE_DIR=${SOURCE_DIR})

set(prefix ${WORK_DIR}/prefix)
file(REMOVE_RECURSE ${prefix})
run(${CMAKE_COMMAND} --install ${BUILD_DIR} --prefix ${prefix})
foreach(installed include/lowlevel_renderer/renderer/low_level_renderer.h
    include/lowlevel_renderer/renderer/font_table.h
    include/lowlevel_renderer/text/fonts.h include/lowlevel_renderer/emulator/emulator.h
    liblowlevel_renderer.a liblowlevel_renderer_emulator.a lowlevel_renderer-config.cmake
    bin/display-emulator bin/display-snapshot bin/scene-to-cpp)
  file(GLOB_RECURSE found ${prefix}/*${installed})
  if(NOT found)
    message(FATAL_ERROR "cmake --install did not put ${installed} in place")
  endif()
endforeach()
# The installed programs run from bin/, away from the build tree.
run(${prefix}/bin/display-snapshot --help)
run(${prefix}/bin/display-emulator --help)
build_and_run(package -DCMAKE_PREFIX_PATH=${prefix})
