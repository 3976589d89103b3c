// The third dialect, GEDCOM 5.5.1 in UTF-8, chosen by the header's DEST "5.5.1": what other
// programs read today. A header with CHAR and a submitter record, values without padding,
// marriages earliest first, a death of unknown date as "1 DEAT Y", date quality as a
// citation with QUAY, adoption as FAMC with PEDI, the divorce with its date and place,
// notes cut with CONC.
#pragma once

#include <string>
#include <vector>

#include "programs/tavgedcm/export_job.h"
#include "programs/tavgedcm/export_records.h"

namespace tav::tavgedcm {

// The whole file after the workfile is built: header, records, trailer.
ExportEnd write_551(ExportContext& x, const ExportRequest& request);

// A 5.5.1 date: "3 FEB 1850", "FEB 1850", "1850"; empty without a year (no day without a
// month, no year 9999).
std::string date_551(int year, int mmdd);
// The running text of the comment chain from `first`, cut at each "\" (a line break of the
// reports) into its lines, each without blanks at either end; empty lines are left out.
std::vector<std::string> note_lines(ExportContext& x, int first);
// A text value with "@" written twice, as GEDCOM wants it.
std::string escape_551(std::string_view text);

// What the two modern dialects (5.5.1 and 7.0) share of a record. A value goes through the
// dialect's `escape`; cross-references are written as they are.
using Escape = std::string (*)(std::string_view);
// The INDI line of work-table person `s`, NAME ("Given /Surname/") with GIVN and SURN, and
// SEX (M, F, anything else U).
void person_head(ExportContext& x, int s, const db::PersonRecord& p, Escape escape);
// The two places of place record `rec` (a person's birth and death, a marriage's place and
// end place), blank when the transfer leaves places out or there is no record.
struct Places {
  std::string first, second;
};
Places places_of(ExportContext& x, int rec);
// The families person `s` married in, from the workfile's chain: latest marriage first.
std::vector<int> own_families(ExportContext& x, int s);
// The FAM line of work-table family `k`, HUSB, WIFE, and the couple's children as CHIL.
void family_head(ExportContext& x, int k);
// Every person, then every family, each through its dialect's writer; a key asks between
// records whether to stop (Escape: kStopped, the families are then left out).
using RecordWriter = void (*)(ExportContext&, int);
ExportEnd write_records(ExportContext& x, RecordWriter individual, RecordWriter family);

}  // namespace tav::tavgedcm
