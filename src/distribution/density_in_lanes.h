// The density's array form several elements at a time: the elements
// Hankel's expansion, the power series or Debye's expansions serve go
// through them in lanes, the others one at a time, and every element gets
// the bits of ncx2_density.
//
// Internal linkage, as in lanes.h: each instruction set's file
// (density_lanes_*.cpp) instantiates it for its own width.
#pragma once

#include <cstddef>

#include "debye_expansion_lanes.h"
#include "density_parts.h"
#include "elementary.h"
#include "hankel_expansion_lanes.h"
#include "ncx2_density.h"
#include "operand.h"
#include "power_series_lanes.h"
#include "uniform_expansion_lanes.h"

namespace kelvaro::distribution {
namespace {

// The lanes' inputs, with the -0 of each made 0, as the host's
// comparisons have it.
template <int width>
struct LaneInputs {
  Doubles<width> x, df, delta;
};

template <int width>
LaneInputs<width> load_lanes(Operand x, Operand df, Operand delta,
                             std::size_t first) {
  LaneInputs<width> in;
  for (int lane = 0; lane < width; ++lane) {
    const std::size_t at = first + lane;
    in.x[lane] = x.values[at * x.step] + 0.0;
    in.df[lane] = df.values[at * df.step] + 0.0;
    in.delta[lane] = delta.values[at * delta.step] + 0.0;
  }
  return in;
}

// A point each method serves quickly, for the lanes it does not take.
struct StandIn {
  double x, df, delta;
};
constexpr StandIn kHankelStandIn{1000.0, 3.0, 1000.0};
constexpr StandIn kSeriesStandIn{1.0, 3.0, 1.0};
constexpr StandIn kDebyeStandIn{1000.0, 100.0, 1000.0};
constexpr StandIn kUniformStandIn{1000.0, 1000.0, 1000.0};

// The inputs where the mask holds, the stand-in elsewhere, so that the
// other lanes compute nothing out of range and cost no extra steps.
template <int width, class Mask>
LaneInputs<width> served_or_stand_in(const LaneInputs<width>& in, Mask mask,
                                     StandIn stand_in) {
  using Lane = Doubles<width>;
  return {where(mask, in.x, splat<Lane>(stand_in.x)),
          where(mask, in.df, splat<Lane>(stand_in.df)),
          where(mask, in.delta, splat<Lane>(stand_in.delta))};
}

// ln Gamma(df/2) for the power series, formed once for a run of elements
// with the same df (a scalar df is one run).
class HalfLogGamma {
 public:
  DoubleDouble of(double df) {
    if (!(df == df_)) {
      df_ = df;
      value_ = log_gamma_of_half(df);
    }
    return value_;
  }

 private:
  double df_ = -1.0;
  DoubleDouble value_{};
};

// Each element goes where ncx2_density sends it: Hankel's expansion, the
// power series, Debye's expansion in its direct form or its uniform one,
// or (special values, the mixture) one at a time.
template <int width>
void densities_in_lanes(Operand x, Operand df, Operand delta, std::size_t count,
                        Scale scale, double* out) {
  using Lane = Doubles<width>;
  const bool log_scale = scale == Scale::log_density;
  HalfLogGamma half_log_gamma;
  std::size_t i = 0;
  for (; i + width <= count; i += width) {
    const LaneInputs<width> in = load_lanes<width>(x, df, delta, i);
    const auto hankel = hankel_expansion_serves<width>(in.x, in.df, in.delta);
    const auto series =
        power_series_serves<width>(in.x, in.df, in.delta) & ~hankel;
    const auto debye =
        direct_debye_serves<width>(in.x, in.df, in.delta) & ~hankel & ~series;
    auto uniform = hankel != hankel;
    LaneDD<width> log_gamma{};
    for (int lane = 0; lane < width; ++lane) {
      if (hankel[lane] || debye[lane]) continue;
      if (series[lane]) {
        const DoubleDouble value = half_log_gamma.of(in.df[lane]);
        log_gamma.hi[lane] = value.hi;
        log_gamma.lo[lane] = value.lo;
      } else if (uniform_expansion_takes(in.x[lane], in.df[lane],
                                         in.delta[lane])) {
        uniform[lane] = -1;
      } else {
        out[i + lane] =
            density_of(in.x[lane], in.df[lane], in.delta[lane], scale);
      }
    }
    Lane result{};
    if (any_lane(hankel)) {
      const LaneInputs<width> h =
          served_or_stand_in(in, hankel, kHankelStandIn);
      result = hankel_density<width>(h.x, h.df, h.delta, log_scale);
    }
    if (any_lane(series)) {
      const LaneInputs<width> p =
          served_or_stand_in(in, series, kSeriesStandIn);
      result = where(
          series,
          power_series_density<width>(p.x, p.df, p.delta, log_gamma, log_scale),
          result);
    }
    if (any_lane(debye)) {
      const LaneInputs<width> d = served_or_stand_in(in, debye, kDebyeStandIn);
      result = where(debye,
                     direct_debye_density<width>(d.x, d.df, d.delta, log_scale),
                     result);
    }
    if (any_lane(uniform)) {
      const LaneInputs<width> u =
          served_or_stand_in(in, uniform, kUniformStandIn);
      const LaneDD<width> log_f =
          log_uniform_density_lanes<width>(u.x, u.df, u.delta);
      result =
          where(uniform,
                log_scale ? log_f.hi
                          : exponential_of_sum_lanes<width>(log_f.hi, log_f.lo),
                result);
    }
    for (int lane = 0; lane < width; ++lane) {
      if (hankel[lane] || series[lane] || debye[lane] || uniform[lane]) {
        out[i + lane] = result[lane];
      }
    }
  }
  densities_one_at_a_time(x, df, delta, i, count, scale, out);
}

}  // namespace
}  // namespace kelvaro::distribution
