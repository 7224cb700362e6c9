// How far the double arithmetic's exponential and logarithm are from the
// true values, in units in the last place of the true value, measured with
// MPFR at 256 bits.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kelvaro::accuracy {

enum class Function { exponential, logarithm };

struct Range {
  std::string name;
  double low;
  double high;
  // Uniform in the value, or in the bits between two positive values (as
  // many arguments in each binade).
  bool by_bits;
};

struct Worst {
  double error_ulps = 0;  // largest |computed - true| / ulp(true)
  double argument = 0;
  std::uint64_t count = 0;
};

// The error at one argument; a true value beyond the double range counts
// as its rounded double (+inf or 0), which the result must equal.
double ulp_error(Function function, double argument);

Worst worst_over(Function function, const Range& range, std::uint64_t count,
                 std::uint64_t seed);
Worst worst_over(Function function, const std::vector<double>& arguments);

// The ranges the kernel uses and the edges: results near overflow, gradual
// underflow and subnormal results of the exponential; tiny arguments,
// subnormals and 1 +- a few ulps for the logarithm.
std::vector<Range> ranges_of(Function function);
std::vector<double> edges_of(Function function);

const char* name_of(Function function);

}  // namespace kelvaro::accuracy
