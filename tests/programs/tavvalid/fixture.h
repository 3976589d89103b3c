// A small sound family built with the database builder, turned into the validation's image,
// and a full validation over an image (every person from ID 1, then the global passes).
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "common/database/builder.h"
#include "common/database/free_record.h"
#include "programs/tavvalid/report_line.h"
#include "programs/tavvalid/valid_image.h"
#include "programs/tavvalid/validation.h"

namespace tav::tavvalid::test {

// The family, finished (so its records can be damaged):
//   ID 1 John (M), born in a place; ID 2 Mary (F); married, with a marriage place, a comment
//   and an address; children ID 3 Ann, ID 4 Tom, ID 5 Bob.
//   John has a two-record comment chain, an address with a comment, an occupation record
//   with a comment; Ann an education record. Two free misc records, one free address.
// family_recs() reads the REC#s back from the built records.
struct Rec {
  int john_place, marriage, marriage_place, john_comment1, john_comment2, marriage_comment,
      john_address, address_comment, marriage_address, occupation, occupation_comment, education,
      free_misc1, free_misc2, free_address;
};
inline db::DatabaseBuilder sound_family() {
  db::DatabaseBuilder b;
  int john = b.person("Smith", "John", 'M').born(1850).birth_place("Boston");
  int mary = b.person("Brown", "Mary", 'F').born(1852);
  auto m = b.marry(john, mary).on(1875);
  m.place("Salem");
  m.comment("A quiet wedding");
  m.address().city("Salem");
  b.person("Smith", "Ann", 'F').parents(john, mary);
  b.person("Smith", "Tom", 'M').parents(john, mary);
  b.person("Smith", "Bob", 'M').parents(john, mary);
  b.comment_records({db::kPersonType, john}, {"first line", "second line"});
  b.person(john).address().city("Boston").comment("The old house");
  b.occupation(john, "Farmer").comment("Forty acres");
  b.education(3, "College", "Music", "", "BA");
  b.free_misc(2);
  b.free_address(1);
  b.finish();
  return b;
}

inline Rec family_recs(db::DatabaseBuilder& b) {
  Rec r{};
  r.john_place = b.person_record(1).PLACEREC();
  r.marriage = b.person_record(1).MREC();
  db::MarriageRecord m(b.misc_record(r.marriage).bytes());
  r.marriage_place = m.place_record();
  r.marriage_comment = m.first_comment();
  r.marriage_address = m.first_address();
  r.john_comment1 = b.person_record(1).COMREC();
  r.john_comment2 = db::CommentRecord(b.misc_record(r.john_comment1).bytes()).next();
  r.john_address = b.person_record(1).ADDRREC();
  r.address_comment = b.address_record(r.john_address).first_comment();
  r.occupation = b.person_record(1).INFO(8);
  r.occupation_comment = db::InfoRecord(b.misc_record(r.occupation).bytes()).first_comment();
  r.education = b.person_record(3).INFO(7);
  r.free_misc1 = b.misc_header().FREEHEAD();
  r.free_misc2 = db::free_next(b.misc_record(r.free_misc1));
  r.free_address = b.address_header().FREEHEAD();
  return r;
}

namespace detail {
template <typename Header, typename RecordOf>
RecordSet set_of(const Header& header, int count, int length, RecordOf record) {
  RecordSet set(length, count);
  std::copy_n(header.bytes().begin(), length, set.rec(0).begin());
  for (int n = 1; n <= count; ++n) {
    auto bytes = record(n);
    std::copy_n(bytes.begin(), length, set.rec(n).begin());
  }
  return set;
}
}  // namespace detail

inline ValidImage image_of(db::DatabaseBuilder& b) {
  ValidImage image;
  image.name = detail::set_of(b.name_header(), b.person_count(), 100,
                              [&](int n) { return b.person_record(n).bytes(); });
  image.addr = detail::set_of(b.address_header(), b.address_count(), 108,
                              [&](int n) { return b.address_record(n).bytes(); });
  image.misc = detail::set_of(b.misc_header(), b.misc_count(), 50,
                              [&](int n) { return b.misc_record(n).bytes(); });
  return image;
}

inline std::vector<std::string> validate(ValidImage& image) {
  LineList out;
  Validation v(image, out);
  for (int id = 1; id <= image.persons(); ++id) v.check_person(id);
  v.check_sibling_chains();
  v.check_addr_free_chain();
  v.find_unreferenced_addrs();
  v.check_misc_free_chain();
  v.find_unreferenced_miscs();
  return out.lines;
}

}  // namespace tav::tavvalid::test
