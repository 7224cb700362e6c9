// The reference table of mpmath quantiles
// (tests/data/ncx2_quantile_references.txt, made by
// scripts/make_quantile_references.py), read by the tests and the
// benchmark, and the accuracy the quantile promises against it.
#pragma once

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "ncx2_distribution.h"

namespace kelvaro::distribution {

struct QuantileReference {
  Tail tail;
  double p, df, lambda;
  long double x;  // the quantile, with bits beyond the double's
  double density;
};

inline std::vector<QuantileReference> read_quantile_references(
    const char* path) {
  std::ifstream file(path);
  std::vector<QuantileReference> references;
  for (std::string line; std::getline(file, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::string tail, text[5];
    fields >> tail >> text[0] >> text[1] >> text[2] >> text[3] >> text[4];
    references.push_back({tail == "lower" ? Tail::lower : Tail::upper,
                          std::strtod(text[0].c_str(), nullptr),
                          std::strtod(text[1].c_str(), nullptr),
                          std::strtod(text[2].c_str(), nullptr),
                          std::strtold(text[3].c_str(), nullptr),
                          std::strtod(text[4].c_str(), nullptr)});
  }
  return references;
}

// 2e-14 min(p, 1 - p)/f + 4 ulps of the true quantile (upper tail:
// 2e-14 p/f + 4 ulps): the distribution function's own error carried
// through the slope f, plus the rounding of x.
inline double quantile_tolerance(const QuantileReference& r) {
  const double x = static_cast<double>(r.x);
  const double ulp =
      std::nextafter(x, std::numeric_limits<double>::infinity()) - x;
  const double p = r.tail == Tail::lower ? std::fmin(r.p, 1.0 - r.p) : r.p;
  return 2e-14 * p / r.density + 4.0 * ulp;
}

}  // namespace kelvaro::distribution
