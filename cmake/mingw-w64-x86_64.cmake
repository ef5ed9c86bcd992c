# Cross-building for 64-bit Windows with MinGW-w64 GCC (Debian: g++-mingw-w64-x86-64).
# Its long double is the 80-bit x87 extended format that the level arithmetic computes in.
#   cmake -S . -B build/windows -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64-x86_64.cmake \
#         -DDECYBEL_BUILD_UI=OFF
# With wine64 installed, the test programs run under Wine through CMAKE_CROSSCOMPILING_EMULATOR.
set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(DECYBEL_MINGW_TRIPLET x86_64-w64-mingw32)
# The POSIX thread model first: with the win32 model the C++ library has no std::mutex, which
# GoogleTest needs. The core itself uses no threads.
find_program(CMAKE_C_COMPILER NAMES ${DECYBEL_MINGW_TRIPLET}-gcc-posix ${DECYBEL_MINGW_TRIPLET}-gcc
             REQUIRED)
find_program(CMAKE_CXX_COMPILER NAMES ${DECYBEL_MINGW_TRIPLET}-g++-posix ${DECYBEL_MINGW_TRIPLET}-g++
             REQUIRED)
find_program(CMAKE_RC_COMPILER ${DECYBEL_MINGW_TRIPLET}-windres)

set(CMAKE_FIND_ROOT_PATH /usr/${DECYBEL_MINGW_TRIPLET})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# The C++ and GCC run-time libraries linked in, so that a program runs without MinGW's DLLs
# beside it.
set(CMAKE_EXE_LINKER_FLAGS_INIT "-static")

# Programs built here run under Wine (cmake/wine.sh), in a prefix of their own inside the build
# tree that draws with Wine's null driver: a build never touches the user's ~/.wine, and the
# tests need no display.
if(NOT CMAKE_CROSSCOMPILING_EMULATOR AND CMAKE_HOST_UNIX)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${CMAKE_CURRENT_LIST_DIR}/wine.sh --null-display
      ${CMAKE_BINARY_DIR}/wineprefix)
endif()
