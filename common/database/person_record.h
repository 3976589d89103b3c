// The person record of the name file (100 bytes; person ID k is record k + 1) with its
// family links: FID/MID point up to the parents, FCH down to the oldest child, and the
// children of one father (one mother) chain oldest first through FSIB (MSIB). The other
// chains of a person start here: MREC (marriages), ADDRREC, COMREC and INFO7 ... INFO11.
//
// A deleted person. IDs are record positions, so deleting a person cannot remove its record:
// the data-entry program unlinks the person from every chain, frees its other records and
// leaves a vacant record in its place: TYPE 1, its own ID, every link, chain head, flag,
// date and time 0, SEX a blank and SURNAME and GIVEN blank. Such a record is sound for the
// pointer validation (nothing points to it, it points nowhere) and holds nothing, so
// is_vacant() tells every whole-database job to pass it by: the reports over all IDs, the
// data validation, the GEDCOM export and the name index (which lists it, keeping one entry
// per ID, after every named person). Changing a vacant record's fields makes it a person
// again.
#pragma once

#include <array>

#include "common/database/record_layout.h"
#include "common/database/record_types.h"

namespace tav::db {

struct PersonLayout {
  static constexpr int kLength = 100;
  static constexpr Field TYPE = byte_field("TYPE", 0);
  static constexpr Field ID = int_field("ID", 1);
  static constexpr Field FID = int_field("FID", 3);
  static constexpr Field MID = int_field("MID", 5);
  static constexpr Field FCH = int_field("FCH", 7);
  static constexpr Field FSIB = int_field("FSIB", 9);
  static constexpr Field MSIB = int_field("MSIB", 11);
  static constexpr Field PLACEREC = int_field("PLACEREC", 13);
  static constexpr Field MREC = int_field("MREC", 15);
  // Bytes 17-18: reserved, preserved.
  static constexpr Field ADDRREC = int_field("ADDRREC", 19);
  static constexpr Field COMREC = int_field("COMREC", 21);
  static constexpr Field INFO7 = int_field("INFO7", 23);
  static constexpr Field INFO8 = int_field("INFO8", 25);
  static constexpr Field INFO9 = int_field("INFO9", 27);
  static constexpr Field INFO10 = int_field("INFO10", 29);
  static constexpr Field INFO11 = int_field("INFO11", 31);
  static constexpr Field FLAGS = byte_field("FLAGS", 33);
  static constexpr Field NAMEFLAGS = byte_field("NAMEFLAGS", 34);
  // Bytes 35-36: reserved, preserved.
  static constexpr Field SEX = byte_field("SEX", 37);
  static constexpr Field BYEAR = int_field("BYEAR", 38);
  static constexpr Field BMMDD = int_field("BMMDD", 40);
  static constexpr Field BTIME = int_field("BTIME", 42);
  static constexpr Field DYEAR = int_field("DYEAR", 44);
  static constexpr Field DMMDD = int_field("DMMDD", 46);
  static constexpr Field DTIME = int_field("DTIME", 48);
  static constexpr Field SURNAME = text_field("SURNAME", 50, 20);
  static constexpr Field GIVEN = text_field("GIVEN", 70, 30);
  static constexpr std::array kFields = {
      TYPE,    ID,     FID,   MID,   FCH,   FSIB,   MSIB,   PLACEREC, MREC,
      ADDRREC, COMREC, INFO7, INFO8, INFO9, INFO10, INFO11, FLAGS,    NAMEFLAGS,
      SEX,     BYEAR,  BMMDD, BTIME, DYEAR, DMMDD,  DTIME,  SURNAME,  GIVEN};
};
static_assert(fields_fit(PersonLayout::kFields, PersonLayout::kLength));

// FLAGS bits.
namespace person_flags {
inline constexpr int kFatherAdoptive = 1;
inline constexpr int kFatherSecond = 2;
inline constexpr int kMotherAdoptive = 4;
inline constexpr int kMotherSecond = 8;
inline constexpr int kBirthUncertain = 16;
inline constexpr int kBirthConfirmed = 32;
inline constexpr int kDeathUncertain = 64;
inline constexpr int kDeathConfirmed = 128;
}  // namespace person_flags

inline constexpr int kSnusFlag = 128;  // NAMEFLAGS bit 7

// A year of 9999 stands for an event known to have happened on an unknown date.
inline constexpr int kUnknownDateYear = 9999;

class PersonRecord : public Record<PersonLayout::kLength> {
  using L = PersonLayout;

 public:
  using Record::Record;

  int TYPE() const { return get(L::TYPE); }
  void set_TYPE(int v) { set(L::TYPE, v); }
  int ID() const { return get(L::ID); }
  void set_ID(int v) { set(L::ID, v); }
  int FID() const { return get(L::FID); }
  void set_FID(int v) { set(L::FID, v); }
  int MID() const { return get(L::MID); }
  void set_MID(int v) { set(L::MID, v); }
  int FCH() const { return get(L::FCH); }
  void set_FCH(int v) { set(L::FCH, v); }
  int FSIB() const { return get(L::FSIB); }
  void set_FSIB(int v) { set(L::FSIB, v); }
  int MSIB() const { return get(L::MSIB); }
  void set_MSIB(int v) { set(L::MSIB, v); }
  int PLACEREC() const { return get(L::PLACEREC); }
  void set_PLACEREC(int v) { set(L::PLACEREC, v); }
  int MREC() const { return get(L::MREC); }
  void set_MREC(int v) { set(L::MREC, v); }
  int ADDRREC() const { return get(L::ADDRREC); }
  void set_ADDRREC(int v) { set(L::ADDRREC, v); }
  int COMREC() const { return get(L::COMREC); }
  void set_COMREC(int v) { set(L::COMREC, v); }
  // INFO7 ... INFO11 by record type 7 ... 11 (0 for any other type).
  int INFO(int type) const { return is_info_type(type) ? int_at(info_offset(type)) : 0; }
  void set_INFO(int type, int v) {
    if (is_info_type(type)) set_int_at(info_offset(type), v);
  }
  int FLAGS() const { return get(L::FLAGS); }
  void set_FLAGS(int v) { set(L::FLAGS, v); }
  int NAMEFLAGS() const { return get(L::NAMEFLAGS); }
  void set_NAMEFLAGS(int v) { set(L::NAMEFLAGS, v); }
  char SEX() const { return static_cast<char>(get(L::SEX)); }
  void set_SEX(char c) { set(L::SEX, static_cast<uint8_t>(c)); }
  int BYEAR() const { return get(L::BYEAR); }
  void set_BYEAR(int v) { set(L::BYEAR, v); }
  int BMMDD() const { return get(L::BMMDD); }
  void set_BMMDD(int v) { set(L::BMMDD, v); }
  int BTIME() const { return get(L::BTIME); }
  void set_BTIME(int v) { set(L::BTIME, v); }
  int DYEAR() const { return get(L::DYEAR); }
  void set_DYEAR(int v) { set(L::DYEAR, v); }
  int DMMDD() const { return get(L::DMMDD); }
  void set_DMMDD(int v) { set(L::DMMDD, v); }
  int DTIME() const { return get(L::DTIME); }
  void set_DTIME(int v) { set(L::DTIME, v); }
  // The whole 20- and 30-character fields, trailing blanks included; valid while *this is.
  std::string_view SURNAME() const { return text(L::SURNAME); }
  void set_SURNAME(std::string_view s) { set_text(L::SURNAME, s); }
  std::string_view GIVEN() const { return text(L::GIVEN); }
  void set_GIVEN(std::string_view s) { set_text(L::GIVEN, s); }

  // Two-bit parent-link codes (0 plain, 1 adoptive, 2 second marker, 3 both).
  int father_link() const { return FLAGS() & 3; }
  int mother_link() const { return (FLAGS() >> 2) & 3; }
  bool snus() const { return (NAMEFLAGS() & kSnusFlag) != 0; }

  // A record that holds no person (a deleted one, see above): no name, no date, no link.
  bool is_vacant() const {
    if (!is_blank(SURNAME()) || !is_blank(GIVEN())) return false;  // the usual answer, soon
    // Static: a list built at each call is copied onto the stack every time (every
    // whole-database job asks this of every record).
    static constexpr std::array kZeroFields = {
        L::FID,    L::MID,     L::FCH,    L::FSIB,  L::MSIB,  L::PLACEREC,
        L::MREC,   L::ADDRREC, L::COMREC, L::INFO7, L::INFO8, L::INFO9,
        L::INFO10, L::INFO11,  L::BYEAR,  L::BMMDD, L::DYEAR, L::DMMDD};
    for (const Field& f : kZeroFields) {
      if (get(f) != 0) return false;
    }
    return true;
  }
  // Turns the record into the vacant record of person `id`.
  void make_vacant(int id) {
    bytes_.fill(0);
    set_TYPE(kPersonType);
    set_ID(id);
    set_SEX(' ');
    set_SURNAME("");
    set_GIVEN("");
  }

 private:
  static constexpr int info_offset(int type) { return L::INFO7.offset + 2 * (type - 7); }
};

}  // namespace tav::db
