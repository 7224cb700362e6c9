// The distribution function and its complement against Boost.Math's cdf
// and cdf(complement(...)) and libRmath's pnchisq: first how far each is
// from the reference table of mpmath values
// (tests/data/ncx2_distribution_references.txt), then the time per sample
// at growing lambda x and on the series' W1 samples (x and lambda uniform
// in [0.1, 500], df 3.5), each tail alike.
#include <benchmark/benchmark.h>

#include <boost/math/distributions/non_central_chi_squared.hpp>
#include <cfloat>
#include <cmath>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#define MATHLIB_STANDALONE
#include <Rmath.h>

#include "distribution_references.h"
#include "lambda_x_samples.h"
#include "ncx2_distribution.h"

namespace {

using kelvaro::distribution::Tail;
using TailFunction =
    std::function<double(double x, double df, double lambda, Tail tail)>;

double kelvaro_tail(double x, double df, double lambda, Tail tail) {
  return kelvaro::distribution::ncx2_distribution(
      x, df, lambda, tail, kelvaro::distribution::Form::probability);
}

// Boost throws where it cannot give a value; that counts as a miss.
double boost_tail(double x, double df, double lambda, Tail tail) {
  try {
    const boost::math::non_central_chi_squared d(df, lambda);
    return tail == Tail::lower
               ? boost::math::cdf(d, x)
               : boost::math::cdf(boost::math::complement(d, x));
  } catch (const std::exception&) {
    return NAN;
  }
}

double rmath_tail(double x, double df, double lambda, Tail tail) {
  return pnchisq(x, df, lambda, tail == Tail::lower, 0);
}

struct Competitor {
  const char* name;
  TailFunction tail;
};

const Competitor kCompetitors[] = {
    {"kelvaro", kelvaro_tail}, {"boost", boost_tail}, {"rmath", rmath_tail}};

// Largest relative error over the table's normal values inside the
// domain, each tail, and how many come out 0, 1, infinite or NaN or off
// by more than 1e-14.
void report_accuracy() {
  const auto references = kelvaro::distribution::read_distribution_references(
      KELVARO_DISTRIBUTION_REFERENCES);
  std::printf("against the %zu points of the reference table, both tails:\n",
              references.size());
  for (const Competitor& c : kCompetitors) {
    double worst = 0;
    int bad = 0;
    int checked = 0;
    for (const auto& r : references) {
      if (r.df <= 0 || r.df > 1e8 || r.lambda > 1e10 || r.x > 1e12) continue;
      for (const Tail tail : {Tail::lower, Tail::upper}) {
        const double expected = tail == Tail::lower ? r.lower : r.upper;
        if (!(expected >= DBL_MIN)) continue;
        ++checked;
        const double got = c.tail(r.x, r.df, r.lambda, tail);
        const double error = std::fabs(got - expected) / expected;
        if (!(error <= 1e-14)) ++bad;
        if (std::isfinite(error)) worst = std::fmax(worst, error);
      }
    }
    std::printf(
        "  %-8s %d of %d normal values off by more than 1e-14 (or NaN); "
        "largest finite relative error %.2g\n",
        c.name, bad, checked, worst);
  }
}

// Fewer samples where the sums take milliseconds each.
std::size_t sample_count(double product) {
  if (product >= 1e16) return 4;
  return product >= 1e8 ? 40 : 1000;
}

void time_tail(benchmark::State& state, TailFunction function, Tail tail,
               double product) {
  const kelvaro::bench::Samples s =
      kelvaro::bench::samples_at(product, sample_count(product));
  for (auto _ : state) {
    for (std::size_t i = 0; i < s.x.size(); ++i) {
      benchmark::DoNotOptimize(function(s.x[i], s.df, s.lambda[i], tail));
    }
  }
  kelvaro::bench::count_samples(state, s.x.size());
}

}  // namespace

int main(int argc, char** argv) {
  report_accuracy();
  const double products[] = {0, 1e2, 1e4, 1e8, 1e10, 1e12, 1e16, 1e20};
  for (double product : products) {
    for (const Competitor& c : kCompetitors) {
      // libRmath's sum takes a tenth of a second a sample beyond 1e10.
      if (product > 1e10 && std::string(c.name) == "rmath") continue;
      for (const Tail tail : {Tail::lower, Tail::upper}) {
        char regime[32] = "W1";
        if (product > 0)
          std::snprintf(regime, sizeof regime, "lambda_x=%g", product);
        const std::string name = std::string("distribution/") + c.name +
                                 (tail == Tail::lower ? "/lower/" : "/upper/") +
                                 regime;
        benchmark::RegisterBenchmark(name.c_str(), time_tail, c.tail, tail,
                                     product)
            ->MeasureProcessCPUTime()
            ->Unit(benchmark::kMicrosecond);
      }
    }
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
}
