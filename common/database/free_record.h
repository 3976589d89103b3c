// A record on the free chain of the address or miscellaneous file: only bytes 6-7 mean
// anything (the REC# of the next free record, 0 = last); the rest is whatever the record
// held before it was freed, and is kept.
#pragma once

#include "common/database/record_layout.h"

namespace tav::db {

struct FreeLayout {
  static constexpr Field next = int_field("next free", 6);
};

inline int free_next(const auto& record) {
  return record.int_at(FreeLayout::next.offset);
}
inline void set_free_next(auto& record, int r) {
  record.set_int_at(FreeLayout::next.offset, r);
}

}  // namespace tav::db
