// The reference table of mpmath densities
// (tests/data/ncx2_density_references.txt, made by
// scripts/make_density_references.py), read by the tests and the benchmark.
#pragma once

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace kelvaro::distribution {

struct DensityReference {
  double x, df, lambda, density, log_density;
};

// Every line but the comments, each field read with strtod, which takes
// subnormal values where a stream may refuse them.
inline std::vector<DensityReference> read_density_references(const char* path) {
  std::ifstream file(path);
  std::vector<DensityReference> references;
  for (std::string line; std::getline(file, line);) {
    if (line.empty() || line[0] == '#') continue;
    std::istringstream fields(line);
    std::string text[5];
    for (std::string& field : text) fields >> field;
    const auto value = [&](int i) {
      return std::strtod(text[i].c_str(), nullptr);
    };
    references.push_back({value(0), value(1), value(2), value(3), value(4)});
  }
  return references;
}

}  // namespace kelvaro::distribution
