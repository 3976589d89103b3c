// What the charts and the map show of one person, read from the database: the name in the
// chosen format, the birth and death dates with their marks, the places of the person's
// place record, and the marriage to a given partner. A record that cannot be read, or a
// place or marriage record of the wrong kind, gives empty texts.
#pragma once

#include <string>

#include "common/database/database.h"

namespace tav::tavchart {

struct PersonFacts {
  bool found = false;
  db::PersonRecord record;
  std::string name;  // in the chosen format, trailing blanks cut
  std::string birth_place, death_place;
  bool has_parent = false;  // the name record names a father or a mother
};
PersonFacts read_facts(db::Database& db, int id, int name_format);

struct MarriageFacts {
  bool found = false;
  int year = 0, mmdd = 0;
  std::string place;
  int partner = 0;
};
// The first marriage on `id`'s chain (`partner` 0), or the one with `partner`.
MarriageFacts find_marriage(db::Database& db, const db::PersonRecord& person, int id, int partner);

}  // namespace tav::tavchart
