// What the main screen shows of the current person: the person with the birth and death
// places, the parents, each marriage with its spouse, date and place and the children of
// that couple oldest first, and the children whose other parent is no spouse. Everything is
// read through the bounded chain walks, so a damaged chain shows as far as it is sound.
#pragma once

#include <string>
#include <vector>

#include "common/database/database.h"

namespace tav::tavren {

struct ChildView {
  int id = 0;
  db::PersonRecord record;
};

struct MarriageView {
  int rec = 0;  // REC# of the marriage record; 0 for the children without a marriage
  int spouse = 0;
  db::PersonRecord spouse_record;  // read only when spouse is not 0
  db::MarriageRecord record;
  std::string place;  // the marriage place, trailing blanks cut
  std::vector<ChildView> children;
};

struct FamilyView {
  int id = 0;
  db::PersonRecord person;
  std::string birth_place, death_place;
  db::PersonRecord father, mother;  // read only when FID / MID are not 0
  std::vector<MarriageView> marriages;
  bool cut = false;  // a chain of this person ended before its 0 pointer
};

// Reads person `id` and its family; false when the person cannot be read.
bool read_family(db::Database& db, int id, FamilyView* out);

// A stored text field without its trailing blanks.
std::string trimmed(std::string_view field);

}  // namespace tav::tavren
