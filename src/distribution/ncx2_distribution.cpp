#include "ncx2_distribution.h"

#include <cmath>
#include <limits>
#include <optional>

#include "ascending_lower_tail.h"
#include "central_fit.h"
#include "constants.h"
#include "elementwise.h"
#include "exponential.h"
#include "exponential_minus_one.h"
#include "gamma_tails.h"
#include "hankel_tails.h"
#include "log_double_double.h"
#include "log_probabilities.h"
#include "logarithm.h"
#include "mixture_tails.h"
#include "precision_scope.h"
#include "sampled_mixture.h"

namespace kelvaro::distribution {
namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

constexpr Scaled kZero{0.0, 0};
constexpr Scaled kOne{1.0, 0};

constexpr double kComplementedDeviate = 0.25;
constexpr double kLargestComplemented = 0.6;

Scaled of_tail(Tail tail, Scaled lower, Scaled upper) {
  return tail == Tail::lower ? lower : upper;
}

// F or Q where neither is summed: ncx2cdf's special values.
std::optional<Scaled> boundary_tail(double x, double df, double delta,
                                    Tail tail) {
  if (std::isnan(x) || std::isnan(df) || std::isnan(delta)) {
    return Scaled{kNaN, 0};
  }
  if (df < 0.0 || delta < 0.0 || df == kInfinity) return Scaled{kNaN, 0};
  if (x < 0.0 || (delta == kInfinity && x < kInfinity)) {
    return of_tail(tail, kZero, kOne);
  }
  if (x == kInfinity || (df == 0.0 && delta == 0.0)) {
    return of_tail(tail, kOne, kZero);
  }
  if (x == 0.0 && df > 0.0) return of_tail(tail, kZero, kOne);
  if (0.5 * df + 0.5 * x + 0.5 * delta > kLargestHalfSum) {
    return Scaled{kNaN, 0};
  }
  return std::nullopt;
}

// density: where given, the density at x where the sum gives it on the
// way (ascending_lower_tail.h).
Scaled summed_tail(double df, double x, double delta, Tail tail,
                   Scaled* density) {
  if (delta == 0.0) {
    return tail == Tail::lower ? central_lower_tail(df, x)
                               : central_upper_tail(df, x);
  }
  if (tail == Tail::lower) {
    if (const std::optional<Scaled> ascending =
            ascending_lower_tail(df, x, delta, density)) {
      return *ascending;
    }
  }
  if (const std::optional<Scaled> sampled =
          sampled_mixture_tail(df, x, delta, tail == Tail::upper)) {
    return *sampled;
  }
  return tail == Tail::lower ? mixture_lower_tail(df, x, delta)
                             : mixture_upper_tail(df, x, delta);
}

// ln(1 - p) for 0 <= p < 1: below 2^-20 as -(p + p^2/2 + p^3/3), whose
// rest is below 2^-60 of it; above, from the exact two-double 1 - p,
// whose logarithm is within 2e-23 absolute, below 2^-45 of the result.
double log_one_minus(double p) {
  if (p < 0x1p-20) return -(p + p * p * (0.5 + p / 3.0));
  return log_double_double(double_double::two_sum(1.0, -p)).hi;
}

// A tail as it is formed: directly, or 1 minus the other tail where that
// is the smaller (or, from the expansion, at most about 0.6), whose
// logarithm is then ln(1 - other) from the other's own digits, so that it
// keeps them down to other = 2^-1074.
struct TailValue {
  Scaled summed;
  bool complement;
};

// Where Hankel's expansion serves, it forms the tail on its side once,
// and the other is 1 minus it. Elsewhere the tail that is presumably the
// smaller, the one beyond the approximate median (Patnaik's fit at z =
// 0), is summed first; only where it proves above 1/2 is the other
// summed too, and each is then 1 minus the smaller. Just above the
// median (below the fit's z = 1/4, F about 0.6), where the lower tail's
// ascending sum serves, F is summed instead of Q, at a third of Q's
// cost, and Q is 1 - F while F is at most 0.6, as 1 minus the expansion
// is: Q's error is then at most 1.5 times F's.
TailValue tail_probability(double x, double df, double delta, Tail tail,
                           Scaled* density = nullptr) {
  if (const std::optional<Scaled> boundary =
          boundary_tail(x, df, delta, tail)) {
    return {*boundary, false};
  }
  if (const std::optional<ExpandedTail> expanded = hankel_tail(df, x, delta)) {
    return {expanded->value, expanded->upper != (tail == Tail::upper)};
  }
  const Tail first =
      x >= patnaik_wilson_hilferty(0.0, df, delta) ? Tail::upper : Tail::lower;
  if (first == Tail::upper && delta > 0.0 &&
      x <= patnaik_wilson_hilferty(kComplementedDeviate, df, delta)) {
    const std::optional<Scaled> lower =
        ascending_lower_tail(df, x, delta, density);
    if (lower && double_of_scaled(*lower) <= kLargestComplemented) {
      return {*lower, tail != Tail::lower};
    }
  }
  const Tail second = first == Tail::lower ? Tail::upper : Tail::lower;
  const Scaled first_value = summed_tail(df, x, delta, first, density);
  if (double_of_scaled(first_value) <= 0.5) {
    return {first_value, first != tail};
  }
  const Scaled second_value = summed_tail(df, x, delta, second, density);
  return {second_value, second != tail};
}

// The point mass e^(-delta/2) of df = 0 at x = 0, and its complement
// -expm1(-delta/2), which keeps its digits for small delta: formed here,
// since ln F = -delta/2 reaches -8.9e307, beyond any binary scale, and
// ln Q for delta below 2^-50 is ln(delta/2) within 2^-51, even where
// delta/2 is below the smallest subnormal.
double point_mass_tail(double delta, Tail tail, Form form) {
  const double half = -0.5 * delta;
  if (tail == Tail::lower) {
    return form == Form::log_probability ? half : exponential(half);
  }
  const double upper = -exponential_minus_one(half);
  if (form == Form::probability) return upper;
  if (delta < 0x1p-50) return logarithm(delta) - ln2.hi;
  return logarithm(upper);
}

double evaluate(double x, double df, double delta, Tail tail, Form form) {
  // -0 is 0, as the host's comparisons have it.
  x += 0.0;
  df += 0.0;
  delta += 0.0;
  if (x == 0.0 && df == 0.0 && delta > 0.0 && delta < kInfinity) {
    return point_mass_tail(delta, tail, form);
  }
  if (form == Form::log_probability) {
    return tail_logarithm(x, df, delta, tail).hi;
  }
  const TailValue p = tail_probability(x, df, delta, tail);
  if (!p.complement) return double_of_scaled(p.summed);
  return 1.0 - double_of_scaled(p.summed);
}

}  // namespace

DoubleDouble tail_logarithm(double x, double df, double delta, Tail tail,
                            double* log_density) {
  Scaled density{kNaN, 0};
  const TailValue p =
      tail_probability(x, df, delta, tail, log_density ? &density : nullptr);
  if (log_density) {
    *log_density = std::isnan(density.mantissa)
                       ? density_logarithm(x, df, delta).hi
                       : log_of_scaled(density).hi;
  }
  if (std::isnan(p.summed.mantissa)) return {kNaN, 0.0};
  if (p.complement) return {log_one_minus(double_of_scaled(p.summed)), 0.0};
  const DoubleDouble log_p = log_of_scaled(p.summed);
  // The two-double logarithm of 1 is 2e-24, not 0: a probability's
  // logarithm is held at or below 0.
  if (log_p.hi > 0.0 || (log_p.hi == 0.0 && log_p.lo > 0.0)) return {0.0, 0.0};
  return log_p;
}

double ncx2_distribution(double x, double df, double delta, Tail tail,
                         Form form) {
  const PrecisionScope precision;
  return evaluate(x, df, delta, tail, form);
}

void ncx2_distributions(Operand x, Operand df, Operand delta, std::size_t count,
                        Tail tail, Form form, double* out) {
  evaluate_elementwise(x, df, delta, count, out,
                       [tail, form](double x_i, double df_i, double delta_i) {
                         return evaluate(x_i, df_i, delta_i, tail, form);
                       });
}

}  // namespace kelvaro::distribution
