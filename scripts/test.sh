#!/bin/bash
# Builds and runs every test: once for each kernel arithmetic (double also
# with glibc's FMA variants off, on an emulated Nehalem and for AArch64
# under qemu), again with AddressSanitizer and UndefinedBehaviorSanitizer,
# the fuzzers for a bounded time, the unit tests once under valgrind, the
# walk to MAX_SUM = 2^31 - 1, and the Windows module's tests
# (scripts/test-windows.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
jobs=$(nproc)

# configure_build_test NAME CMAKE_ARGS... [-- CTEST_ARGS...]: a build tree
# per configuration.
configure_build_test() {
  local name=$1
  shift
  local cmake_args=() ctest_args=()
  while (($#)) && [[ $1 != -- ]]; do
    cmake_args+=("$1")
    shift
  done
  (($#)) && shift && ctest_args=("$@")
  local build="build/test-$name"
  echo "=== $name ==="
  cmake -S . -B "$build" "${cmake_args[@]}" >/dev/null
  cmake --build "$build" -j"$jobs"
  ctest --test-dir "$build" --output-on-failure -j"$jobs" "${ctest_args[@]}"
}

configure_build_test double -DKELVARO_ARITHMETIC=double -DKELVARO_REQUIRE_OCTAVE=ON

# The double arithmetic's bits do not depend on the processor: the whole
# suite again with glibc told that this one has neither FMA nor AVX2, and
# the kernel, the gateway, kelvaro-run's tests and its table of densities on a
# processor without AVX or FMA (qemu's Nehalem). Then an AArch64 build
# under qemu-aarch64, whose tests include the same table.
echo "=== double, glibc without FMA ==="
GLIBC_TUNABLES=glibc.cpu.hwcaps=-AVX2_Usable,-FMA_Usable,-AVX2,-FMA \
  ctest --test-dir build/test-double --output-on-failure -j"$jobs"
echo "=== double on a Nehalem (qemu-x86_64) ==="
for program in series_tests gateway_tests cli_tests; do
  qemu-x86_64 -cpu Nehalem "build/test-double/tests/$program" --gtest_brief=1
done
/usr/bin/python3 tests/check_runs.py tests/data/double_runs.txt \
  qemu-x86_64 -cpu Nehalem build/test-double/src/cli/kelvaro-run
configure_build_test aarch64 \
  -DCMAKE_TOOLCHAIN_FILE="$PWD/cmake/toolchains/aarch64-linux-gnu.cmake" \
  -DKELVARO_BUILD_BENCH=OFF
configure_build_test extended -DKELVARO_ARITHMETIC=extended -DKELVARO_REQUIRE_OCTAVE=ON
configure_build_test sanitize-double -DKELVARO_ARITHMETIC=double -DKELVARO_SANITIZE=ON
configure_build_test sanitize-extended -DKELVARO_ARITHMETIC=extended -DKELVARO_SANITIZE=ON
# The unit tests already ran under the sanitizers; here only the fuzzers.
CC=clang CXX=clang++ configure_build_test fuzz -DKELVARO_FUZZ=ON -- -L fuzz

bash scripts/valgrind-tests.sh build/test-double

# In double only: the table is the same code in both arithmetics, and x87
# terms that overflow take ten minutes for this walk.
echo "=== the longest walk ==="
bash scripts/test-longest-walk.sh build/test-double

bash scripts/test-windows.sh
