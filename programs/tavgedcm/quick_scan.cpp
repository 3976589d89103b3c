/*
 * Makes one pass over a transfer file to learn its header settings and index its records, then
 * rewinds it for the real reading. Header lines are examined in full, while elsewhere only level-0
 * lines matter. Note positions are kept as marks, from which read_note_record() later fetches a
 * single note.
 */
#include "programs/tavgedcm/quick_scan.h"

#include "common/database/coding.h"
#include "programs/tavgedcm/import_v7.h"

namespace tav::tavgedcm {
namespace {

// Compares the first three letters only, so a longer tag beginning with FAM counts too; a shorter
// tag does not match.
bool is_family_tag(const GedLine& g) {
  return g.tag.compare(0, 3, "FAM") == 0;
}

}  // namespace

ScanResult quick_scan(TransferReader& reader) {
  ScanResult r;
  reader.rewind();
  const bool bom = reader.had_byte_order_mark();
  bool in_header = false;
  bool in_gedc = false;  // within the header's GEDC structure
  std::vector<std::pair<std::string, TransferReader::Mark>> note_records;
  GedLine g;  // (one line read into over and over)
  for (;;) {
    // Outside the header only the level-0 lines count: the others are not even taken apart.
    if (!in_header) reader.pass_over_deeper_lines();
    // The mark is taken before the line is read, so seeking to it later gives the record's own
    // line again.
    const TransferReader::Mark at = reader.mark();
    reader.next(&g);
    if (g.end_of_file) break;
    if (!g.well_formed) continue;
    if (g.level == 0) {
      in_header = in_gedc = false;
      // HEAD opens the header only as the first line; a later one is passed over like other
      // unneeded records.
      if (g.is("HEAD") && reader.line_number() == 1) {
        r.has_header = true;
        in_header = true;
      } else if (!g.has_xref()) {
        continue;
      } else if (g.is("INDI")) {
        r.xrefs.define(XrefKind::kPerson, g.xref);
        ++r.individuals;
      } else if (is_family_tag(g)) {
        r.xrefs.define(XrefKind::kFamily, g.xref);
        ++r.families;
      } else if (g.is("NOTE") || (r.gedcom7 && g.tag == "SNOTE")) {
        r.xrefs.define(XrefKind::kNote, g.xref);
        // Numbers do not exist until assign_numbers() runs after the loop, so the key is kept for
        // now.
        note_records.emplace_back(g.xref, at);
      }
      continue;
    }
    // Every level-1 line opens or closes GEDC, so a VERS under another structure, such as SOUR, is
    // not taken for the GEDCOM version.
    if (in_header && g.level == 1) in_gedc = g.is("GEDC");
    if (in_gedc && g.level == 2 && g.is("VERS") && r.gedcom_version.empty()) {
      r.gedcom_version = std::string(db::trim_right(g.value));
      if (is_gedcom7_version(r.gedcom_version)) {
        r.gedcom7 = true;
        reader.set_gedcom7();
      }
    } else if (in_header && g.level == 1 && g.is("CHAR") && r.char_name.empty()) {
      r.char_name = g.value;
      // A byte order mark or a 7.x version already read takes precedence over the CHAR value.
      if (!bom && !r.gedcom7) reader.set_charset(charset_from_name(g.value, reader.charset()));
    }
  }
  r.xrefs.assign_numbers();
  // A key defined twice names its last record.
  for (const auto& [key, at] : note_records) r.notes[r.xrefs.number(XrefKind::kNote, key)] = at;
  reader.rewind();
  return r;
}

void read_note_record(TransferReader& reader, const TransferReader::Mark& at, bool gedcom7,
                      const std::function<void(const GedLine& line, bool first)>& take) {
  reader.seek(at);
  take(reader.next(), true);
  for (GedLine g = reader.next(); !g.end_of_file; g = reader.next()) {
    if (!g.well_formed) continue;
    // The level-0 line that ends the note has been consumed by now, so a caller wanting that
    // record must seek to it.
    if (g.level == 0) return;
    if (g.level == 1 && (g.is("CONT") || (g.is("CONC") && !gedcom7))) take(g, false);
  }
}

}  // namespace tav::tavgedcm
