// What every call of a module's gateway through the stand-in host must
// keep, whatever its inputs: the fuzzers of both gateways make their call
// here and check only what their module returns.
#pragma once

#include <cstdlib>
#include <cstring>
#include <vector>

#include "call_module.h"
#include "fuzz_checks.h"

namespace kelvaro::fuzzing {

inline bool same_bits(const std::vector<double>& a,
                      const std::vector<double>& b) {
  return a.size() == b.size() &&
         (a.empty() ||
          std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0);
}

inline bool same_contents(const standin::ArrayContents& a,
                          const standin::ArrayContents& b) {
  return a.array_class == b.array_class && a.rows == b.rows &&
         a.cols == b.cols && a.more_dimensions == b.more_dimensions &&
         a.sparse == b.sparse && same_bits(a.real, b.real) &&
         same_bits(a.imag, b.imag);
}

// Calls the entry point with arrays of the given contents. The call never
// writes past its output slots and leaves every input as it was; a
// refusal carries a kelvaro: identifier and no outputs.
inline standin::CallResult call_gateway(
    standin::EntryPoint entry_point, int nlhs,
    const std::vector<standin::ArrayContents>& given) {
  std::vector<standin::Array> arrays;
  std::vector<const mxArray*> inputs;
  for (const standin::ArrayContents& contents : given) {
    arrays.push_back(standin::make_array(contents));
    inputs.push_back(arrays.back().get());
  }
  standin::CallResult result = standin::call_module(entry_point, nlhs, inputs);
  require(!result.wrote_past_slots);
  for (std::size_t i = 0; i < arrays.size(); ++i) {
    require(same_contents(standin::contents_of(arrays[i].get()), given[i]));
  }
  if (result.error) {
    require(result.error->identifier().rfind("kelvaro:", 0) == 0);
    for (const auto& output : result.outputs) require(output == nullptr);
  }
  return result;
}

}  // namespace kelvaro::fuzzing
