#!/bin/bash
# Times the exponential alone against SLEEF's and glibc's, then the kernel in
# both arithmetics against the literal kernel, a plain kernel with glibc's
# exp, Boost.Math and libRmath on the workloads W1-W4 (bench/workloads.h):
# medians of interleaved repetitions, CPU time, and the performance targets
# as ratios. Then the accurate density, distribution function and quantile
# against Boost.Math and libRmath, in accuracy and time (ns_per_sample),
# kelvaro and kelvaro_ncx2pdf in Octave against the statistics package's
# ncx2pdf, kelvaro_ncx2cdf against its ncx2cdf, kelvaro_ncx2inv against its
# ncx2inv,
# and kelvaro-run end to end on a file of 1e6 samples drawn as in W1. Extra
# arguments go to Google Benchmark, e.g. --benchmark_filter='exp/|W1'.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh libsleef-dev octave-statistics

build=build/bench
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DKELVARO_BUILD_TESTS=OFF \
  >/dev/null
cmake --build "$build" -j2 --target series_bench density_bench \
  distribution_bench quantile_bench kelvaro-run kelvaro_octave
flags=$(grep -o -w -E 'avx512f|avx2|fma' /proc/cpuinfo | sort -u | xargs)
echo "machine: $(lscpu | sed -n 's/^Model name: *//p'), $(nproc) cores," \
  "flags: ${flags:-none of avx2, avx512f, fma}"
"$build/bench/series_bench" --benchmark_repetitions=5 \
  --benchmark_enable_random_interleaving=true \
  --benchmark_report_aggregates_only=true "$@"

echo
"$build/bench/density_bench" --benchmark_repetitions=5 \
  --benchmark_report_aggregates_only=true "$@"

echo
"$build/bench/distribution_bench" --benchmark_repetitions=3 \
  --benchmark_report_aggregates_only=true "$@"

echo
# libRmath's qnchisq prints a line for every quantile it cannot finish.
"$build/bench/quantile_bench" --benchmark_repetitions=3 \
  --benchmark_report_aggregates_only=true "$@" |
  grep -v "full precision may not have been achieved"

echo
octave-cli --no-gui --quiet bench/compare_ncx2pdf.m "$build/octave"
octave-cli --no-gui --quiet bench/compare_ncx2cdf.m "$build/octave"
octave-cli --no-gui --quiet bench/compare_ncx2inv.m "$build/octave"

samples="$build/w1_samples.txt"
awk 'BEGIN { srand(1); for (i = 0; i < 1000000; ++i)
  printf "%.17g %.17g\n", 0.1 + 499.9 * rand(), 0.1 + 499.9 * rand() }' \
  >"$samples"
seconds=()
for _ in 1 2 3 4 5; do
  TIMEFORMAT='%U %S'
  times=$({ time "$build/src/cli/kelvaro-run" --df 3.5 --max-sum 1000 \
    --tol 1e-12 "$samples" >/dev/null; } 2>&1)
  seconds+=("$(awk '{ print $1 + $2 }' <<<"$times")")
done
median=$(printf '%s\n' "${seconds[@]}" | sort -g | sed -n 3p)
echo
echo "kelvaro-run, 1e6 samples as in W1, double: ${median} s CPU (median of 5);"
echo "subtract W1/kelvaro_double above for what reading and printing cost."
