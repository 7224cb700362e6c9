// The module linked into the program: the gateway and the kernel of this
// build.
#include "mex_api.h"
#include "module_entry.h"

namespace kelvaro::cli {

standin::EntryPoint module_entry_point() { return &mexFunction; }

}  // namespace kelvaro::cli
