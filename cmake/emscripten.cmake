# Building for WebAssembly with the Emscripten found on the PATH: Debian's (emcc in /usr/bin, a
# link to the wrapper in its root) or an emsdk's. CMake's toolchain file for it comes with
# Emscripten, under its root.
find_program(DECYBEL_EMCC emcc REQUIRED)
file(REAL_PATH "${DECYBEL_EMCC}" _decybel_emcc)
cmake_path(GET _decybel_emcc PARENT_PATH _decybel_emscripten_root)
include("${_decybel_emscripten_root}/cmake/Modules/Platform/Emscripten.cmake")

# Debian's Emscripten runs its JavaScript optimizer, at each link, on the acorn parser of the
# system's node modules, which node finds only through NODE_PATH (an emsdk brings its own).
find_path(DECYBEL_NODE_MODULES acorn/package.json
  PATHS /usr/share/nodejs /usr/lib/node_modules /usr/local/lib/node_modules
  NO_DEFAULT_PATH NO_CMAKE_FIND_ROOT_PATH)
if(DECYBEL_NODE_MODULES)
  set(CMAKE_CXX_LINKER_LAUNCHER ${CMAKE_COMMAND} -E env "NODE_PATH=${DECYBEL_NODE_MODULES}")
endif()
