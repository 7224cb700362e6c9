#!/bin/bash
# Installs, on Debian 12 as root, whatever the build and the tests need and
# this machine lacks, and any packages named as arguments. Quiet when
# everything is there already.
set -euo pipefail

packages=(
  cmake g++ make libgtest-dev libgmock-dev libbenchmark-dev clang-format
  python3-mpmath
  # MPFR, against which the exponential and the logarithm are measured.
  libmpfr-dev
  # The benchmark's yardsticks: Boost.Math and libRmath.
  libboost-math-dev r-mathlib
  # Sanitizers, libFuzzer and leak checks.
  clang libclang-rt-14-dev valgrind
  # GNU Octave as the module's host: octave-cli, mkoctfile and liboctinterp.
  # Plotting without a display goes through gnuplot's pngcairo terminal;
  # Octave's own text renderer needs the FreeSans font, which Octave only
  # recommends.
  octave liboctave-dev gnuplot-nox fonts-freefont-otf
  # The Windows module and its proofs (scripts/test-windows.sh): wine32 runs
  # the 32-bit module, and without its preloader every run fails with
  # "failed to map the shared user data".
  # The AArch64 build of the same bits, run under qemu-aarch64, and the
  # 32-bit Linux build of the i386 module's code. Cross compilers, since
  # g++-multilib conflicts with every one of them.
  g++-aarch64-linux-gnu g++-i686-linux-gnu
  g++-mingw-w64-i686 g++-mingw-w64-x86-64 wine wine64 wine32:i386
  wine32-preloader:i386 qemu-user python3-pefile
  "$@"
)

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "ok installed" ||
    missing+=("$package")
done
if ((${#missing[@]})); then
  echo "installing: ${missing[*]}"
  dpkg --print-foreign-architectures | grep -qx i386 ||
    dpkg --add-architecture i386
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
    "${missing[@]}"
fi
