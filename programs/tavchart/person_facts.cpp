/*
 * Gathers a person's name, places and marriage from the database into plain structs. Both finders
 * start from an empty result and fill in what they can read, so a failed read leaves the defaults,
 * and `found` tells whether the person or marriage was there. Both get their places through
 * read_place().
 */
#include "programs/tavchart/person_facts.h"

#include "common/database/chains.h"
#include "common/database/coding.h"
#include "common/database/display.h"

namespace tav::tavchart {

namespace {

constexpr int kPlaceType = 4;

bool read_place(db::Database& db, int rec, db::PlaceRecord* out) {
  if (rec <= 0 || !db.misc_available()) return false;
  db::Record<db::kMiscLength> r;
  if (!db.read_misc(rec, &r).ok()) return false;
  *out = db::PlaceRecord(r.bytes());
  // By now *out has been overwritten even if the type does not match, so callers may use it only
  // after true.
  return out->RTYPE() == kPlaceType;
}

}  // namespace

PersonFacts read_facts(db::Database& db, int id, int name_format) {
  PersonFacts f;
  if (id <= 0 || !db.read_person(id, &f.record).ok()) return f;
  f.found = true;
  f.name = std::string(db::trim_right(db::format_name(f.record, name_format, 0, false, id)));
  f.has_parent = f.record.FID() != 0 || f.record.MID() != 0;
  db::PlaceRecord place;
  if (read_place(db, f.record.PLACEREC(), &place)) {
    f.birth_place = std::string(db::trim_right(place.first_place()));
    f.death_place = std::string(db::trim_right(place.second_place()));
  }
  return f;
}

MarriageFacts find_marriage(db::Database& db, const db::PersonRecord& person, int id, int partner) {
  MarriageFacts m;
  if (!db.misc_available()) return m;
  db::MarriageWalk walk(db, id, person.MREC());
  db::MarriageRecord rec;
  while (walk.next(&rec)) {
    // Partner 0 accepts the first record of the chain. Otherwise the walk goes on until the spouse
    // matches, and a chain without a match leaves `found` false.
    if (partner != 0 && rec.spouse_of(id) != partner) continue;
    m.found = true;
    m.year = rec.marriage_year();
    m.mmdd = rec.marriage_mmdd();
    m.partner = rec.spouse_of(id);
    db::PlaceRecord place;
    if (read_place(db, rec.place_record(), &place)) {
      m.place = std::string(db::trim_right(place.first_place()));
    }
    break;
  }
  return m;
}

}  // namespace tav::tavchart
