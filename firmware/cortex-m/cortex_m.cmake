# Bare-metal images for Cortex-M boards that QEMU emulates, for a firmware project built with
# cmake/arm-none-eabi.cmake:
#
#   include(<checkout>/firmware/cortex-m/cortex_m.cmake)
#   add_cortex_m_image(status-screen BOARD mps2-an385 SOURCES main.cpp)
#   target_link_libraries(status-screen PRIVATE lowlevel_renderer)
#   add_qemu_test(status-screen-runs status-screen)
#
# BOARD names a memory map in this folder (BOARD.ld): mps2-an385 (Cortex-M3), mps2-an386
# (Cortex-M4 with FPU) or microbit (Cortex-M0); it is also the QEMU machine. The image is
# TARGET.elf, with TARGET.bin (the raw flash contents) and TARGET.map beside it.
include_guard(GLOBAL)
set(LLR_CORTEX_M_DIR ${CMAKE_CURRENT_LIST_DIR})

# The start-up code and semihosting, compiled once for every image of the project.
add_library(cortex_m_startup OBJECT ${LLR_CORTEX_M_DIR}/startup.cpp
  ${LLR_CORTEX_M_DIR}/semihosting.cpp)
target_include_directories(cortex_m_startup PUBLIC ${LLR_CORTEX_M_DIR})

function(add_cortex_m_image target)
  cmake_parse_arguments(PARSE_ARGV 1 IMAGE "" "BOARD" "SOURCES")
  if(NOT EXISTS ${LLR_CORTEX_M_DIR}/${IMAGE_BOARD}.ld)
    message(FATAL_ERROR "add_cortex_m_image: no memory map ${IMAGE_BOARD}.ld in ${LLR_CORTEX_M_DIR}")
  endif()
  add_executable(${target} ${IMAGE_SOURCES} $<TARGET_OBJECTS:cortex_m_startup>)
  target_include_directories(${target} PRIVATE ${LLR_CORTEX_M_DIR})
  target_link_options(${target} PRIVATE -nostartfiles -L${LLR_CORTEX_M_DIR}
    -T${IMAGE_BOARD}.ld -Wl,-Map=$<TARGET_FILE_DIR:${target}>/${target}.map)
  target_link_libraries(${target} PRIVATE m)
  set_target_properties(${target} PROPERTIES SUFFIX .elf LLR_BOARD ${IMAGE_BOARD}
    LINK_DEPENDS "${LLR_CORTEX_M_DIR}/${IMAGE_BOARD}.ld;${LLR_CORTEX_M_DIR}/cortex-m.ld")
  add_custom_command(TARGET ${target} POST_BUILD
    COMMAND ${CMAKE_OBJCOPY} -O binary $<TARGET_FILE:${target}> $<TARGET_FILE_DIR:${target}>/${target}.bin
    VERBATIM)
endfunction()

# How QEMU runs an image: no window, no monitor or serial port, semihosting output on standard
# output. `${LLR_QEMU_SYSTEM_ARM} ${LLR_QEMU_ARGUMENTS} -M BOARD -kernel IMAGE.elf` ends with the
# image's status (0, or 1 for any other).
find_program(LLR_QEMU_SYSTEM_ARM qemu-system-arm)
set(LLR_QEMU_ARGUMENTS -nographic -monitor none -serial none -chardev stdio,id=semihosting
  -semihosting-config enable=on,target=native,chardev=semihosting)

# A test that runs the image on its board under qemu-system-arm and passes when the image exits
# with status 0; what it writes through semihosting is the test's output.
function(add_qemu_test name image)
  if(NOT LLR_QEMU_SYSTEM_ARM)
    message(FATAL_ERROR "add_qemu_test: qemu-system-arm not found (Debian: qemu-system-arm)")
  endif()
  get_target_property(board ${image} LLR_BOARD)
  add_test(NAME ${name} COMMAND ${LLR_QEMU_SYSTEM_ARM} ${LLR_QEMU_ARGUMENTS} -M ${board}
    -kernel $<TARGET_FILE:${image}>)
  set_tests_properties(${name} PROPERTIES TIMEOUT 120)
endfunction()
