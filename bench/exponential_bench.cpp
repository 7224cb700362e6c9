#include "exponential_bench.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "exponential.h"
#include "pass_types.h"
#include "ratio_reporter.h"
#include "term_path.h"

#if KELVARO_BENCH_SLEEF
#include <immintrin.h>

// libsleef's functions, declared here because sleef.h declares each
// instruction set's only where the whole file is compiled for it. Each
// passes its vectors in that set's registers.
extern "C" {
__attribute__((target("avx512f")))
__m512d Sleef_cinz_expd8_u10avx512fnofma(__m512d);
__attribute__((target("avx"))) __m256d Sleef_cinz_expd4_u10avx(__m256d);
__m128d Sleef_cinz_expd2_u10sse2(__m128d);
}
#endif

namespace kelvaro::bench {
namespace {

constexpr int value_count = 4096;

// value_count arguments in [-700, 0], where the kernel's terms lie, with
// room past the end for a whole widest vector.
const std::vector<double>& arguments() {
  static const std::vector<double> values = [] {
    std::vector<double> v(value_count + TermBuffer::widest_vector);
    std::mt19937_64 random(20261212);
    std::uniform_real_distribution<double> value(-700.0, 0.0);
    for (double& a : v) a = value(random);
    return v;
  }();
  return values;
}

// Exponentiates values[0 .. value_count) in place.
using InPlace = std::function<void(double* values)>;

// Every iteration copies the arguments in and exponentiates them in place,
// so every implementation pays the same copy (about 0.05 ns a value).
void time_exponential(benchmark::State& state, const InPlace& exponentiate) {
  const std::vector<double>& source = arguments();
  std::vector<double> values(source.size());
  for (auto _ : state) {
    std::memcpy(values.data(), source.data(), source.size() * sizeof(double));
    exponentiate(values.data());
    benchmark::DoNotOptimize(values.data());
    benchmark::ClobberMemory();
  }
  state.counters["ns_per_value"] = nanoseconds_each(value_count);
}

#if KELVARO_BENCH_SLEEF
// Each loop runs only on a processor that has its instruction set.
__attribute__((target("avx512f"))) void sleef_avx512(double* values) {
  for (int j = 0; j < value_count; j += 8) {
    _mm512_storeu_pd(values + j, Sleef_cinz_expd8_u10avx512fnofma(
                                     _mm512_loadu_pd(values + j)));
  }
}

__attribute__((target("avx"))) void sleef_avx(double* values) {
  for (int j = 0; j < value_count; j += 4) {
    _mm256_storeu_pd(values + j,
                     Sleef_cinz_expd4_u10avx(_mm256_loadu_pd(values + j)));
  }
}

void sleef_sse2(double* values) {
  for (int j = 0; j < value_count; j += 2) {
    _mm_storeu_pd(values + j,
                  Sleef_cinz_expd2_u10sse2(_mm_loadu_pd(values + j)));
  }
}

// SLEEF's cinz functions give the same bits in every instruction set; the
// widest one this processor runs.
std::pair<std::string, InPlace> widest_sleef() {
  __builtin_cpu_init();
  if (__builtin_cpu_supports("avx512f")) {
    return {"sleef_avx512_nofma", sleef_avx512};
  }
  if (__builtin_cpu_supports("avx")) return {"sleef_avx", sleef_avx};
  return {"sleef_sse2", sleef_sse2};
}
#endif

}  // namespace

void register_exponential_benchmarks() {
  std::vector<std::pair<std::string, InPlace>> implementations;
  for (const TermPath path : all_term_paths) {
    if (!term_path_available(path)) continue;
    const VectorPasses* const passes = vector_passes(path);
    InPlace exponentiate = passes ? InPlace([passes](double* values) {
      passes->exponentiate(values, value_count);
    })
                                  : InPlace([](double* values) {
                                      for (int j = 0; j < value_count; ++j) {
                                        values[j] = exponential(values[j]);
                                      }
                                    });
    implementations.emplace_back(std::string("kelvaro_") + term_path_name(path),
                                 std::move(exponentiate));
  }
#if KELVARO_BENCH_SLEEF
  implementations.push_back(widest_sleef());
#endif
  implementations.emplace_back("glibc_exp", [](double* values) {
    for (int j = 0; j < value_count; ++j) values[j] = std::exp(values[j]);
  });
  for (const auto& [name, exponentiate] : implementations) {
    with_fastest(benchmark::RegisterBenchmark(
                     ("exp/" + name).c_str(),
                     [exponentiate = exponentiate](benchmark::State& state) {
                       time_exponential(state, exponentiate);
                     }))
        ->Unit(benchmark::kMicrosecond);
  }
}

}  // namespace kelvaro::bench
