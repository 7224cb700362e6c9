// The quantile against Boost.Math's quantile and quantile(complement(...))
// and libRmath's qnchisq: first how many of the reference table's quantiles
// (tests/data/ncx2_quantile_references.txt) each misses by more than the
// promise, then the time per sample of each tail at growing lambda x and
// on the series' W1 samples, beside kelvaro's own distribution function
// on the same samples (p = T(x) of each, so that the quantile lands where
// the distribution function was timed), and the ratio of the two.
#include <benchmark/benchmark.h>

#include <boost/math/distributions/non_central_chi_squared.hpp>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <string>
#include <vector>

#define MATHLIB_STANDALONE
#include <Rmath.h>

#include "lambda_x_samples.h"
#include "ncx2_distribution.h"
#include "ncx2_quantile.h"
#include "quantile_references.h"

namespace {

using kelvaro::distribution::Tail;
using QuantileFunction =
    std::function<double(double p, double df, double lambda, Tail tail)>;

double kelvaro_quantile(double p, double df, double lambda, Tail tail) {
  return kelvaro::distribution::ncx2_quantile(p, df, lambda, tail);
}

// Boost throws where it cannot give a value; that counts as a miss.
double boost_quantile(double p, double df, double lambda, Tail tail) {
  try {
    const boost::math::non_central_chi_squared d(df, lambda);
    return tail == Tail::lower
               ? boost::math::quantile(d, p)
               : boost::math::quantile(boost::math::complement(d, p));
  } catch (const std::exception&) {
    return NAN;
  }
}

double rmath_quantile(double p, double df, double lambda, Tail tail) {
  return qnchisq(p, df, lambda, tail == Tail::lower, 0);
}

struct Competitor {
  const char* name;
  QuantileFunction quantile;
  // Beyond this lambda x a sample takes the peer seconds.
  double largest_product;
};

const Competitor kCompetitors[] = {{"kelvaro", kelvaro_quantile, 1e300},
                                   {"boost", boost_quantile, 1e300},
                                   {"rmath", rmath_quantile, 1e8}};

void report_accuracy() {
  const auto references = kelvaro::distribution::read_quantile_references(
      KELVARO_QUANTILE_REFERENCES);
  std::printf(
      "against the %zu quantiles of the reference table (both tails; "
      "promise 2e-14 p/f + 4 ulps):\n",
      references.size());
  for (const Competitor& c : kCompetitors) {
    int missed = 0;
    int checked = 0;
    for (const auto& r : references) {
      if (r.df <= 0 || r.lambda * static_cast<double>(r.x) > c.largest_product)
        continue;
      ++checked;
      const double x = c.quantile(r.p, r.df, r.lambda, r.tail);
      if (!(std::fabs(x - r.x) <= quantile_tolerance(r))) ++missed;
    }
    std::printf("  %-8s %d of %d outside the promise (or NaN)\n", c.name,
                missed, checked);
  }
}

std::size_t sample_count(double product) { return product >= 1e8 ? 40 : 1000; }

// The tail's probability at each sample's x: where the quantile of that
// probability lies.
std::vector<double> probabilities(const kelvaro::bench::Samples& s, Tail tail) {
  std::vector<double> p;
  for (std::size_t i = 0; i < s.x.size(); ++i) {
    p.push_back(kelvaro::distribution::ncx2_distribution(
        s.x[i], s.df, s.lambda[i], tail,
        kelvaro::distribution::Form::probability));
  }
  return p;
}

void time_quantile(benchmark::State& state, QuantileFunction function,
                   Tail tail, double product) {
  const kelvaro::bench::Samples s =
      kelvaro::bench::samples_at(product, sample_count(product));
  const std::vector<double> p = probabilities(s, tail);
  for (auto _ : state) {
    for (std::size_t i = 0; i < p.size(); ++i) {
      benchmark::DoNotOptimize(function(p[i], s.df, s.lambda[i], tail));
    }
  }
  kelvaro::bench::count_samples(state, p.size());
}

void time_distribution(benchmark::State& state, Tail tail, double product) {
  const kelvaro::bench::Samples s =
      kelvaro::bench::samples_at(product, sample_count(product));
  for (auto _ : state) {
    for (std::size_t i = 0; i < s.x.size(); ++i) {
      benchmark::DoNotOptimize(kelvaro::distribution::ncx2_distribution(
          s.x[i], s.df, s.lambda[i], tail,
          kelvaro::distribution::Form::probability));
    }
  }
  kelvaro::bench::count_samples(state, s.x.size());
}

// After Google Benchmark's lines: per row and tail, the quantile's ns a
// sample over the distribution function's (the target: at most 10), and
// each peer's quantile time over kelvaro's.
class QuotientReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      if (run.repetitions > 1 ? run.aggregate_name != "median"
                              : run.run_type != Run::RT_Iteration) {
        continue;
      }
      const std::string name = run.run_name.function_name;
      const std::size_t split = name.find('/');
      ns_[name.substr(split + 1)][name.substr(0, split)] =
          run.counters.at("ns_per_sample").value;
    }
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    std::printf("\n%-24s%12s%12s%12s%12s%12s\n", "ns a sample (medians)",
                "quantile", "cdf", "q / cdf", "Boost / q", "R / q");
    for (const auto& row_entry : ns_) {
      const std::string& row = row_entry.first;
      // Not a structured binding: a lambda may not capture one in C++17.
      const std::map<std::string, double>& by_function = row_entry.second;
      const auto get = [&](const char* what) {
        const auto found = by_function.find(what);
        return found == by_function.end() ? NAN : found->second;
      };
      const double q = get("kelvaro");
      std::printf("  %-22s%12.0f%12.0f%12.2f%12.2f%12.2f\n", row.c_str(), q,
                  get("cdf"), q / get("cdf"), get("boost") / q,
                  get("rmath") / q);
    }
  }

 private:
  // ns a sample by row ("lower/W1") and function.
  std::map<std::string, std::map<std::string, double>> ns_;
};

}  // namespace

int main(int argc, char** argv) {
  report_accuracy();
  const double products[] = {0, 1e2, 1e4, 1e8, 1e10, 1e12};
  for (double product : products) {
    char regime[32] = "W1";
    if (product > 0)
      std::snprintf(regime, sizeof regime, "lambda_x=%g", product);
    for (const Tail tail : {Tail::lower, Tail::upper}) {
      const std::string row =
          std::string(tail == Tail::lower ? "lower/" : "upper/") + regime;
      benchmark::RegisterBenchmark(("cdf/" + row).c_str(), time_distribution,
                                   tail, product)
          ->MeasureProcessCPUTime()
          ->Unit(benchmark::kMicrosecond);
      for (const Competitor& c : kCompetitors) {
        if (product > c.largest_product) continue;
        benchmark::RegisterBenchmark((std::string(c.name) + "/" + row).c_str(),
                                     time_quantile, c.quantile, tail, product)
            ->MeasureProcessCPUTime()
            ->Unit(benchmark::kMicrosecond);
      }
    }
  }
  benchmark::Initialize(&argc, argv);
  QuotientReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
}
