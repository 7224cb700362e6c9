// The per-call table log_norm[0..MAX_SUM]: entry 0 is log_norm0, entry j is
// entry j-1 plus ln((j - c) * j) with c = (df - 2) * (-0.5), each entry
// rounded to double and the next built on the stored value.
//
// A call's memory must not grow with MAX_SUM or with the indices walked, so
// the table is never held whole. It keeps
//   - a window of consecutive entries, first to end - 1, at most
//     window_entries of them (2 MiB), where the walks read, and
//   - a checkpoint every block_entries entries (entry m * block_entries),
//     at most 1 MiB of them for MAX_SUM = 2^31 - 1,
// in one allocation per call. Entries are made in order only as far as the
// walks reach, each on the entry before it, and every entry that passes a
// multiple of block_entries is kept as a checkpoint. An entry needed again
// after the window has moved on is made again from the checkpoint below it
// by the same operations, so it is the same double as the first time: the
// values do not depend on the window at all. Moving the window costs at
// most window_entries logarithms; reaching index k for the first time costs
// k of them, as building the whole table would.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "table_geometry.h"

namespace kelvaro {

template <class Arithmetic>
class LogNormTable {
 public:
  using Wide = typename Arithmetic::Wide;

  explicit LogNormTable(TableGeometry geometry) : geometry_(geometry) {}

  // Fails (returns false, allocates nothing) when the few MiB cannot be had.
  bool allocate(std::int32_t max_sum) {
    capacity_ = std::min<std::int64_t>(std::int64_t{max_sum} + 1,
                                       geometry_.window_entries);
    const std::int64_t checkpoints = max_sum / geometry_.block_entries + 1;
    storage_.reset(static_cast<double*>(std::malloc(
        static_cast<std::size_t>(capacity_ + checkpoints) * sizeof(double))));
    checkpoints_ = storage_.get() + capacity_;
    return storage_ != nullptr;
  }

  void start(double log_norm0, double df) {
    offset_ = Arithmetic::log_norm_offset(df);
    checkpoints_[0] = log_norm0;
    checkpoints_known_ = 1;
    storage_[0] = log_norm0;
    first_ = 0;
    end_ = 1;
  }

  // Reads entries through its own copy of the window's place, which a walk
  // keeps in registers where the table's fields would be read again on
  // every term; the copy is renewed only when the window moves.
  class Reader {
   public:
    explicit Reader(LogNormTable& table) : table_(table) { renew(); }

    double operator[](std::int64_t k) {
      if (k < first_ || k >= end_) {
        table_.hold(k, k);
        renew();
      }
      return window_[k - first_];
    }

   private:
    void renew() {
      window_ = table_.window();
      first_ = table_.first();
      end_ = table_.end();
    }

    LogNormTable& table_;
    const double* window_;
    std::int64_t first_;
    std::int64_t end_;
  };

  double log_norm0() const { return checkpoints_[0]; }
  Wide offset() const { return offset_; }

  // Entry first() is at window()[0]; entries below end() are there.
  const double* window() const { return storage_.get(); }
  std::int64_t first() const { return first_; }
  std::int64_t end() const { return end_; }

  // Makes entries lo to hi (0 <= lo <= hi <= MAX_SUM, at most a block of
  // them) readable in the window, moving it where it must.
  void hold(std::int64_t lo, std::int64_t hi) {
    if (lo >= first_ && hi < end_) return;
    const std::int64_t block = geometry_.block_entries;
    if (lo >= first_ && hi < first_ + capacity_) {
      // The window grows forward in place, as the whole table would.
    } else if (lo >= first_) {
      // Forward: the window starts at the block of lo, keeping what it
      // already holds from there on.
      const std::int64_t new_first = lo / block * block;
      if (new_first < end_) {
        std::memmove(
            storage_.get(), storage_.get() + (new_first - first_),
            static_cast<std::size_t>(end_ - new_first) * sizeof(double));
      } else {
        end_ = new_first;
      }
      first_ = new_first;
    } else {
      // Backward (a downward pass, or a sample below the last): as much of
      // the window as fits below hi, starting on a block.
      const std::int64_t lowest = hi + 1 - capacity_;
      first_ = lowest <= 0 ? 0 : (lowest + block - 1) / block * block;
      end_ = first_;
    }
    make_entries(end_, hi);
    end_ = hi + 1;
  }

 private:
  // Entries a to hi into the window (first_ <= a), each built on the entry
  // before it: the window's entry a - 1 where it holds it, otherwise the
  // nearest checkpoint at or below a (the last one made, when the walks
  // have not yet reached a's block). Checkpoints passed for the first time
  // are kept.
  void make_entries(std::int64_t a, std::int64_t hi) {
    const std::int64_t block = geometry_.block_entries;
    double* const window = storage_.get();
    std::int64_t j;
    double value;
    if (a - 1 >= first_) {
      j = a - 1;
      value = window[j - first_];
    } else {
      j = std::min(a / block, checkpoints_known_ - 1) * block;
      value = checkpoints_[j / block];
      if (j == a) window[j - first_] = value;
    }
    while (j < hi) {
      ++j;
      value = Arithmetic::next_log_norm(value, j, offset_);
      if (j % block == 0 && j / block == checkpoints_known_) {
        checkpoints_[checkpoints_known_++] = value;
      }
      if (j >= a) window[j - first_] = value;
    }
  }

  struct Free {
    void operator()(double* p) const { std::free(p); }
  };
  TableGeometry geometry_;
  std::int64_t capacity_ = 0;
  std::unique_ptr<double[], Free> storage_;
  double* checkpoints_ = nullptr;
  std::int64_t checkpoints_known_ = 0;
  std::int64_t first_ = 0;
  std::int64_t end_ = 0;
  Wide offset_{};
};

}  // namespace kelvaro
