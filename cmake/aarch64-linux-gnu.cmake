# Cross-building for 64-bit ARM Linux with Debian's GCC (g++-aarch64-linux-gnu). Its long double
# is a 128-bit quad, so the core computes in its own extended type (core/soft_extended.h).
# The programs built here run under qemu-aarch64 (qemu-user) with the target's libraries from
# /usr/aarch64-linux-gnu.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

set(DECYBEL_ARM64_TRIPLET aarch64-linux-gnu)
find_program(CMAKE_C_COMPILER NAMES ${DECYBEL_ARM64_TRIPLET}-gcc REQUIRED)
find_program(CMAKE_CXX_COMPILER NAMES ${DECYBEL_ARM64_TRIPLET}-g++ REQUIRED)

set(CMAKE_FIND_ROOT_PATH /usr/${DECYBEL_ARM64_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

if(NOT CMAKE_CROSSCOMPILING_EMULATOR)
  find_program(DECYBEL_QEMU_AARCH64 qemu-aarch64 REQUIRED)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${DECYBEL_QEMU_AARCH64} -L /usr/${DECYBEL_ARM64_TRIPLET})
endif()
