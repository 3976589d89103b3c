// The bypass test of the family group programs' runs of several subjects: a subject whose
// data another report of the same run already shows completely gets no report of its own.
// The child bypass passes over a child of a parent in the set who has nothing of its own to
// show; the wife bypass passes over a woman who appears in her husband's report.
#pragma once

#include "common/database/database.h"
#include "common/report/family_group_options.h"
#include "common/report/subject_selection.h"

namespace tav {

struct BypassRules {
  bool child = false;  // BYP "C" or "B"
  bool wife = false;   // BYP "W" or "B"
  static BypassRules from(char BYP) { return {BYP == 'C' || BYP == 'B', BYP == 'W' || BYP == 'B'}; }
};

// Whether candidate `id` (its record `person`) gets a report. Reads the records it needs;
// a record that cannot be read counts as "print".
bool bypass_prints(db::Database& db, const GroupOptions& options, const BypassRules& rules,
                   const Subjects& subjects, int id, const db::PersonRecord& person);

}  // namespace tav
