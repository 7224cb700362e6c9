/*
 * Maps each TermPath to a printable name, to whether this build and processor can run it, and to
 * its vector passes, and picks the widest runnable path. Without KELVARO_SIMD_TERMS, only the
 * scalar path is available and vector_passes returns null for every path.
 */
#include "term_path.h"

#include "processor.h"

namespace kelvaro {

const char* term_path_name(TermPath path) {
  switch (path) {
    case TermPath::scalar:
      return "scalar";
    case TermPath::sse2:
      return "sse2";
    case TermPath::avx2:
      return "avx2";
    case TermPath::avx512:
      return "avx512";
  }
  // Reached only for a value outside the four enumerators, such as one cast from an integer.
  return "?";
}

bool term_path_available(TermPath path) {
#if KELVARO_SIMD_TERMS
  switch (path) {
    case TermPath::scalar:
    case TermPath::sse2:
      return true;
    case TermPath::avx2:
      return processor_runs_avx2();
    case TermPath::avx512:
      return processor_runs_avx512f();
  }
  return false;
#else
  return path == TermPath::scalar;
#endif
}

TermPath fastest_term_path() {
  if (term_path_available(TermPath::avx512)) return TermPath::avx512;
  if (term_path_available(TermPath::avx2)) return TermPath::avx2;
  if (term_path_available(TermPath::sse2)) return TermPath::sse2;
  return TermPath::scalar;
}

const VectorPasses* vector_passes(TermPath path) {
  switch (path) {
#if KELVARO_SIMD_TERMS
    case TermPath::sse2:
      return &sse2_passes();
    case TermPath::avx2:
      return &avx2_passes();
    case TermPath::avx512:
      return &avx512_passes();
#endif
    default:
      return nullptr;
  }
}

}  // namespace kelvaro
