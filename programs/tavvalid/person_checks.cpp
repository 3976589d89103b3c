// The checks of the person record itself: type, ID, the ranges of its links, the parents'
// sexes, the years and the birth place record. The chains follow in their own files.
#include <array>
#include <string_view>

#include "programs/tavvalid/record_fields.h"
#include "programs/tavvalid/validation.h"

namespace tav::tavvalid {

namespace {

// Person links that must lie in 0 ... person count, in the order they are checked.
struct RangeRule {
  int off;
  // Starts without a blank because the number before it already ends with one: ID 12 and value 201
  // give "ID# 12 has invalid MID= 201 ".
  std::string_view text;
};
constexpr std::array<RangeRule, 5> kRangeRules{{
    {person::kMID, "has invalid MID="},
    {person::kFID, "has invalid FID="},
    {person::kFCH, "has invalid Oldest Child ID="},
    {person::kFSIB, "has invalid Younger Paternal Sibling ID="},
    {person::kMSIB, "has invalid Younger Maternal Sibling ID="},
}};

// A sibling link that must be 0 when the parent is unknown.
struct OrphanRule {
  int parent_off;
  int sibling_off;
  std::string_view text;
};
constexpr std::array<OrphanRule, 2> kOrphanRules{{
    {person::kFID, person::kFSIB, "has FID=0 but Younger Sibling ID="},
    {person::kMID, person::kMSIB, "has MID=0 but Younger Sibling ID="},
}};

}  // namespace

// Zero means not reached yet. child_walk can start at 0 too, since the persons checked are
// numbered from 1.
Marks::Marks(const ValidImage& db)
    : person(size_t(db.persons()) + 1, 0),
      addr(size_t(db.addrs()) + 1, 0),
      misc(size_t(db.miscs()) + 1, 0),
      child_walk(size_t(db.persons()) + 1, 0) {}

// The record check goes first: it resets parent links outside 0 ... person count, and
// check_parents then uses them as record numbers without a range test of its own.
void Validation::check_person(int i) {
  check_person_record(i);
  check_parents(i);
  check_child_chain(i);
  check_years(i);
  check_birth_place(i);
  check_comment_chain(i, kPersonType, i, {FileId::kName, i, person::kCOMREC});
  check_address_chain(i, kPersonType, i, {FileId::kName, i, person::kADDRREC});
  check_marriage_chain(i);
  check_info_chains(i);
}

void Validation::check_person_record(int i) {
  RecordBuf p(db_.name, i);
  // A printable type byte is converted without a report line, yet it differs from the stored byte,
  // so store still marks the record changed.
  p.unprint_type(person::kTYPE, kPersonType);
  if (p.get8(person::kTYPE) != kPersonType) {
    report(Line() << "ID#" << i << "has name record TYPE=" << Ch{p.get8(person::kTYPE)});
    p.set8(person::kTYPE, kPersonType);
  }
  if (p.get16(person::kID) != i) {
    report(Line() << "ID#" << i << "has name record ID=" << p.get16(person::kID));
    p.set16(person::kID, int16_t(i));
  }
  for (const RangeRule& rule : kRangeRules) {
    int v = p.get16(rule.off);
    if (v < 0 || v > db_.persons()) {
      report(Line() << "ID#" << i << rule.text << v);
      p.set16(rule.off, 0);
    }
  }
  // Runs after the range loop, so a parent just reset counts as unknown. With 200 persons, FID=250
  // and FSIB=12 give two lines: FID is zeroed above, then FSIB=12 is reported and zeroed here.
  for (const OrphanRule& rule : kOrphanRules) {
    int v = p.get16(rule.sibling_off);
    if (p.get16(rule.parent_off) == 0 && v > 0) {
      report(Line() << "ID#" << i << rule.text << v);
      p.set16(rule.sibling_off, 0);
    }
  }
  int mrec = p.get16(person::kMREC);
  if (mrec < 0 || mrec > db_.miscs()) {
    report(Line() << "ID#" << i << "has invalid Spouse Pointer");
    p.set16(person::kMREC, 0);
  }
  p.store();
}

// A wrong sex is only reported; link and sex stay as they are. When MID and FID are equal, at
// least one sex line follows, since one byte cannot be both M and F.
void Validation::check_parents(int i) {
  int fid = db_.name.get16(i, person::kFID);
  int mid = db_.name.get16(i, person::kMID);
  if (fid != 0) {
    if (mid == fid) report(Line() << "ID#" << i << "has MID=FID=" << fid);
    uint8_t sex = db_.name.get8(fid, person::kSEX);
    if (sex != 'M') report(Line() << "ID#" << i << "FID=" << fid << "has SEX=" << Ch{sex});
    // ORed in to keep bits already set. A final mark of 5 means both parents but neither chain:
    // check_sibling_chains finds 5 & 3 = 1 and 5 / 4 = 1 and cuts both links.
    marks_.person[i] |= kHasFather;
  }
  if (mid != 0) {
    uint8_t sex = db_.name.get8(mid, person::kSEX);
    if (sex != 'F') report(Line() << "ID#" << i << "MID=" << mid << "has SEX=" << Ch{sex});
    marks_.person[i] |= kHasMother;
  }
}

void Validation::check_years(int i) {
  int byear = db_.name.get16(i, person::kBYEAR);
  if (byear < 0) {
    report(Line() << "ID#" << i << " has birth year = " << byear);
    db_.name.set16(i, person::kBYEAR, 0);
  }
  int dyear = db_.name.get16(i, person::kDYEAR);
  if (dyear < 0) {
    report(Line() << "ID#" << i << " has death year = " << dyear);
    db_.name.set16(i, person::kDYEAR, 0);
  }
}

// A record that does not prove to be this person's costs the person the link; once type and SRNO
// agree, a wrong RNO or SRTYPE is repaired in the record instead.
void Validation::check_birth_place(int i) {
  int r = db_.name.get16(i, person::kPLACEREC);
  if (r == 0) return;
  auto cut = [&] { db_.name.set16(i, person::kPLACEREC, 0); };
  if (!in_miscs(r)) {
    report(Line() << "ID#" << i << "has invalid Birth REC#" << r);
    return cut();
  }
  // Needs the range test above, as r indexes the marks. If person 5 already holds record 40,
  // person 9 naming it too is reported with mark 1089 and loses the link.
  if (marks_.misc[r] != 0) {
    report(Line() << "ID#" << i << "birth REC#" << r
                  << "was previously referenced; PTRCK3=" << int(marks_.misc[r]));
    return cut();
  }
  RecordBuf b(db_.misc, r);
  b.unprint_type(prefix::kRTYPE, kPlaceType);
  if (b.get8(prefix::kRTYPE) != kPlaceType) {
    report(Line() << "ID#" << i << "birth REC#" << r
                  << "has record type=" << Ch{b.get8(prefix::kRTYPE)});
    return cut();
  }
  if (b.get16(prefix::kSRNO) != i) {
    report(Line() << "ID#" << i << "birth REC#" << r << "has SRNO=" << b.get16(prefix::kSRNO));
    return cut();
  }
  if (b.get16(prefix::kRNO) != r) {
    report(Line() << "ID#" << i << "birth REC#" << r << "has internal record #"
                  << b.get16(prefix::kRNO));
    b.set16(prefix::kRNO, int16_t(r));
  }
  b.unprint_type(prefix::kSRTYPE, kPersonType);
  if (b.get8(prefix::kSRTYPE) != kPersonType) {
    report(Line() << "ID#" << i << "birth REC#" << r
                  << "has SRTYPE=" << Ch{b.get8(prefix::kSRTYPE)});
    b.set8(prefix::kSRTYPE, kPersonType);
  }
  // Stored only here, so the early returns leave the record as it was.
  b.store();
  // A second birth link to r now fails the mark test, and find_unreferenced_miscs passes r over.
  marks_.misc[r] = kPlaceOfPerson;
}

}  // namespace tav::tavvalid
