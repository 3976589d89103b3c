// The rules of GEDCOM 7 files (a header with GEDC.VERS 7.x) that the import applies on top of
// the PAF 2.1 rules: the file is UTF-8 whatever it declares; "@VOID@" is no pointer; a value
// that begins with "@@" begins with one "@"; a record without a cross-reference (allowed in
// 7.0) gets one that no line can point to; CONC is no continuation; shared notes (SNOTE) are
// notes; SEX is one of M, F, X and U; PEDI ADOPTED marks both parents adoptive.
#pragma once

#include <string>
#include <string_view>

#include "programs/tavgedcm/gedcom_line.h"
#include "programs/tavgedcm/import_state.h"
#include "programs/tavgedcm/import_text.h"

namespace tav::tavgedcm {

// A GEDC.VERS value of version 7 ("7.0", "7.0.14", "7.1").
bool is_gedcom7_version(std::string_view vers);

// The 7.0 rules for one line taken apart; `line_number` names a record without a
// cross-reference, which is made in `*store` (the line's xref is a view into it).
void apply_v7_line_rules(GedLine& g, long line_number, std::string* store);

// The database's sex for a 7.0 SEX value; `held` is false when the value says more than
// M, F or U (X, or no valid value: the person stays "U").
char sex_v7(std::string_view value, bool* held);

// The current DATE line's value by the file's rules (7.0 or the dialect's), counting a 7.0
// date the database cannot hold as unprocessed.
ParsedDate read_date(ImportState& st);

// Whether a PEDI value names adoptive parents ("ADOPTED"; 5.5.1 files write "adopted").
bool is_adopted_pedigree(std::string_view value);

}  // namespace tav::tavgedcm
