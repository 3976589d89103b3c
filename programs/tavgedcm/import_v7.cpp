/*
 * Turns GEDCOM 7 forms into those the import already uses: lines are adjusted in place, while sex,
 * date and pedigree values are read one at a time, and what does not fit is flagged or counted.
 */
#include "programs/tavgedcm/import_v7.h"

#include <cctype>
#include <string>

#include "common/platform/concat.h"
#include "programs/tavgedcm/date_v7.h"

namespace tav::tavgedcm {

bool is_gedcom7_version(std::string_view vers) {
  while (!vers.empty() && vers.back() == ' ') vers.remove_suffix(1);
  // The dot must follow the 7, so "70" is refused.
  return vers == "7" || vers.substr(0, 2) == "7.";
}

void apply_v7_line_rules(GedLine& g, long line_number, std::string* store) {
  if (!g.well_formed) return;
  if (g.pointer == "VOID") g.pointer = {};
  if (g.has_value && g.value.substr(0, 2) == "@@") g.value.remove_prefix(1);
  // "#" is no character of a cross-reference, so no pointer of the file names this key.
  if (g.level == 0 && !g.has_xref() && (g.tag == "INDI" || g.tag == "FAM")) {
    *store = concat("#", std::to_string(line_number));
    g.xref = *store;
  }
}

char sex_v7(std::string_view value, bool* held) {
  *held = value == "M" || value == "F" || value == "U";
  return *held ? value[0] : 'U';
}

ParsedDate read_date(ImportState& st) {
  if (!st.scan.gedcom7) return parse_date(st.line.value, st.options.dialect);
  const DateV7 d = parse_date_v7(st.line.value);
  if (d.lost) st.unprocessed();
  return d.date;
}

bool is_adopted_pedigree(std::string_view value) {
  // Eight characters are one more than the word has, so "adoptedly" becomes "ADOPTEDL" and does
  // not match.
  std::string v(value.substr(0, 8));
  for (char& c : v) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return v == "ADOPTED";
}

}  // namespace tav::tavgedcm
