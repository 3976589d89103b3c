// The record readers of the import. Each reads its record from the current level-0 line to
// the next one through its own table from tag to handler, writes the record, and leaves the
// next level-0 line as the current line.
#pragma once

#include "programs/tavgedcm/import_state.h"

namespace tav::tavgedcm {

void read_individual(ImportState& st);
void read_family(ImportState& st);
// The header, from "HEAD" to the next level-0 line that is not "SUBM".
void read_header(ImportState& st);
// Lines of a record the import passes over as a whole (NOTE records: their text is used
// where they are referred to).
void skip_record(ImportState& st);

// Reads the lines of a note that follow the current NOTE line (its CONT and CONC lines and
// further NOTE lines of the same level) into `note`; leaves the first other line current.
class NoteBuilder;
void read_note_lines(ImportState& st, NoteBuilder& note, int note_level);
// The value of a NOTE line or, for a reference to a NOTE record, that record's lines.
void put_note_value(ImportState& st, NoteBuilder& note, bool first);

}  // namespace tav::tavgedcm
