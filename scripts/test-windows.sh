#!/bin/bash
# The Windows module's tests: the kernel and gateway tests built like the
# i386 module (x87, no SSE) as a 32-bit Linux program run under qemu-i386;
# kelvaro.dll for i386 checked from its file, loaded and called under
# wine32, and its kelvaro-run.exe compared byte for byte with the 32-bit
# Linux kelvaro-run; the same module for x86-64 under wine64.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
bash scripts/wine32-route.sh

# build_and_test DIRECTORY TOOLCHAIN [CMAKE OPTION...]
build_and_test() {
  local build="build/$1" toolchain="$PWD/cmake/toolchains/$2.cmake"
  shift 2
  echo "=== $build ==="
  cmake -S . -B "$build" -DCMAKE_TOOLCHAIN_FILE="$toolchain" "$@" >/dev/null
  cmake --build "$build" -j"$(nproc)"
  ctest --test-dir "$build" --output-on-failure -j"$(nproc)"
}

build_and_test linux-i686 i686-linux-gnu -DKELVARO_ARITHMETIC=extended
build_and_test windows-i686 i686-w64-mingw32 \
  -DKELVARO_LINUX_I686_RUN="$PWD/build/linux-i686/src/cli/kelvaro-run"
build_and_test windows-x86_64 x86_64-w64-mingw32
