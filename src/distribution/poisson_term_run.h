// The terms t(n) = mu^(b+n) e^-mu / Gamma(b+n+1) for whole n taken one
// after another, up or down: the Poisson weights (b = 0, mu = lambda/2)
// and the gamma densities g(a+n, x/2) (b = a = df/2) of which the
// distribution function is made.
//
// A step multiplies by the ratio of neighbours, mu/(b+n+1) up and
// (b+n)/mu down, formed from the given mean (2 mu) so that a subnormal
// given's rounded half never enters: two roundings, about 1 ulp a step,
// which vary with n and grow as a random walk. Where b + n is not a
// double, its rounding drops the same low part d of b for every n of a
// binade, which would bias every step alike (measured: -0.7 ulp a step,
// 5e-15 after 63 steps at b = 127.015); a correction too small to change
// the ratio's double, so the run keeps the sum of the relative errors,
// +-d/(b+n) a step, and applies it to the mantissa it gives. Every 64
// steps the term is formed afresh from its logarithm (log_poisson_term,
// 1e-16 absolute), so that no term is more than 64 steps from a direct
// value.
//
// Where the mantissa leaves [2^-500, 2^500] it is brought back by a power
// of two, exactly, so that the product of two mantissas never leaves the
// double range.
#pragma once

#include <cstdint>

#include "lanes.h"
#include "poisson_term.h"
#include "scaled.h"

namespace kelvaro::distribution {

// A run between two anchors as plain values, which a loop that steps it
// keeps in registers: its mantissa, n as a double (exact: b + n stays
// below 2^43), the drift and the steps left before the next anchor. A
// step divides the ratio's dividend by its divisor (two runs that step
// together divide in the two lanes of one division) and takes the
// quotient. kTracks: whether the run tracks the bits its shapes drop
// (PoissonTermRun::may_drop_bits); the loops take it at compile time, so
// that runs with whole or half-whole offsets, the Poisson weights and
// most gamma densities, pay nothing for it.
// Whether a run with offset b tracks the bits b + n drops: where b has
// any below 2^-9 (b + n stays below 2^43).
inline bool offset_may_drop_bits(double offset) {
  return double_double::two_sum(offset, 0x1p43).lo != 0.0;
}

class RunStretch {
 public:
  RunStretch(double offset, double given_mean, double mantissa, double index,
             double drift, int steps_left)
      : offset_(offset),
        given_(given_mean),
        mantissa_(mantissa),
        index_(index),
        drift_(drift),
        steps_left_(steps_left) {}

  double up_dividend() const { return given_; }
  double up_divisor() const { return 2.0 * (offset_ + (index_ + 1.0)); }
  double down_dividend() const { return 2.0 * (offset_ + index_); }
  double down_divisor() const { return given_; }

  template <bool kTracks>
  void step(double factor, int direction) {
    mantissa_ *= factor;
    if (kTracks) track_dropped_part(direction);
    index_ += direction;
    --steps_left_;
  }
  // A step with its own division, where no other run steps beside it.
  template <bool kTracks>
  void step_alone(int direction) {
    step<kTracks>(direction > 0 ? up_dividend() / up_divisor()
                                : down_dividend() / down_divisor(),
                  direction);
  }
  template <bool kTracks>
  double mantissa() const {
    if (!kTracks) return mantissa_;
    return mantissa_ + mantissa_ * drift_;
  }
  double index() const { return index_; }
  // Whether the run must anchor or rescale before its next step.
  bool ended() const {
    return steps_left_ == 0 || !within_half_range(mantissa_);
  }

 private:
  friend class PoissonTermRun;

  // The ratio's relative error from the shape b + k it was formed at,
  // k = n + 1 up and n down: the exact ratio is the rounded one times
  // 1 - d/(b + k) up and 1 + d/(b + k) down, d the dropped part (where d
  // is not 0, b + k >= 1). The division is off the loop's chain: only the
  // mantissa the run gives reads the drift.
  void track_dropped_part(int direction) {
    const double k = direction > 0 ? index_ + 1.0 : index_;
    const DoubleDouble shape = double_double::two_sum(offset_, k);
    if (shape.lo == 0.0) return;
    const double relative = shape.lo / shape.hi;
    drift_ += direction > 0 ? -relative : relative;
  }

  double offset_;
  double given_;
  double mantissa_;
  double index_;
  // The relative error the steps since the anchor have gathered, where
  // the run tracks dropped bits.
  double drift_;
  int steps_left_;
};

// Both stretches a step on, their two factors from one two-lane
// division: each lane rounds as the run's own step would.
template <int kStep, bool kTracks>
inline void step_together(RunStretch& first, RunStretch& second) {
  const Doubles<2> dividends =
      kStep > 0 ? Doubles<2>{first.up_dividend(), second.up_dividend()}
                : Doubles<2>{first.down_dividend(), second.down_dividend()};
  const Doubles<2> divisors =
      kStep > 0 ? Doubles<2>{first.up_divisor(), second.up_divisor()}
                : Doubles<2>{first.down_divisor(), second.down_divisor()};
  const Doubles<2> factors = dividends / divisors;
  first.step<kTracks>(factors[0], kStep);
  second.step<kTracks>(factors[1], kStep);
}

class PoissonTermRun {
 public:
  static constexpr int kStepsBetweenAnchors = 64;

  // The run at n; b + n >= -1 (b + n = -1 is the zero term). From a
  // HalfMean, the run takes its logarithm where the caller has formed it.
  PoissonTermRun(double offset, double given_mean, std::int64_t n)
      : PoissonTermRun(offset, HalfMean(given_mean), n) {}
  PoissonTermRun(double offset, const HalfMean& mean, std::int64_t n);

  void step_up() { step(+1); }
  void step_down() { step(-1); }

  // Whether the run tracks the bits its shapes drop
  // (offset_may_drop_bits).
  bool may_drop_bits() const { return may_drop_bits_; }

  // The run from here to its next anchor, and back: resume takes the
  // stretch's steps and anchors or rescales where it ended.
  RunStretch stretch() const {
    return {offset_,        given_,
            term_.mantissa, static_cast<double>(n_),
            drift_,         kStepsBetweenAnchors - steps_since_anchor_};
  }
  void resume(const RunStretch& s);

  std::int64_t index() const { return n_; }
  double mean() const { return mean_.mu(); }
  double mantissa() const {
    const RunStretch s = stretch();
    return may_drop_bits_ ? s.mantissa<true>() : s.mantissa<false>();
  }
  std::int64_t exponent() const { return term_.exponent; }

 private:
  void step(int direction);
  void anchor();
  void rescale();

  double offset_;
  double given_;
  HalfMean mean_;
  std::int64_t n_;
  int steps_since_anchor_ = 0;
  Scaled term_{};
  bool may_drop_bits_;
  double drift_ = 0.0;
};

}  // namespace kelvaro::distribution
