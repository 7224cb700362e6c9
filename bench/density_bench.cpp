// The accurate density against Boost.Math's pdf and libRmath's dnchisq:
// first how far each is from the reference table of mpmath values
// (tests/data/ncx2_density_references.txt), then the time per sample at
// growing lambda x, where the sums grow wider, and on the series' W1
// samples (x and lambda uniform in [0.1, 500], df 3.5).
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

#include "density_parts.h"
#include "density_references.h"
#include "lambda_x_samples.h"
#include "ncx2_density.h"

namespace {

using Density = std::function<double(double x, double df, double lambda)>;

double kelvaro_density(double x, double df, double lambda) {
  return kelvaro::distribution::ncx2_density(
      x, df, lambda, kelvaro::distribution::Scale::density);
}

// Boost throws where it cannot give a value; that counts as a miss.
double boost_density(double x, double df, double lambda) {
  try {
    return boost::math::pdf(boost::math::non_central_chi_squared(df, lambda),
                            x);
  } catch (const std::exception&) {
    return NAN;
  }
}

double rmath_density(double x, double df, double lambda) {
  return dnchisq(x, df, lambda, 0);
}

struct Competitor {
  const char* name;
  Density density;
};

const Competitor kCompetitors[] = {{"kelvaro", kelvaro_density},
                                   {"boost", boost_density},
                                   {"rmath", rmath_density}};

// Largest relative error over the table's normal densities inside the
// domain 0 < df <= 1e8, lambda <= 1e10, x <= 1e12 (beyond it the peers
// take minutes a point), and how many of them come out 0, infinite or NaN.
void report_accuracy() {
  std::vector<kelvaro::distribution::DensityReference> references;
  for (const auto& r : kelvaro::distribution::read_density_references(
           KELVARO_DENSITY_REFERENCES)) {
    if (r.density >= DBL_MIN && r.df > 0 && r.df <= 1e8 && r.lambda <= 1e10 &&
        r.x <= 1e12) {
      references.push_back(r);
    }
  }
  std::printf(
      "against %zu normal densities of the reference table "
      "(0 < df <= 1e8, lambda <= 1e10, x <= 1e12):\n",
      references.size());
  for (const Competitor& c : kCompetitors) {
    double worst = 0;
    int misses = 0;
    for (const auto& r : references) {
      const double d = c.density(r.x, r.df, r.lambda);
      if (!(d > 0 && std::isfinite(d))) {
        ++misses;
        continue;
      }
      worst = std::fmax(worst, std::fabs(d - r.density) / r.density);
    }
    std::printf(
        "  %-8s largest relative error %.2g, %d zero, infinite or NaN\n",
        c.name, worst, misses);
  }
}

// Fewer samples where the sums are widest.
std::size_t sample_count(double product) { return product > 1e11 ? 200 : 2000; }

void time_density(benchmark::State& state, Density density, double product) {
  const kelvaro::bench::Samples s =
      kelvaro::bench::samples_at(product, sample_count(product));
  for (auto _ : state) {
    for (std::size_t i = 0; i < s.x.size(); ++i) {
      benchmark::DoNotOptimize(density(s.x[i], s.df, s.lambda[i]));
    }
  }
  kelvaro::bench::count_samples(state, s.x.size());
}

// The array form, at the widest lanes this processor has or at a given
// number of them (1: the one-lane path), in either scale.
void time_array(benchmark::State& state, int width,
                kelvaro::distribution::Scale scale, double product) {
  using namespace kelvaro::distribution;
  const kelvaro::bench::Samples s =
      kelvaro::bench::samples_at(product, sample_count(product));
  if (width != 0 && !density_lanes_available(width)) {
    state.SkipWithError("these lanes are not on this processor");
    return;
  }
  std::vector<double> out(s.x.size());
  const Operand x{s.x.data(), 1};
  const Operand df{&s.df, 0};
  const Operand lambda{s.lambda.data(), 1};
  for (auto _ : state) {
    if (width == 0) {
      ncx2_densities(x, df, lambda, out.size(), scale, out.data());
    } else {
      ncx2_densities_in_lanes(width, x, df, lambda, out.size(), scale,
                              out.data());
    }
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  kelvaro::bench::count_samples(state, s.x.size());
}

struct ArrayForm {
  const char* name;
  int width;  // 0: the widest available
  kelvaro::distribution::Scale scale;
};

const ArrayForm kArrayForms[] = {
    {"kelvaro_array", 0, kelvaro::distribution::Scale::density},
    {"kelvaro_array_log", 0, kelvaro::distribution::Scale::log_density},
    {"kelvaro_array_avx2", 4, kelvaro::distribution::Scale::density},
    {"kelvaro_array_sse2", 2, kelvaro::distribution::Scale::density},
};

}  // namespace

int main(int argc, char** argv) {
  report_accuracy();
  const double products[] = {0, 1e2, 1e4, 1e8, 1e10, 1e12, 1e16, 1e20};
  for (double product : products) {
    char regime[32] = "W1";
    if (product > 0)
      std::snprintf(regime, sizeof regime, "lambda_x=%g", product);
    for (const ArrayForm& a : kArrayForms) {
      const std::string name = std::string("density/") + a.name + "/" + regime;
      benchmark::RegisterBenchmark(name.c_str(), time_array, a.width, a.scale,
                                   product)
          ->MeasureProcessCPUTime()
          ->Unit(benchmark::kMicrosecond);
    }
    for (const Competitor& c : kCompetitors) {
      const std::string name = std::string("density/") + c.name + "/" + regime;
      benchmark::RegisterBenchmark(name.c_str(), time_density, c.density,
                                   product)
          ->MeasureProcessCPUTime()
          ->Unit(benchmark::kMicrosecond);
    }
  }
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
}
