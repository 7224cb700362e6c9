// Four lanes. Compiled for AVX2 (no FMA: nothing is fused either way) and
// called only where the processor has it: the exponential's 64-bit integer
// lanes would cost twice as much on AVX alone, where SSE2 serves instead.
#include <immintrin.h>

#include "term_path.h"
#include "vector_passes.h"

namespace kelvaro {
namespace {

struct Avx2Lanes {
  using Vector = __m256d;
  static constexpr int width = 4;
  static Vector broadcast(double a) { return _mm256_set1_pd(a); }
  static Vector load(const double* p) { return _mm256_loadu_pd(p); }
  static void store(double* p, Vector a) { _mm256_storeu_pd(p, a); }
  static Vector reverse(Vector a) {
    const Vector halves_swapped = _mm256_permute2f128_pd(a, a, 1);
    return _mm256_permute_pd(halves_swapped, 0b0101);
  }
  static unsigned greater(Vector a, Vector b) {
    return static_cast<unsigned>(
        _mm256_movemask_pd(_mm256_cmp_pd(a, b, _CMP_GT_OQ)));
  }
  static unsigned greater_equal(Vector a, Vector b) {
    return static_cast<unsigned>(
        _mm256_movemask_pd(_mm256_cmp_pd(a, b, _CMP_GE_OQ)));
  }
};

}  // namespace

const VectorPasses& avx2_passes() { return PassesOn<Avx2Lanes>::table; }

}  // namespace kelvaro
