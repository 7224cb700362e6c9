/*
 * Packs one run's samples and options into host arrays, calls the module once for a single output,
 * and turns the host's message channels into the text kelvaro-run writes to standard error.
 */
#include "module_call.h"

#include <utility>

namespace kelvaro::cli {

standin::CallResult call_kelvaro(standin::EntryPoint mex_function,
                                 const Options& options, Samples samples) {
  // Read before the sample vectors are moved into the matrices below.
  const std::size_t count = samples.x.size();
  // Order gives the module's argument positions: x, lambda, df, max_sum, tol, log_norm0.
  const standin::Array inputs[] = {
      standin::make_matrix(count, 1, std::move(samples.x)),
      standin::make_matrix(count, 1, std::move(samples.lambda)),
      standin::make_scalar(options.df),
      standin::make_scalar(options.max_sum),
      standin::make_scalar(options.tol),
      standin::make_scalar(options.log_norm0),
  };
  // The handles borrow from inputs, which stays alive until call_module returns; the 1 asks for
  // one output.
  std::vector<const mxArray*> handles;
  for (const standin::Array& input : inputs) handles.push_back(input.get());
  return standin::call_module(mex_function, 1, std::move(handles));
}

std::string channel_text(const std::vector<standin::HostMessage>& messages) {
  std::string text;
  for (const standin::HostMessage& message : messages) {
    // Warnings get a prefix and their own line; printed text keeps whatever line breaks it has.
    if (message.channel == standin::Channel::warning) {
      text += "Warning: " + message.text + '\n';
    } else {
      text += message.text;
    }
  }
  return text;
}

}  // namespace kelvaro::cli
