// The miscellaneous file (50-byte records; REC# r is record r + 1): marriages, places,
// comments and information records share one numbering. Every record but a free one begins
// with the same prefix: its type (RTYPE), its own REC# (RNO) and its owner (SRTYPE, SRNO).
// MiscRecord is any record of the file; the kinds below add their own fields.
#pragma once

#include <array>

#include "common/database/record_layout.h"
#include "common/database/record_types.h"

namespace tav::db {

inline constexpr int kMiscLength = 50;

struct MiscPrefixLayout {
  static constexpr Field RTYPE = byte_field("RTYPE", 0);
  static constexpr Field RNO = int_field("RNO", 1);
  static constexpr Field SRTYPE = byte_field("SRTYPE", 3);
  static constexpr Field SRNO = int_field("SRNO", 4);
  static constexpr std::array kFields = {RTYPE, RNO, SRTYPE, SRNO};
};
static_assert(fields_fit(MiscPrefixLayout::kFields, kMiscLength));

class MiscRecord : public Record<kMiscLength> {
  using L = MiscPrefixLayout;

 public:
  using Record::Record;

  int RTYPE() const { return get(L::RTYPE); }
  void set_RTYPE(int v) { set(L::RTYPE, v); }
  int RNO() const { return get(L::RNO); }
  void set_RNO(int v) { set(L::RNO, v); }
  int SRTYPE() const { return get(L::SRTYPE); }
  void set_SRTYPE(int v) { set(L::SRTYPE, v); }
  int SRNO() const { return get(L::SRNO); }
  void set_SRNO(int v) { set(L::SRNO, v); }
  void set_prefix(int rtype, int rno, int srtype, int srno) {
    set_RTYPE(rtype);
    set_RNO(rno);
    set_SRTYPE(srtype);
    set_SRNO(srno);
  }
};

// Marriage record (RTYPE 3; "spouse record" in messages). Spouse #1 is the husband, spouse
// #2 the wife; spouse #1's ID doubles as SRNO. The record lies on both partners' chains.
struct MarriageLayout {
  static constexpr Field RTYPE = MiscPrefixLayout::RTYPE;
  static constexpr Field RNO = MiscPrefixLayout::RNO;
  static constexpr Field SRTYPE = MiscPrefixLayout::SRTYPE;
  static constexpr Field spouse1 = int_field("spouse #1 ID", 4);
  static constexpr Field spouse1_next = int_field("spouse #1 next", 6);
  static constexpr Field first_address = int_field("first address", 8);
  static constexpr Field first_comment = int_field("first comment", 10);
  static constexpr Field marriage_year = int_field("marriage year", 12);
  static constexpr Field marriage_mmdd = int_field("marriage month/day", 14);
  static constexpr Field end_year = int_field("end year", 16);
  static constexpr Field end_mmdd = int_field("end month/day", 18);
  static constexpr Field place_record = int_field("place record", 20);
  static constexpr Field spouse2 = int_field("spouse #2 ID", 22);
  static constexpr Field spouse2_next = int_field("spouse #2 next", 24);
  static constexpr Field relationship = text_field("relationship", 26, 12);
  static constexpr Field end_reason = text_field("end reason", 38, 12);
  static constexpr std::array kFields = {RTYPE,         RNO,           SRTYPE,        spouse1,
                                         spouse1_next,  first_address, first_comment, marriage_year,
                                         marriage_mmdd, end_year,      end_mmdd,      place_record,
                                         spouse2,       spouse2_next,  relationship,  end_reason};
};
static_assert(fields_fit(MarriageLayout::kFields, kMiscLength));

class MarriageRecord : public MiscRecord {
  using L = MarriageLayout;

 public:
  using MiscRecord::MiscRecord;

  int spouse1() const { return get(L::spouse1); }
  void set_spouse1(int id) { set(L::spouse1, id); }
  int spouse1_next() const { return get(L::spouse1_next); }
  void set_spouse1_next(int r) { set(L::spouse1_next, r); }
  int first_address() const { return get(L::first_address); }
  void set_first_address(int r) { set(L::first_address, r); }
  int first_comment() const { return get(L::first_comment); }
  void set_first_comment(int r) { set(L::first_comment, r); }
  int marriage_year() const { return get(L::marriage_year); }
  int marriage_mmdd() const { return get(L::marriage_mmdd); }
  void set_marriage_date(int year, int mmdd) {
    set(L::marriage_year, year);
    set(L::marriage_mmdd, mmdd);
  }
  int end_year() const { return get(L::end_year); }
  int end_mmdd() const { return get(L::end_mmdd); }
  void set_end_date(int year, int mmdd) {
    set(L::end_year, year);
    set(L::end_mmdd, mmdd);
  }
  int place_record() const { return get(L::place_record); }
  void set_place_record(int r) { set(L::place_record, r); }
  int spouse2() const { return get(L::spouse2); }
  void set_spouse2(int id) { set(L::spouse2, id); }
  int spouse2_next() const { return get(L::spouse2_next); }
  void set_spouse2_next(int r) { set(L::spouse2_next, r); }
  std::string_view relationship() const { return text(L::relationship); }
  void set_relationship(std::string_view s) { set_text(L::relationship, s); }
  std::string_view end_reason() const { return text(L::end_reason); }
  void set_end_reason(std::string_view s) { set_text(L::end_reason, s); }

  // An end reason whose first 8 characters are "Divorced" in one of its three spellings.
  bool is_divorce() const {
    const std::string_view r = end_reason().substr(0, 8);
    return r == "Divorced" || r == "DIVORCED" || r == "divorced";
  }
  // The other partner of `id` (spouse #2 when spouse #1 is id, else spouse #1).
  int spouse_of(int id) const { return spouse1() == id ? spouse2() : spouse1(); }
  // The next marriage on `id`'s chain, or -1 when `id` is neither partner (a broken chain).
  int next_for(int id) const {
    if (spouse1() == id) return spouse1_next();
    if (spouse2() == id) return spouse2_next();
    return -1;
  }
};

inline constexpr std::string_view kMarriedText = "Married";
inline constexpr std::string_view kParentRecText = "Parent REC";

// Place record (RTYPE 4): owned by a person (birth, death place) or by a marriage
// (marriage, divorce place); on no chain.
struct PlaceLayout {
  static constexpr Field first_place = text_field("first place", 6, 22);
  static constexpr Field second_place = text_field("second place", 28, 22);
  static constexpr std::array kFields = {
      MiscPrefixLayout::RTYPE, MiscPrefixLayout::RNO, MiscPrefixLayout::SRTYPE,
      MiscPrefixLayout::SRNO,  first_place,           second_place};
};
static_assert(fields_fit(PlaceLayout::kFields, kMiscLength));

class PlaceRecord : public MiscRecord {
  using L = PlaceLayout;

 public:
  using MiscRecord::MiscRecord;

  // Birth place of a person, marriage place of a marriage (22 characters).
  std::string_view first_place() const { return text(L::first_place); }
  void set_first_place(std::string_view s) { set_text(L::first_place, s); }
  // Death place of a person, divorce place of a marriage.
  std::string_view second_place() const { return text(L::second_place); }
  void set_second_place(std::string_view s) { set_text(L::second_place, s); }
};

// Comment record (RTYPE 5): one link of a comment chain. Only the first record's count is
// read (the number of records of the chain).
struct CommentLayout {
  static constexpr Field next = int_field("next comment", 6);
  static constexpr Field back = int_field("backward pointer", 8);
  static constexpr Field count = int_field("comment count", 10);
  static constexpr Field comment_text = text_field("comment text", 12, 38);
  static constexpr std::array kFields = {MiscPrefixLayout::RTYPE,
                                         MiscPrefixLayout::RNO,
                                         MiscPrefixLayout::SRTYPE,
                                         MiscPrefixLayout::SRNO,
                                         next,
                                         back,
                                         count,
                                         comment_text};
};
static_assert(fields_fit(CommentLayout::kFields, kMiscLength));

inline constexpr int kCommentTextWidth = 38;

class CommentRecord : public MiscRecord {
  using L = CommentLayout;

 public:
  using MiscRecord::MiscRecord;

  int next() const { return get(L::next); }
  void set_next(int r) { set(L::next, r); }
  int back() const { return get(L::back); }
  void set_back(int r) { set(L::back, r); }
  int count() const { return get(L::count); }
  void set_count(int n) { set(L::count, n); }
  std::string_view comment_text() const { return text(L::comment_text); }
  void set_comment_text(std::string_view s) { set_text(L::comment_text, s); }
};

// Information record (RTYPE 7 ... 11): one link of a person's chain of that type.
struct InfoLayout {
  static constexpr Field next = int_field("next", 6);
  static constexpr Field first_address = int_field("first address", 8);
  static constexpr Field first_comment = int_field("first comment", 10);
  static constexpr Field date1_year = int_field("first date year", 12);
  static constexpr Field date1_mmdd = int_field("first date month/day", 14);
  static constexpr Field date2_year = int_field("second date year", 16);
  static constexpr Field date2_mmdd = int_field("second date month/day", 18);
  static constexpr int kTextOffset = 20;  // type-specific fields, bytes 20-49
  static constexpr std::array kFields = {MiscPrefixLayout::RTYPE,
                                         MiscPrefixLayout::RNO,
                                         MiscPrefixLayout::SRTYPE,
                                         MiscPrefixLayout::SRNO,
                                         next,
                                         first_address,
                                         first_comment,
                                         date1_year,
                                         date1_mmdd,
                                         date2_year,
                                         date2_mmdd};
};
static_assert(fields_fit(InfoLayout::kFields, InfoLayout::kTextOffset));

// The type-specific text fields of types 7 to 10 (type 11 defines none).
struct EducationLayout {
  static constexpr Field level = text_field("level", 20, 8);
  static constexpr Field subject1 = text_field("subject 1", 28, 9);
  static constexpr Field subject2 = text_field("subject 2", 37, 9);
  static constexpr Field degree = text_field("degree", 46, 4);
  static constexpr std::array kFields = {level, subject1, subject2, degree};
};
static_assert(fields_fit(EducationLayout::kFields, kMiscLength));

struct OccupationLayout {
  static constexpr Field occupation = text_field("occupation", 20, 30);
  static constexpr std::array kFields = {occupation};
};
static_assert(fields_fit(OccupationLayout::kFields, kMiscLength));

struct MilitaryLayout {
  static constexpr Field rank = text_field("rank", 20, 22);
  static constexpr Field status = text_field("status", 42, 8);
  static constexpr std::array kFields = {rank, status};
};
static_assert(fields_fit(MilitaryLayout::kFields, kMiscLength));

struct MedicalLayout {
  static constexpr Field diagnosis = text_field("diagnosis", 20, 22);
  static constexpr Field status = text_field("status", 42, 8);
  static constexpr std::array kFields = {diagnosis, status};
};
static_assert(fields_fit(MedicalLayout::kFields, kMiscLength));

class InfoRecord : public MiscRecord {
  using L = InfoLayout;

 public:
  using MiscRecord::MiscRecord;

  int next() const { return get(L::next); }
  void set_next(int r) { set(L::next, r); }
  int first_address() const { return get(L::first_address); }
  void set_first_address(int r) { set(L::first_address, r); }
  int first_comment() const { return get(L::first_comment); }
  void set_first_comment(int r) { set(L::first_comment, r); }
  // "From" date (medical: date of diagnosis) and "to" date (medical: status date).
  int date1_year() const { return get(L::date1_year); }
  int date1_mmdd() const { return get(L::date1_mmdd); }
  void set_date1(int year, int mmdd) {
    set(L::date1_year, year);
    set(L::date1_mmdd, mmdd);
  }
  int date2_year() const { return get(L::date2_year); }
  int date2_mmdd() const { return get(L::date2_mmdd); }
  void set_date2(int year, int mmdd) {
    set(L::date2_year, year);
    set(L::date2_mmdd, mmdd);
  }

  // Education (type 7).
  std::string_view level() const { return text(EducationLayout::level); }
  std::string_view subject1() const { return text(EducationLayout::subject1); }
  std::string_view subject2() const { return text(EducationLayout::subject2); }
  std::string_view degree() const { return text(EducationLayout::degree); }
  // Occupation (type 8).
  std::string_view occupation() const { return text(OccupationLayout::occupation); }
  // Military (type 9).
  std::string_view rank() const { return text(MilitaryLayout::rank); }
  std::string_view military_status() const { return text(MilitaryLayout::status); }
  // Medical (type 10).
  std::string_view diagnosis() const { return text(MedicalLayout::diagnosis); }
  std::string_view medical_status() const { return text(MedicalLayout::status); }
  // Writes a type-specific text field of any of the tables above.
  void set_field(const Field& f, std::string_view s) { set_text(f, s); }
};

}  // namespace tav::db
