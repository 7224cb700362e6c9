// The density's array form several elements at a time: the elements the
// uniform expansion serves go through it in lanes, the others one at a
// time, and every element gets the bits of ncx2_density.
//
// Internal linkage, as in lanes.h: each instruction set's file
// (density_lanes_*.cpp) instantiates it for its own width.
#pragma once

#include <cstddef>

#include "density_parts.h"
#include "elementary.h"
#include "ncx2_density.h"
#include "operand.h"
#include "uniform_expansion_lanes.h"

namespace kelvaro::distribution {
namespace {

template <int width>
void densities_in_lanes(Operand x, Operand df, Operand delta, std::size_t count,
                        Scale scale, double* out) {
  using Lane = Doubles<width>;
  // Any served point stands in for the lanes the expansion does not
  // serve, so that they compute nothing out of range.
  constexpr double kStandIn = 1000.0;
  std::size_t i = 0;
  for (; i + width <= count; i += width) {
    Lane x_lanes, df_lanes, delta_lanes;
    bool served[width];
    bool any_served = false;
    for (int lane = 0; lane < width; ++lane) {
      const std::size_t at = i + lane;
      // -0 is 0, as the host's comparisons have it.
      const double x_i = x.values[at * x.step] + 0.0;
      const double df_i = df.values[at * df.step] + 0.0;
      const double delta_i = delta.values[at * delta.step] + 0.0;
      served[lane] = uniform_expansion_takes(x_i, df_i, delta_i);
      any_served = any_served || served[lane];
      if (!served[lane]) out[at] = density_of(x_i, df_i, delta_i, scale);
      x_lanes[lane] = served[lane] ? x_i : kStandIn;
      df_lanes[lane] = served[lane] ? df_i : kStandIn;
      delta_lanes[lane] = served[lane] ? delta_i : kStandIn;
    }
    if (!any_served) continue;
    const LaneDD<width> log_f =
        log_uniform_density_lanes<width>(x_lanes, df_lanes, delta_lanes);
    const Lane result =
        scale == Scale::log_density
            ? log_f.hi
            : exponential_of_sum_lanes<width>(log_f.hi, log_f.lo);
    for (int lane = 0; lane < width; ++lane) {
      if (served[lane]) out[i + lane] = result[lane];
    }
  }
  for (; i < count; ++i) {
    out[i] =
        density_of(x.values[i * x.step] + 0.0, df.values[i * df.step] + 0.0,
                   delta.values[i * delta.step] + 0.0, scale);
  }
}

}  // namespace
}  // namespace kelvaro::distribution
