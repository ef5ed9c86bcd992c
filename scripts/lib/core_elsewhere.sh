#!/usr/bin/env bash
# scripts/test arm64 | wasm: the core and the form with their tests for 64-bit ARM Linux
# (the preset "linux-arm64", build/linux-arm64, run under qemu-aarch64) or for WebAssembly (the
# preset "wasm", build/wasm, run under node), where the core computes in its own extended type;
# the golden cases hold it to the same bits as on x86.
source "$(dirname "${BASH_SOURCE[0]}")/setup.sh"
install_packages build-essential cmake ninja-build googletest python3
if [ "$1" = arm64 ]; then
  install_packages g++-aarch64-linux-gnu qemu-user
  preset=linux-arm64
else
  install_packages emscripten nodejs node-acorn
  export NODE_PATH=/usr/share/nodejs  # the optimizer of Debian's emscripten needs acorn
  preset=wasm
fi
build_preset "$preset"
cd "$DECYBEL_ROOT"
exec ctest --preset "$preset" -j "$(nproc)"
