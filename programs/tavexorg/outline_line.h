// One line of the ORGCHART outline file: the person's name indented by generation, the
// birth and death dates and the name of the most recent spouse. Pure text composition, so
// that the export and its tests share it.
#pragma once

#include <optional>
#include <string>

#include "common/database/person_record.h"

namespace tav::tavexorg {

struct OutlineOptions {
  int name_format = 1;      // 1 SURNAME,Given   2 Given Surname
  bool dates = true;        // ",birth-death"
  bool spouse = true;       // ",m.Spouse Name"
  bool substitute = false;  // a wife takes her husband's surname, marked "*"
};

// The date text of the outline: day (two columns), month, year, only the parts known
// ("12 Jan 1850", " ??? 1875", "12 Jan"); empty when year and month/day are both 0.
std::string outline_date(int year, int mmdd);

// The person's name in name format 1 or 2, at most 50 characters, ended at its first pair of
// blanks. `surname` replaces the stored surname when given (the substitution).
std::string outline_name(const db::PersonRecord& person, int format,
                         const std::optional<std::string>& surname = std::nullopt);

// What the line needs of the person's most recent marriage.
struct SpouseFacts {
  bool married = false;                 // the person has a marriage record
  std::optional<db::PersonRecord> spouse;  // the other person, when recorded
};

// The whole line at `depth`, without its line end: blanks, the name, the dates, the spouse
// part, one closing blank.
std::string outline_line(const db::PersonRecord& person, int depth, const SpouseFacts& spouse,
                         const OutlineOptions& options);

}  // namespace tav::tavexorg
