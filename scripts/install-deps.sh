#!/bin/bash
# install-deps.sh [--demo] [PACKAGE...]: installs, on Debian 12 as root,
# whatever this machine lacks for the tests (everything below), or with
# --demo only what the demo needs (a compiler, CMake, Octave with its
# development files, gnuplot and a font, about 1.5 GB on a minimal system
# instead of about 6), and any packages named as arguments. Quiet when
# everything is there already.
set -euo pipefail

demo_packages=(
  cmake g++ make
  # GNU Octave as the module's host: octave-cli, mkoctfile and liboctinterp.
  # Plotting without a display goes through gnuplot's pngcairo terminal;
  # Octave's own text renderer needs the FreeSans font, which Octave only
  # recommends.
  octave liboctave-dev gnuplot-nox fonts-freefont-otf
)
test_packages=(
  libgtest-dev libgmock-dev libbenchmark-dev clang-format python3-mpmath
  # MPFR, against which the exponential and the logarithm are measured.
  libmpfr-dev
  # The benchmark's yardsticks: Boost.Math and libRmath.
  libboost-math-dev r-mathlib
  # Sanitizers, libFuzzer and leak checks.
  clang libclang-rt-14-dev valgrind
  # The Windows module and its proofs (scripts/test-windows.sh): wine32 runs
  # the 32-bit module, and without its preloader every run fails with
  # "failed to map the shared user data".
  # The AArch64 build of the same bits, run under qemu-aarch64, and the
  # 32-bit Linux build of the i386 module's code. Cross compilers, since
  # g++-multilib conflicts with every one of them.
  g++-aarch64-linux-gnu g++-i686-linux-gnu
  g++-mingw-w64-i686 g++-mingw-w64-x86-64 wine wine64 wine32:i386
  wine32-preloader:i386 qemu-user python3-pefile
)

packages=("${demo_packages[@]}")
if [[ ${1:-} == --demo ]]; then
  shift
else
  packages+=("${test_packages[@]}")
fi
packages+=("$@")

missing=()
for package in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "ok installed" ||
    missing+=("$package")
done
if ((${#missing[@]})); then
  echo "installing: ${missing[*]}"
  if [[ " ${missing[*]}" == *:i386* ]] &&
    ! dpkg --print-foreign-architectures | grep -qx i386; then
    dpkg --add-architecture i386
  fi
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends \
    "${missing[@]}"
fi
