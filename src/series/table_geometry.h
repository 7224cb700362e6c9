// How much of the log_norm table a call holds at once (log_norm_table.h).
#pragma once

#include <cstdint>

namespace kelvaro {

// Window and block sizes in entries. The window holds at least two blocks,
// so that a request of up to a block's worth of entries always fits in a
// window that starts on a block; a block holds at least a vector.
struct TableGeometry {
  std::int64_t window_entries;
  std::int64_t block_entries;
};

// A 2 MiB window and a checkpoint every 16384 entries: at most 1 MiB of
// checkpoints, for MAX_SUM = 2^31 - 1.
inline constexpr TableGeometry default_table_geometry{std::int64_t{1} << 18,
                                                      std::int64_t{1} << 14};

}  // namespace kelvaro
