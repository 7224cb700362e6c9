/*
 * Asks the compiler's runtime about AVX2 and AVX-512F support after initialising its processor
 * data; builds without KELVARO_SIMD_TERMS answer false.
 */
#include "processor.h"

namespace kelvaro {

bool processor_runs_avx2() {
#if KELVARO_SIMD_TERMS
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx2");
#else
  return false;
#endif
}

bool processor_runs_avx512f() {
#if KELVARO_SIMD_TERMS
  __builtin_cpu_init();
  return __builtin_cpu_supports("avx512f");
#else
  return false;
#endif
}

}  // namespace kelvaro
