# 64-bit big-endian Linux (IBM Z) with Debian's g++-s390x-linux-gnu, run under qemu-s390x.
set(CMAKE_SYSTEM_PROCESSOR s390x)
set(LLR_CROSS_TRIPLE s390x-linux-gnu)
set(LLR_QEMU_USER qemu-s390x)
include(${CMAKE_CURRENT_LIST_DIR}/linux-cross.cmake)
