// Where kelvaro-run finds the module's entry point: linked into the program,
// or in kelvaro.dll beside the Windows program.
#pragma once

#include <stdexcept>

#include "call_module.h"

namespace kelvaro::cli {

// The module cannot be loaded; what() says which file and why.
class ModuleMissing : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// mexFunction of the module. Throws ModuleMissing when there is none.
standin::EntryPoint module_entry_point();

}  // namespace kelvaro::cli
