// The information records of a GEDCOM 7 person: EDUC, OCCU and the suite's own _MILT and
// _MEDI (as the 7.0 export writes them) become education, occupation, military and medical
// records on the person's chains, with their texts, their period and their notes.
#pragma once

#include <array>

#include "common/database/person_record.h"
#include "programs/tavgedcm/import_state.h"

namespace tav::tavgedcm {

// The two dates of a 7.0 period ("FROM d1 TO d2", "FROM d1", "TO d2", or one date: the
// first), a date the database cannot hold counted unprocessed (the current line).
struct Period {
  int from_year = 0, from_mmdd = 0, to_year = 0, to_mmdd = 0;
};
Period read_period_v7(ImportState& st, std::string_view value);

// The record type of a level-1 tag of a 7.0 individual record (0: none of them).
int info_type_v7(std::string_view tag);

// The last record of each of the person's chains of types 7 to 11 (0: none yet).
using InfoTails = std::array<int, 5>;

// Reads the current line and its substructures into a new information record of `type`
// owned by `p`, appended to its chain; leaves the next line of level 1 or 0 current.
void read_info_v7(ImportState& st, db::PersonRecord& p, int type, InfoTails& tails);

}  // namespace tav::tavgedcm
