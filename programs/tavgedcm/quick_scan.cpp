#include "programs/tavgedcm/quick_scan.h"

#include "common/database/coding.h"

namespace tav::tavgedcm {
namespace {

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
  std::vector<std::pair<std::string, std::vector<NoteLine>>> note_texts;
  std::vector<NoteLine>* note = nullptr;
  for (GedLine g = reader.next(); !g.end_of_file; g = reader.next()) {
    if (!g.well_formed) continue;
    if (g.level == 0) {
      note = nullptr;
      in_header = in_gedc = false;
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
      } else if (g.is("NOTE")) {
        r.xrefs.define(XrefKind::kNote, g.xref);
        note_texts.push_back({g.xref, {NoteLine{"NOTE", g.value}}});
        note = &note_texts.back().second;
      }
      continue;
    }
    if (in_header && g.level == 1) in_gedc = g.is("GEDC");
    if (in_gedc && g.level == 2 && g.is("VERS") && r.gedcom_version.empty()) {
      r.gedcom_version = std::string(db::trim_right(g.value));
    } else if (in_header && g.level == 1 && g.is("CHAR") && r.char_name.empty()) {
      r.char_name = g.value;
      if (!bom) reader.set_charset(charset_from_name(g.value, reader.charset()));
    } else if (note != nullptr && g.level == 1 && (g.is("CONT") || g.is("CONC"))) {
      // Kept whole (their size is bounded by the file's, which is in memory already).
      note->push_back(NoteLine{g.tag4, g.value});
    }
  }
  r.xrefs.assign_numbers();
  for (auto& [key, lines] : note_texts) {
    r.notes[r.xrefs.number(XrefKind::kNote, key)] = std::move(lines);
  }
  reader.rewind();
  return r;
}

}  // namespace tav::tavgedcm
