// The common frame of every record layout: a field table (name, offset, width, kind) that
// each record kind declares once, a compile-time check that its fields lie inside the record
// and do not overlap, and Record<N>, the owned bytes of one record with typed access by
// field. Views never cast structs over the bytes, so bytes that no field names (reserved or
// unknown) survive a read-change-write cycle untouched.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "common/database/coding.h"

namespace tav::db {

enum class FieldKind { kByte, kInt16, kText, kBytes };  // kBytes: raw, never interpreted

struct Field {
  std::string_view name;
  int offset;
  int width;
  FieldKind kind;
};

constexpr Field byte_field(std::string_view name, int offset) {
  return {name, offset, 1, FieldKind::kByte};
}
constexpr Field int_field(std::string_view name, int offset) {
  return {name, offset, 2, FieldKind::kInt16};
}
constexpr Field text_field(std::string_view name, int offset, int width) {
  return {name, offset, width, FieldKind::kText};
}

// True when the fields, in table order, ascend without overlap and end inside the record.
template <size_t N>
constexpr bool fields_fit(const std::array<Field, N>& fields, int record_length) {
  int end = 0;
  for (const Field& f : fields) {
    if (f.offset < end || f.width < 1) return false;
    if (f.kind == FieldKind::kByte && f.width != 1) return false;
    if (f.kind == FieldKind::kInt16 && f.width != 2) return false;
    end = f.offset + f.width;
  }
  return end <= record_length;
}

// The bytes of one record of `Length` bytes, owned by value.
template <int Length>
class Record {
 public:
  static constexpr int kLength = Length;

  Record() { bytes_.fill(0); }
  explicit Record(std::span<const uint8_t> raw) {
    bytes_.fill(0);
    std::copy_n(raw.begin(), std::min(raw.size(), bytes_.size()), bytes_.begin());
  }

  std::span<uint8_t> bytes() { return bytes_; }
  std::span<const uint8_t> bytes() const { return bytes_; }
  uint8_t byte_at(int offset) const { return bytes_[offset]; }
  void set_byte_at(int offset, uint8_t value) { bytes_[offset] = value; }
  int16_t int_at(int offset) const { return get_i16(bytes_, offset); }
  void set_int_at(int offset, int value) { put_i16(bytes_, offset, value); }

  // By field: a byte or integer value, or the whole text (trailing blanks included).
  int get(const Field& f) const {
    return f.kind == FieldKind::kByte ? bytes_[f.offset] : get_i16(bytes_, f.offset);
  }
  void set(const Field& f, int value) {
    if (f.kind == FieldKind::kByte) {
      bytes_[f.offset] = static_cast<uint8_t>(value);
    } else {
      put_i16(bytes_, f.offset, value);
    }
  }
  std::string_view text(const Field& f) const { return get_text(bytes_, f.offset, f.width); }
  void set_text(const Field& f, std::string_view value) {
    put_text(bytes_, f.offset, f.width, value);
  }

  friend bool operator==(const Record&, const Record&) = default;

 protected:
  std::array<uint8_t, Length> bytes_;
};

}  // namespace tav::db
