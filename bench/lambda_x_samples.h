// The samples the distribution's benchmarks time at growing lambda x (the
// sums grow wider with it) and on the series' W1 samples (x and lambda
// uniform in [0.1, 500]), df 3.5, and the counter that turns a timed pass
// over them into nanoseconds a sample.
#pragma once

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstddef>
#include <random>
#include <vector>

namespace kelvaro::bench {

struct Samples {
  std::vector<double> x, lambda;
  double df = 3.5;
};

// count samples with x and lambda both sqrt(product) times a factor in
// [0.8, 1.2]; product 0 stands for W1. The same samples on every run.
inline Samples samples_at(double product, std::size_t count) {
  std::mt19937_64 random(1);
  Samples s;
  for (std::size_t i = 0; i < count; ++i) {
    if (product == 0) {
      std::uniform_real_distribution<double> w1(0.1, 500.0);
      s.x.push_back(w1(random));
      s.lambda.push_back(w1(random));
    } else {
      std::uniform_real_distribution<double> spread(0.8, 1.2);
      s.x.push_back(std::sqrt(product) * spread(random));
      s.lambda.push_back(std::sqrt(product) * spread(random));
    }
  }
  return s;
}

// count * 1e-9 items per iteration, inverted: nanoseconds a sample.
inline void count_samples(benchmark::State& state, std::size_t count) {
  state.counters["ns_per_sample"] =
      benchmark::Counter(static_cast<double>(count) * 1e-9,
                         benchmark::Counter::kIsIterationInvariantRate |
                             benchmark::Counter::kInvert);
}

}  // namespace kelvaro::bench
