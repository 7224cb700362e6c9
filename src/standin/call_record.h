// What the stand-in host keeps about the call in progress.
#pragma once

#include <csetjmp>
#include <memory>
#include <optional>
#include <vector>

#include "array_storage.h"
#include "host_messages.h"

namespace kelvaro::standin {

struct CallRecord {
  std::vector<HostMessage> messages;
  // Arrays the host created for the module; they stay the host's until the
  // call hands them to its caller, and are freed otherwise.
  std::vector<std::unique_ptr<mxArray>> created_arrays;
  // Where the error service stops the call, as a C host does: a long jump
  // back to the caller, past the module's frames without unwinding them.
  // An exception cannot be used, because the 32-bit Windows module's
  // frames carry no unwind tables that this host's unwinder could read.
  std::jmp_buf stop_point;
  bool call_in_progress = false;
  std::optional<HostError> error;
};

CallRecord& current_call();

// A new array of the call in progress, the host's until the call hands it
// to its caller.
mxArray* create_for_call(ArrayContents contents);

}  // namespace kelvaro::standin
