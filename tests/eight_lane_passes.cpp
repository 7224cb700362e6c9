// Compiled for AVX: GCC's generic 64-byte vectors become pairs of AVX
// operations, the eight-lane exponential among them.
#include "eight_lane_passes.h"

#include <cstring>

#include "vector_passes.h"

namespace kelvaro::testing {
namespace {

// A GCC vector of eight doubles; operators act lane by lane, and comparisons give integer lanes of
// all ones where true and zero where false.
typedef double Eight __attribute__((vector_size(64)));

// The eight-lane operations PassesOn is instantiated with; its table is what eight_lane_passes
// returns.
struct EightLanes {
  using Vector = Eight;
  static constexpr int width = 8;
  // Adding a to the zero vector puts a in every lane.
  static Vector broadcast(double a) { return Vector{} + a; }
  // memcpy reads eight doubles from p with no 64-byte alignment required.
  static Vector load(const double* p) {
    Vector a;
    std::memcpy(&a, p, sizeof a);
    return a;
  }
  static void store(double* p, Vector a) { std::memcpy(p, &a, sizeof a); }
  // Lane j of the result is lane 7 - j of a.
  static Vector reverse(Vector a) {
    return __builtin_shufflevector(a, a, 7, 6, 5, 4, 3, 2, 1, 0);
  }
  template <class Comparison>
  static unsigned mask(Comparison lanes) {
    // Bit j is set where lane j compared true: lanes 0 and 2 true give 0b101, which is 5.
    unsigned bits = 0;
    for (int j = 0; j < width; ++j) {
      bits |= static_cast<unsigned>(lanes[j] != 0) << j;
    }
    return bits;
  }
  static unsigned greater(Vector a, Vector b) { return mask(a > b); }
  static unsigned greater_equal(Vector a, Vector b) { return mask(a >= b); }
};

}  // namespace

const VectorPasses& eight_lane_passes() { return PassesOn<EightLanes>::table; }

}  // namespace kelvaro::testing
