// The reference table of mpmath distribution functions
// (tests/data/ncx2_distribution_references.txt, made by
// scripts/make_distribution_references.py), read by the tests and the
// benchmark.
#pragma once

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace kelvaro::distribution {

struct DistributionReference {
  double x, df, lambda, lower, upper, log_lower, log_upper;
};

// Every line but the comments, each field read with strtod, which takes
// subnormal values where a stream may refuse them.
inline std::vector<DistributionReference> read_distribution_references(
    const char* path) {
  std::ifstream file(path);
  std::vector<DistributionReference> references;
  for (std::string line; std::getline(file, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    double value[7];
    for (double& v : value) {
      std::string text;
      fields >> text;
      v = std::strtod(text.c_str(), nullptr);
    }
    references.push_back(
        {value[0], value[1], value[2], value[3], value[4], value[5], value[6]});
  }
  return references;
}

}  // namespace kelvaro::distribution
