/*
 * Holds the one process-wide call record and creates arrays that the record owns until a call
 * hands them on.
 */
#include "call_record.h"

#include <utility>

namespace kelvaro::standin {

CallRecord& current_call() {
  static CallRecord record;
  return record;
}

mxArray* create_for_call(ArrayContents contents) {
  auto& created = current_call().created_arrays;
  created.push_back(std::make_unique<mxArray>(mxArray{std::move(contents)}));
  return created.back().get();
}

}  // namespace kelvaro::standin
