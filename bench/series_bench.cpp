// The kernel in both arithmetics, the literal kernel, the plain one with
// glibc's exp, and Boost.Math's and libRmath's noncentral chi-square
// densities, timed on the same workloads in one run, after the exponential
// alone.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "competitors.h"
#include "exponential_bench.h"
#include "literal_series.h"
#include "plain_kernel.h"
#include "plain_x87_kernel.h"
#include "ratio_reporter.h"
#include "series_variants.h"
#include "workloads.h"

namespace kelvaro::bench {
namespace {

using Implementation = std::function<void(const Workload&, double*)>;
using SeriesFunction = SeriesStatus (*)(const double*, const double*, double,
                                        double*, std::int32_t, std::int32_t,
                                        double, double);

Implementation kernel(SeriesFunction evaluate) {
  return [evaluate](const Workload& w, double* density) {
    const SeriesStatus status =
        evaluate(w.x.data(), w.lambda.data(), w.df, density, w.max_sum,
                 static_cast<std::int32_t>(w.x.size()), w.tol, w.log_norm0);
    benchmark::DoNotOptimize(status);
  };
}

void time_densities(benchmark::State& state, const Workload& w,
                    const Implementation& implementation) {
  std::vector<double> density(w.x.size());
  for (auto _ : state) {
    implementation(w, density.data());
    benchmark::DoNotOptimize(density.data());
    benchmark::ClobberMemory();
  }
  state.counters["ns_per_sample"] =
      nanoseconds_each(static_cast<double>(w.x.size()));
  state.counters["ns_per_term"] =
      nanoseconds_each(static_cast<double>(w.terms));
}

#if KELVARO_HAS_EXTENDED
// A yardstick of other bits would measure other work: the plain x87 kernel
// must give the extended kernel's densities, here on W1's first samples.
bool plain_x87_has_extended_bits() {
  Workload w = workloads().front();
  w.x.resize(20000);
  w.lambda.resize(w.x.size());
  std::vector<double> plain(w.x.size());
  std::vector<double> extended(w.x.size());
  plain_x87_densities(w, plain.data());
  kernel(evaluate_series_extended)(w, extended.data());
  return std::memcmp(plain.data(), extended.data(),
                     plain.size() * sizeof(double)) == 0;
}
#endif

void register_all() {
  register_exponential_benchmarks();
  const std::vector<std::pair<std::string, Implementation>> implementations {
    {"kelvaro_double", kernel(evaluate_series_double)},
        // The kernel one term at a time: what hoisting and the lazy table give
        // without SIMD.
        {"kelvaro_double_scalar", kernel([](auto... arguments) {
           return evaluate_series_double_on(TermPath::scalar, arguments...);
         })},
        {"literal_double", kernel(literal::series_double)},
        {"plain_double", plain_densities},
#if KELVARO_HAS_EXTENDED
        {"kelvaro_extended", kernel(evaluate_series_extended)},
        {"literal_extended", kernel(literal::series_extended)},
        {"plain_x87", plain_x87_densities},
#endif
        {"rmath", rmath_densities}, {"boost", boost_densities},
  };
  for (const Workload& w : workloads()) {
    for (const auto& [name, implementation] : implementations) {
      with_fastest(
          benchmark::RegisterBenchmark(
              (w.name + "/" + name).c_str(),
              [&w, implementation = implementation](benchmark::State& state) {
                time_densities(state, w, implementation);
              }))
          ->Unit(benchmark::kMillisecond);
    }
  }
}

}  // namespace
}  // namespace kelvaro::bench

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
#if KELVARO_HAS_EXTENDED
  if (!kelvaro::bench::plain_x87_has_extended_bits()) {
    std::fprintf(stderr,
                 "the plain x87 kernel's densities differ from the "
                 "extended kernel's\n");
    return 1;
  }
#endif
  kelvaro::bench::register_all();
  kelvaro::bench::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
}
