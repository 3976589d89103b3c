// Record 1 of each of the three files: the file letter, COUNT (the highest ID or REC# in
// use), the database stamp that marks files of one database, the update date and, in the
// address and miscellaneous files, the free chain. The layout is the same in the three
// files, padded to each file's record length.
#pragma once

#include <array>
#include <cstdint>

#include "common/database/record_layout.h"

namespace tav::db {

using Stamp = std::array<uint8_t, 6>;

struct HeaderLayout {
  static constexpr Field letter = byte_field("file letter", 0);
  // Bytes 1-2: not interpreted.
  static constexpr Field COUNT = int_field("COUNT", 3);
  static constexpr Field stamp = {"database stamp", 5, 6, FieldKind::kBytes};
  static constexpr Field update_year = int_field("update year", 11);
  static constexpr Field update_mmdd = int_field("update month/day", 13);
  static constexpr Field FREEHEAD = int_field("FREEHEAD", 15);    // address and misc only
  static constexpr Field FREECOUNT = int_field("FREECOUNT", 17);  // address and misc only
  static constexpr std::array kFields = {letter,      COUNT,    stamp,    update_year,
                                         update_mmdd, FREEHEAD, FREECOUNT};
};

inline constexpr char kNameLetter = 'N';
inline constexpr char kAddressLetter = 'A';
inline constexpr char kMiscLetter = 'M';

template <int Length>
class HeaderRecord : public Record<Length> {
  static_assert(fields_fit(HeaderLayout::kFields, Length));
  using L = HeaderLayout;

 public:
  using Record<Length>::Record;

  char letter() const { return static_cast<char>(this->get(L::letter)); }
  void set_letter(char c) { this->set(L::letter, static_cast<uint8_t>(c)); }
  int COUNT() const { return this->get(L::COUNT); }
  void set_COUNT(int v) { this->set(L::COUNT, v); }
  Stamp stamp() const {
    Stamp s{};
    for (int i = 0; i < 6; ++i) s[i] = this->byte_at(L::stamp.offset + i);
    return s;
  }
  void set_stamp(const Stamp& s) {
    for (int i = 0; i < 6; ++i) this->set_byte_at(L::stamp.offset + i, s[i]);
  }
  int update_year() const { return this->get(L::update_year); }
  int update_mmdd() const { return this->get(L::update_mmdd); }
  void set_update(int year, int mmdd) {
    this->set(L::update_year, year);
    this->set(L::update_mmdd, mmdd);
  }
  int FREEHEAD() const { return this->get(L::FREEHEAD); }
  void set_FREEHEAD(int v) { this->set(L::FREEHEAD, v); }
  int FREECOUNT() const { return this->get(L::FREECOUNT); }
  void set_FREECOUNT(int v) { this->set(L::FREECOUNT, v); }
};

using NameHeader = HeaderRecord<100>;
using AddressHeader = HeaderRecord<108>;
using MiscHeader = HeaderRecord<50>;

}  // namespace tav::db
