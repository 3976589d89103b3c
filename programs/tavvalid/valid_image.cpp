/*
 * Builds the zeroed record storage and carries out its tracked writes. Each setter compares first,
 * so a changed flag rises only when a byte differs; bytes written through rec or rec_bytes bypass
 * the flags.
 */
#include "programs/tavvalid/valid_image.h"

#include <algorithm>

namespace tav::tavvalid {

// bytes_ and changed_ are sized from count_, so it must stay declared before them.
RecordSet::RecordSet(int length, int count)
    : length_(length),
      count_(std::max(count, 0)),
      bytes_(size_t(count_ + 1) * size_t(length), 0),
      changed_(size_t(count_ + 1), 0) {}

void RecordSet::store(int n, std::span<const uint8_t> bytes) {
  auto dst = rec(n);
  if (!std::equal(dst.begin(), dst.end(), bytes.begin())) {
    std::copy(bytes.begin(), bytes.begin() + length_, dst.begin());
    changed_[n] = 1;
  }
}

void RecordSet::set16(int n, int off, int16_t v) {
  if (get16(n, off) == v) return;
  auto r = rec(n);
  r[off] = uint8_t(uint16_t(v) & 0xFF);
  r[off + 1] = uint8_t(uint16_t(v) >> 8);
  changed_[n] = 1;
}

void RecordSet::set8(int n, int off, uint8_t v) {
  if (rec(n)[off] == v) return;
  rec(n)[off] = v;
  changed_[n] = 1;
}

bool RecordSet::any_changed() const {
  return std::any_of(changed_.begin(), changed_.end(), [](uint8_t c) { return c != 0; });
}

}  // namespace tav::tavvalid
