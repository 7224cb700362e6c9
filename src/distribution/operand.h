// One input of the distribution's array forms: a step of 1 walks an
// array, a step of 0 repeats one value for every element.
#pragma once

#include <cstddef>

namespace kelvaro::distribution {

struct Operand {
  const double* values;
  std::size_t step;
};

}  // namespace kelvaro::distribution
