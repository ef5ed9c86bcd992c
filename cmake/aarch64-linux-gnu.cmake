# Cross-building for 64-bit ARM Linux with Debian's GCC (g++-aarch64-linux-gnu). Its long double
# is a 128-bit quad, so the core computes in its own extended type (core/soft_extended.h).
# The programs built here run under qemu-aarch64 (qemu-user) with the target's libraries from
# /usr/aarch64-linux-gnu.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)

set(DECYBEL_ARM64_TRIPLET aarch64-linux-gnu)
find_program(CMAKE_C_COMPILER NAMES ${DECYBEL_ARM64_TRIPLET}-gcc REQUIRED)
find_program(CMAKE_CXX_COMPILER NAMES ${DECYBEL_ARM64_TRIPLET}-g++ REQUIRED)

# DECYBEL_ARM64_SYSROOT: a root holding the target's Qt (unpacked arm64 packages), for the whole
# program; without it, the core and its tests alone with the cross compiler's own libraries.
set(DECYBEL_ARM64_SYSROOT "" CACHE PATH "A root with the arm64 Qt packages unpacked")
if(DECYBEL_ARM64_SYSROOT)
  set(CMAKE_SYSROOT ${DECYBEL_ARM64_SYSROOT})
  set(CMAKE_FIND_ROOT_PATH ${DECYBEL_ARM64_SYSROOT})
  # Qt's tools (moc, uic, rcc) are the build machine's, of the same Qt version.
  set(QT_HOST_PATH /usr CACHE PATH "")
  set(QT_HOST_PATH_CMAKE_DIR /usr/lib/${CMAKE_HOST_SYSTEM_PROCESSOR}-linux-gnu/cmake CACHE PATH "")
  set(DECYBEL_ARM64_LIBRARIES ${DECYBEL_ARM64_SYSROOT})
else()
  set(CMAKE_FIND_ROOT_PATH /usr/${DECYBEL_ARM64_TRIPLET})
  set(DECYBEL_ARM64_LIBRARIES /usr/${DECYBEL_ARM64_TRIPLET})
endif()
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

if(NOT CMAKE_CROSSCOMPILING_EMULATOR)
  find_program(DECYBEL_QEMU_AARCH64 qemu-aarch64 REQUIRED)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${DECYBEL_QEMU_AARCH64} -L ${DECYBEL_ARM64_LIBRARIES})
endif()
