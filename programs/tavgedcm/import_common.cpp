// What the record readers share: notes and the records passed over.
#include "programs/tavgedcm/import_notes.h"
#include "programs/tavgedcm/import_records.h"

namespace tav::tavgedcm {

void put_note_value(ImportState& st, NoteBuilder& note, bool first) {
  // A shared note of GEDCOM 7 without its record ("@VOID@") holds no text.
  if (st.line.tag == "SNOTE" && !st.line.has_pointer()) return st.unprocessed();
  if (st.line.has_pointer()) {
    const int n = st.scan.xrefs.number(XrefKind::kNote, st.line.pointer);
    const auto it = st.scan.notes.find(n);
    if (n == 0 || it == st.scan.notes.end()) {
      st.unprocessed();
      return;
    }
    bool at_start = first;
    read_note_record(st.reader, it->second, st.scan.gedcom7, [&](const GedLine& l, bool record) {
      if (record) {
        if (at_start) {
          note.put(l.value);
        } else {
          note.second_note(l.value);
        }
        at_start = false;
      } else if (st.scan.gedcom7) {
        note.line_break(l.value);
      } else {
        note.continue_with(l.value, l.is("CONC"));
      }
    });
    st.reread_line();
    return;
  }
  if (first) {
    note.put(st.line.value);
  } else {
    note.second_note(st.line.value);
  }
}

void read_note_lines(ImportState& st, NoteBuilder& note, int note_level) {
  for (st.next_line(); !st.line.end_of_file; st.next_line()) {
    const GedLine& g = st.line;
    if (!g.well_formed || g.level == 0) return;
    const bool conc = g.is("CONC") && !st.scan.gedcom7;  // GEDCOM 7 has no CONC
    if (g.level > note_level && g.is("CONT") && st.scan.gedcom7) {
      note.line_break(g.value);  // a line break of the text
    } else if (g.level >= note_level && (g.is("CONT") || conc)) {
      note.continue_with(g.value, conc);
    } else if (g.level == note_level && (g.is("NOTE") || g.tag == "SNOTE")) {
      put_note_value(st, note, false);
    } else {
      return;
    }
  }
}

// The lines that cannot be level-0 lines are passed over without taking them apart; each
// still gets its keyboard poll, as every line read does.
void skip_record(ImportState& st) {
  while (!st.stop_polled()) {
    if (st.reader.pass_over_deeper_line()) continue;
    st.read_line();
    if (st.line.end_of_file || (st.line.well_formed && st.line.level == 0)) return;
  }
}

}  // namespace tav::tavgedcm
