// The address file (108-byte records; REC# r is record r + 1): residence records on chains
// owned by a person (ADDRREC), a marriage or an information record (their offset 8).
#pragma once

#include <array>
#include <string>

#include "common/database/record_layout.h"
#include "common/database/record_types.h"

namespace tav::db {

// Maps one 108-byte address record: a table of named fields with byte offsets, and an accessor
// class that reads and writes them in the bytes it inherits from Record. Accessors pass a Field of
// the table to the base class, so an offset is stated in one place only. A record is a link in its
// owner's chain through next, and heads a comment chain of its own.
struct AddressLayout {
  static constexpr int kLength = 108;
  static constexpr Field RTYPE = byte_field("RTYPE", 0);
  static constexpr Field RNO = int_field("RNO", 1);
  static constexpr Field SRTYPE = byte_field("SRTYPE", 3);
  static constexpr Field SRNO = int_field("SRNO", 4);
  // REC# of the owner's next address; DatabaseBuilder writes 0 in the last one.
  static constexpr Field next = int_field("next", 6);
  static constexpr Field first_comment = int_field("first comment", 8);
  static constexpr Field from_year = int_field("from year", 10);
  static constexpr Field from_mmdd = int_field("from month/day", 12);
  static constexpr Field to_year = int_field("to year", 14);
  static constexpr Field to_mmdd = int_field("to month/day", 16);
  static constexpr Field phone_area = int_field("phone area code", 18);
  static constexpr Field phone_exchange = int_field("phone exchange", 20);
  static constexpr Field phone_number = int_field("phone number", 22);
  // The 16-bit numbers end at 22 + 2 = 24, where the text begins; the texts then run without gaps
  // to 103 + 5 = 108.
  static constexpr Field line1 = text_field("address line 1", 24, 30);
  static constexpr Field line2 = text_field("address line 2", 54, 30);
  static constexpr Field city = text_field("city", 84, 15);
  static constexpr Field state = text_field("state", 99, 4);
  static constexpr Field zip = text_field("postal code", 103, 5);
  static constexpr std::array kFields = {
      RTYPE,        RNO,       SRTYPE,  SRNO,    next,       first_comment,
      from_year,    from_mmdd, to_year, to_mmdd, phone_area, phone_exchange,
      phone_number, line1,     line2,   city,    state,      zip};
};
// There is no spare byte, so widening a field shifts those after it and needs a longer record.
static_assert(fields_fit(AddressLayout::kFields, AddressLayout::kLength));

class AddressRecord : public Record<AddressLayout::kLength> {
  using L = AddressLayout;

 public:
  using Record::Record;

  int RTYPE() const { return get(L::RTYPE); }
  void set_RTYPE(int v) { set(L::RTYPE, v); }
  int RNO() const { return get(L::RNO); }
  void set_RNO(int v) { set(L::RNO, v); }
  int SRTYPE() const { return get(L::SRTYPE); }
  void set_SRTYPE(int v) { set(L::SRTYPE, v); }
  // Read together with SRTYPE: a person's ID when the owner is a person, otherwise the owner's
  // REC#.
  int SRNO() const { return get(L::SRNO); }
  void set_SRNO(int v) { set(L::SRNO, v); }
  int next() const { return get(L::next); }
  void set_next(int r) { set(L::next, r); }
  int first_comment() const { return get(L::first_comment); }
  void set_first_comment(int r) { set(L::first_comment, r); }
  int from_year() const { return get(L::from_year); }
  int from_mmdd() const { return get(L::from_mmdd); }
  // Both parts are set together, so an old month/day never stays beside a new year.
  void set_from(int year, int mmdd) {
    set(L::from_year, year);
    set(L::from_mmdd, mmdd);
  }
  int to_year() const { return get(L::to_year); }
  int to_mmdd() const { return get(L::to_mmdd); }
  void set_to(int year, int mmdd) {
    set(L::to_year, year);
    set(L::to_mmdd, mmdd);
  }
  int phone_area() const { return get(L::phone_area); }
  int phone_exchange() const { return get(L::phone_exchange); }
  int phone_number() const { return get(L::phone_number); }
  // Three 16-bit fields, as a ten-digit number would not fit in one.
  void set_phone(int area, int exchange, int number) {
    set(L::phone_area, area);
    set(L::phone_exchange, exchange);
    set(L::phone_number, number);
  }
  // A string_view does not own its characters; copy what must outlast the record.
  std::string_view line1() const { return text(L::line1); }
  void set_line1(std::string_view s) { set_text(L::line1, s); }
  std::string_view line2() const { return text(L::line2); }
  void set_line2(std::string_view s) { set_text(L::line2, s); }
  std::string_view city() const { return text(L::city); }
  void set_city(std::string_view s) { set_text(L::city, s); }
  std::string_view state() const { return text(L::state); }
  void set_state(std::string_view s) { set_text(L::state, s); }
  std::string_view zip() const { return text(L::zip); }
  void set_zip(std::string_view s) { set_text(L::zip, s); }
};

// "aaa-eee-nnnn", the last 3, 3 and 4 digits of each part, zero-padded; "" when that
// reads "000-000-0000" (no telephone).
std::string format_phone(const AddressRecord& a);

}  // namespace tav::db
