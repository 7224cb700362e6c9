/*
 * Routes a series evaluation to one of two walk builders and, where the build has it, one of two
 * arithmetics. Every entry point ends in evaluate_series_in with a callable that, given the
 * log_norm table, max_sum, tol and two_tol, builds the walk: term_by_term builds a SeriesWalk that
 * adds one term at a time, and on_vectors builds a VectorWalk over one set of vector passes. The
 * double entry points narrow step by step, filling in the fastest term path and then the default
 * table geometry.
 */
#include "series_variants.h"

#include "double_arithmetic.h"
#include "series_driver.h"
#include "series_walk.h"
#include "vector_walk.h"
#if KELVARO_HAS_EXTENDED
#include "extended_arithmetic.h"
#endif

namespace kelvaro {
namespace {

// Takes the same four arguments as the lambda that on_vectors returns, so evaluate_series_in can
// be handed either kind of walk builder.
template <class Arithmetic>
SeriesWalk<Arithmetic> term_by_term(LogNormTable<Arithmetic>& table,
                                    std::int32_t max_sum, double tol,
                                    double two_tol) {
  return {table, max_sum, tol, two_tol};
}

auto on_vectors(const VectorPasses& passes) {
  // The passes are captured by reference, so the VectorPasses given must outlive the returned
  // callable.
  return [&passes](LogNormTable<DoubleArithmetic>& table, std::int32_t max_sum,
                   double tol, double two_tol) {
    return VectorWalk(table, passes, max_sum, tol, two_tol);
  };
}

}  // namespace

SeriesStatus evaluate_series_double(const double* x, const double* lambda,
                                    double df, double* density,
                                    std::int32_t MAX_SUM,
                                    std::int32_t sample_count, double tol,
                                    double log_norm0) {
  // The path is chosen again on every call, since fastest_term_path asks the processor each time.
  return evaluate_series_double_on(fastest_term_path(), x, lambda, df, density,
                                   MAX_SUM, sample_count, tol, log_norm0);
}

SeriesStatus evaluate_series_double_on(TermPath path, const double* x,
                                       const double* lambda, double df,
                                       double* density, std::int32_t MAX_SUM,
                                       std::int32_t sample_count, double tol,
                                       double log_norm0) {
  return evaluate_series_double_windowed(path, default_table_geometry, x,
                                         lambda, df, density, MAX_SUM,
                                         sample_count, tol, log_norm0);
}

SeriesStatus evaluate_series_double_windowed(
    TermPath path, TableGeometry geometry, const double* x,
    const double* lambda, double df, double* density, std::int32_t MAX_SUM,
    std::int32_t sample_count, double tol, double log_norm0) {
  // A null result means the scalar path, which takes the term-by-term walk in double. The path is
  // not checked here, so the caller must pass one that term_path_available accepts.
  if (const VectorPasses* passes = vector_passes(path)) {
    return evaluate_series_in<DoubleArithmetic>(on_vectors(*passes), geometry,
                                                x, lambda, df, density, MAX_SUM,
                                                sample_count, tol, log_norm0);
  }
  return evaluate_series_in<DoubleArithmetic>(
      term_by_term<DoubleArithmetic>, geometry, x, lambda, df, density, MAX_SUM,
      sample_count, tol, log_norm0);
}

// Needs no TermPath lookup: the passes are used as given, always with the default table geometry.
SeriesStatus evaluate_series_double_with(const VectorPasses& passes,
                                         const double* x, const double* lambda,
                                         double df, double* density,
                                         std::int32_t MAX_SUM,
                                         std::int32_t sample_count, double tol,
                                         double log_norm0) {
  return evaluate_series_in<DoubleArithmetic>(
      on_vectors(passes), default_table_geometry, x, lambda, df, density,
      MAX_SUM, sample_count, tol, log_norm0);
}

#if KELVARO_HAS_EXTENDED
SeriesStatus evaluate_series_extended(const double* x, const double* lambda,
                                      double df, double* density,
                                      std::int32_t MAX_SUM,
                                      std::int32_t sample_count, double tol,
                                      double log_norm0) {
  return evaluate_series_extended_windowed(default_table_geometry, x, lambda,
                                           df, density, MAX_SUM, sample_count,
                                           tol, log_norm0);
}

SeriesStatus evaluate_series_extended_windowed(
    TableGeometry geometry, const double* x, const double* lambda, double df,
    double* density, std::int32_t MAX_SUM, std::int32_t sample_count,
    double tol, double log_norm0) {
  // The extended arithmetic has no vector passes, so this always walks term by term, whatever the
  // processor could run.
  return evaluate_series_in<ExtendedArithmetic>(
      term_by_term<ExtendedArithmetic>, geometry, x, lambda, df, density,
      MAX_SUM, sample_count, tol, log_norm0);
}
#endif

}  // namespace kelvaro
