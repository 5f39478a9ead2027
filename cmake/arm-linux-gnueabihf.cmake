# 32-bit little-endian Linux (ARMv7, hard float) with Debian's g++-arm-linux-gnueabihf, run under
# qemu-arm.
set(CMAKE_SYSTEM_PROCESSOR arm)
set(LLR_CROSS_TRIPLE arm-linux-gnueabihf)
set(LLR_QEMU_USER qemu-arm)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
