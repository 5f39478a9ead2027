# The common part of the toolchain files for hosted Linux targets that run on this machine under
# qemu-user (Debian qemu-user); the including file sets LLR_CROSS_TRIPLE (the compilers' prefix
# and the folder of the target's libraries), LLR_QEMU_USER and CMAKE_SYSTEM_PROCESSOR. ctest then
# runs the target's programs under the emulator as they are.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_C_COMPILER ${LLR_CROSS_TRIPLE}-gcc)
set(CMAKE_CXX_COMPILER ${LLR_CROSS_TRIPLE}-g++)
set(CMAKE_CROSSCOMPILING_EMULATOR ${LLR_QEMU_USER} -L /usr/${LLR_CROSS_TRIPLE})
set(CMAKE_FIND_ROOT_PATH /usr/${LLR_CROSS_TRIPLE})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
