# The firmware loop closed: examples/firmware-ssd1306 built for a Cortex-M3 board, run under
# QEMU, its bus traffic (a controller stream on semihosting) fed to display-emulator's SSD1306
# model headless, and the glass compared with the golden picture.
#   cmake -DSOURCE_DIR=... -DWORK_DIR=... -DEMULATOR=... -DQEMU=... -DREFERENCE=... -P this
# DISPLAY_EMULATOR_UPDATE=1 in the environment rewrites the reference after an intended change.
if(NOT EXISTS ${WORK_DIR}/CMakeCache.txt)
  execute_process(COMMAND ${CMAKE_COMMAND} -S ${SOURCE_DIR}/examples/firmware-ssd1306 -B ${WORK_DIR}
      -DCMAKE_TOOLCHAIN_FILE=${SOURCE_DIR}/cmake/arm-none-eabi.cmake
    OUTPUT_QUIET RESULT_VARIABLE configured)
  if(NOT configured EQUAL 0)
    message(FATAL_ERROR "the firmware did not configure")
  endif()
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${WORK_DIR} RESULT_VARIABLE built)
if(NOT built EQUAL 0)
  message(FATAL_ERROR "the firmware did not build")
endif()
set(update "")
if(DEFINED ENV{DISPLAY_EMULATOR_UPDATE})
  set(update DISPLAY_EMULATOR_UPDATE=$ENV{DISPLAY_EMULATOR_UPDATE})
endif()
execute_process(
  COMMAND ${QEMU} -M mps2-an385 -nographic -monitor none -serial none
    -chardev stdio,id=semihosting -semihosting-config enable=on,target=native,chardev=semihosting
    -kernel ${WORK_DIR}/firmware-ssd1306.elf
  COMMAND ${CMAKE_COMMAND} -E env --unset=DISPLAY --unset=DISPLAY_EMULATOR_DUMP
    DISPLAY_EMULATOR_CHECK=${REFERENCE} ${update}
    ${EMULATOR} --controller ssd1306 --stream -
  TIMEOUT 120 RESULTS_VARIABLE statuses)
if(NOT statuses STREQUAL "0;0")
  message(FATAL_ERROR "QEMU and display-emulator ended with ${statuses}; after an intended "
    "change: DISPLAY_EMULATOR_UPDATE=1 ctest -R firmware_ssd1306")
endif()
