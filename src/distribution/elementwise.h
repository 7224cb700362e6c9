// The loop of every array form of the distribution's functions: one
// precision scope for the whole array, and each element from its three
// operands.
#pragma once

#include <cstddef>

#include "operand.h"
#include "precision_scope.h"

namespace kelvaro::distribution {

// out[i] = evaluate(first[i], df[i], delta[i]) for i < count.
template <class Evaluate>
void evaluate_elementwise(Operand first, Operand df, Operand delta,
                          std::size_t count, double* out, Evaluate evaluate) {
  const PrecisionScope precision;
  for (std::size_t i = 0; i < count; ++i) {
    out[i] = evaluate(first.values[i * first.step], df.values[i * df.step],
                      delta.values[i * delta.step]);
  }
}

}  // namespace kelvaro::distribution
