// Caps on this process's address space, for tests of what a call costs in
// memory and of what happens when the little it needs cannot be had.
#pragma once

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>

namespace kelvaro::testing {

// 1.5 GiB: far below the 16 GiB a whole table for the largest MAX_SUM
// would take, far above what a call needs.
inline constexpr rlim_t kCallAddressSpace = rlim_t{3} << 29;

// The address space this process uses now, in bytes.
inline rlim_t address_space_in_use() {
  std::uint64_t pages = 0;
  std::ifstream("/proc/self/statm") >> pages;
  return static_cast<rlim_t>(pages) *
         static_cast<rlim_t>(sysconf(_SC_PAGESIZE));
}

// Caps this process's address space while alive.
class AddressSpaceCap {
 public:
  explicit AddressSpaceCap(rlim_t bytes) {
    getrlimit(RLIMIT_AS, &saved_);
    rlimit capped = saved_;
    capped.rlim_cur = bytes;
    capped_ = setrlimit(RLIMIT_AS, &capped) == 0;
  }
  ~AddressSpaceCap() { setrlimit(RLIMIT_AS, &saved_); }
  AddressSpaceCap(const AddressSpaceCap&) = delete;
  AddressSpaceCap& operator=(const AddressSpaceCap&) = delete;
  bool capped() const { return capped_; }

 private:
  rlimit saved_{};
  bool capped_ = false;
};

// Whether a cap just above the address space in use stops an allocation of
// 64 MiB. It does not under qemu's user-mode emulation, which takes the
// cap without applying it; tests of a budget that cannot be had skip there.
inline bool address_space_caps_work() {
  const pid_t child = fork();
  if (child == 0) {
    const AddressSpaceCap cap(address_space_in_use() + (rlim_t{1} << 20));
    void* volatile block = std::malloc(std::size_t{64} << 20);
    _exit(cap.capped() && block == nullptr ? 0 : 1);
  }
  int status = 0;
  return child > 0 && waitpid(child, &status, 0) == child &&
         WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

inline constexpr char address_space_caps_ignored[] =
    "an address-space cap has no effect here (qemu's user-mode emulation)";

}  // namespace kelvaro::testing
