#include "sampled_mixture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "gamma_tails.h"
#include "joint_root.h"
#include "poisson_term.h"
#include "run_sums.h"

namespace kelvaro::distribution {

// With h(n) = w(n) T(a + n, y), w the Poisson weights and T the central
// tail P (for F) or Q, both analytic in n and h log-concave with a peak
// of width sigma much above 1, Poisson's summation formula gives
//   sum_n h(n) = H sum_j h(c + j H) + 2 sum_{k >= 1} Re e^(..) h^(2 pi k/H)
// for any whole c and H (the sum over n itself being the same formula's
// H = 1 case, within e^(-2 pi^2 sigma^2) of the integral). Near a
// Gaussian of width sigma, |h^(w)| = e^(-sigma^2 w^2/2) of the sum: a
// spacing H <= 0.6 sigma leaves below e^(-2 pi^2/0.36) = 2^-79.
//
// The width: (ln w)'' = -psi'(n + 1), between -1/n and -1/(n + 1), and
// (ln T)'' lies within [-1/(a + n), 0] (an erfc's in the transition,
// with z = (a + n - y)/sqrt(2y), and a gamma density's beyond it), so
// that K(n) = 1/(n + 1) + 1/(a + n + 1) bounds the curvature, which only
// falls with n. From the peak's estimate p (F's peak lies below both mu
// and J, Q's above both; joint_root.h) the samples run outward until the
// rest is negligible, and K is taken at the lowest index they may reach,
// p - 16 sigma(p), which must lie above p/2; sigma(p) = K(p)^-1/2 is
// within a factor sqrt 2 of the true width (the curvature is at least
// about 1/n), and the terms fall below 2^-60 within 9.4 true widths of
// the peak. Where the peak sits far below its estimate, or the terms are
// wider than thought, the samples do not end within those bounds (40 a
// side), and nullopt leaves the sum to the walks. From a spacing of 24
// (a width of about 40) the samples cost about what the walks do, and
// ever less than them as the terms widen; about 30 samples, 10 to 21 us.
namespace {

constexpr double kSmallestSpacing = 24.0;
constexpr int kMostSamples = 40;

double curvature_bound(double a, double n) {
  return 1.0 / (n + 1.0) + 1.0 / (a + n + 1.0);
}

struct Samples {
  ScaledSum sum;
  bool ended = false;
};

// The samples from c outward (step +-1 spacing), while above lowest.
void take_samples(double df, const HalfMean& half_x, const HalfMean& mean,
                  std::int64_t c, std::int64_t spacing, int direction,
                  std::int64_t lowest, bool upper, Samples& samples) {
  const int first = direction > 0 ? 0 : 1;
  Scaled previous{};
  for (int j = first; j < kMostSamples; ++j) {
    const std::int64_t n = c + direction * j * spacing;
    if (n < lowest) return;
    const Scaled weight =
        scaled_from_log(log_poisson_term({static_cast<double>(n), 0.0}, mean));
    const Scaled term =
        product(weight, shifted_shape_tail(df, n, half_x, upper));
    samples.sum.add(term);
    const std::int64_t scale = samples.sum.exponent();
    if (j > first && rest_is_negligible(
                         shifted(previous.mantissa, previous.exponent - scale),
                         shifted(term.mantissa, term.exponent - scale),
                         samples.sum.mantissa())) {
      samples.ended = true;
      return;
    }
    previous = term;
  }
}

}  // namespace

std::optional<Scaled> sampled_mixture_tail(double df, double x, double lambda,
                                           bool upper) {
  const double a = 0.5 * df;
  const double mu = 0.5 * lambda;
  const double joint = joint_root(a, x, lambda);
  const double peak = upper ? std::max(mu, joint) : std::min(mu, joint);
  const double lowest = peak - 16.0 / std::sqrt(curvature_bound(a, peak));
  if (!(lowest > 0.5 * peak)) return std::nullopt;
  const double spacing =
      std::floor(0.6 / std::sqrt(curvature_bound(a, lowest)));
  if (spacing < kSmallestSpacing) return std::nullopt;
  const HalfMean mean(lambda);
  const auto c = static_cast<std::int64_t>(std::nearbyint(peak));
  const auto step = static_cast<std::int64_t>(spacing);
  const auto floor_index = static_cast<std::int64_t>(std::ceil(lowest));
  const HalfMean half_x(x);
  Samples above;
  take_samples(df, half_x, mean, c, step, +1, floor_index, upper, above);
  Samples below;
  take_samples(df, half_x, mean, c, step, -1, floor_index, upper, below);
  if (!above.ended || !below.ended) return std::nullopt;
  ScaledSum total;
  total.add(above.sum.total());
  total.add(below.sum.total());
  const Scaled sum = total.total();
  return Scaled{sum.mantissa * spacing, sum.exponent};
}

}  // namespace kelvaro::distribution
