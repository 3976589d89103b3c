#include "programs/tavgedcm/import_v7_residence.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "programs/tavgedcm/export_70.h"
#include "programs/tavgedcm/import_notes.h"
#include "programs/tavgedcm/import_records.h"
#include "programs/tavgedcm/import_v7_info.h"

namespace tav::tavgedcm {
namespace {

// A telephone number as the export writes it, "aaa-eee-nnnn" (or "eee-nnnn" without an
// area code), into its three parts; false for any other form (the database holds no more).
bool read_phone(std::string_view v, int parts[3]) {
  std::vector<std::string_view> groups;
  for (size_t from = 0;;) {
    const size_t dash = v.find('-', from);
    groups.push_back(v.substr(from, dash == std::string_view::npos ? dash : dash - from));
    if (dash == std::string_view::npos) break;
    from = dash + 1;
  }
  if (groups.size() < 2 || groups.size() > 3) return false;
  constexpr size_t kWidths[] = {3, 3, 4};
  const size_t skip = 3 - groups.size();
  int read[3] = {0, 0, 0};
  for (size_t k = 0; k < groups.size(); ++k) {
    const std::string_view g = groups[k];
    if (g.empty() || g.size() > kWidths[k + skip]) return false;
    for (char c : g) {
      if (c < '0' || c > '9') return false;
      read[k + skip] = read[k + skip] * 10 + (c - '0');
    }
  }
  for (int k = 0; k < 3; ++k) parts[k] = read[k];
  return true;
}

// The lines of a structure that cannot be taken, counted one by one.
void pass_over_structure(ImportState& st) {
  st.unprocessed();
  for (st.next_line(); !st.line.end_of_file && st.line.well_formed && st.line.level > 1;
       st.next_line()) {
    st.unprocessed();
  }
}

// Whether the structure after the current line has a line the address record takes (the
// reader comes back to where it was): a residence of nothing else makes no record.
bool holds_a_residence(ImportState& st) {
  const TransferReader::Mark start = st.reader.mark();
  bool found = false;
  for (GedLine g = st.reader.next(); !found && !g.end_of_file && g.well_formed && g.level > 1;
       g = st.reader.next()) {
    found = g.level == 2 && (g.tag == "DATE" || g.tag == "ADDR" || g.tag == "PHON" ||
                             g.tag == "NOTE" || g.tag == "SNOTE");
  }
  st.reader.seek(start);
  return found;
}

}  // namespace

void read_residence_v7(ImportState& st, AddressChain& chain) {
  if (!holds_a_residence(st)) return pass_over_structure(st);
  const int rec = st.new_address_rec();
  if (rec == 0) return pass_over_structure(st);
  if (st.line.has_value) st.unprocessed();  // a text of the residence: no place for it
  db::AddressRecord a;
  a.set_RTYPE(db::kAddressType);
  a.set_RNO(rec);
  a.set_SRTYPE(chain.owner_type);
  a.set_SRNO(chain.owner);
  a.set_next(0);
  std::vector<std::string> lines;
  std::string city, state, zip;
  bool addressed = false, phoned = false;
  int phone[3] = {0, 0, 0};
  NoteChain notes{db::kAddressType, rec};
  bool in_address = false;  // within the first ADDR structure (a second one is not taken)
  for (st.next_line(); !st.line.end_of_file && st.line.well_formed && st.line.level > 1;) {
    const GedLine& g = st.line;
    if (g.level == 2) in_address = false;
    if (g.level == 2 && g.tag == "DATE") {
      const Period p = read_period_v7(st, g.value);
      a.set_from(p.from_year, p.from_mmdd);
      a.set_to(p.to_year, p.to_mmdd);
    } else if (g.level == 2 && g.tag == "ADDR" && !addressed) {
      addressed = in_address = true;
      lines.emplace_back(g.value);
    } else if (in_address && g.level == 3 && g.tag == "CONT") {
      lines.emplace_back(g.value);
    } else if (in_address && g.level == 3 &&
               (g.tag == "CITY" || g.tag == "STAE" || g.tag == "POST")) {
      (g.tag == "CITY" ? city : g.tag == "STAE" ? state : zip) = g.value;
    } else if (g.level == 2 && g.tag == "PHON" && !phoned && read_phone(g.value, phone)) {
      phoned = true;
    } else if (g.level == 2 && (g.tag == "NOTE" || g.tag == "SNOTE") && st.types(kMaskNotes) &&
               st.db.misc_available()) {
      NoteBuilder note(st, notes);
      put_note_value(st, note, true);
      read_note_lines(st, note, 2);
      note.finish();
      continue;
    } else {
      st.unprocessed();  // a second address or telephone, sources, the age and the rest
    }
    st.next_line();
  }
  // The last line of the address is its town line when it reads as its parts give it; the
  // record holds the parts and two lines of street.
  const bool parts = !city.empty() || !state.empty() || !zip.empty();
  if (parts && !lines.empty() && lines.back() == town_line_70(city, state, zip)) lines.pop_back();
  for (size_t k = 2; k < lines.size(); ++k) st.count(kTypeUnprocessed);
  lines.resize(std::max<size_t>(lines.size(), 2));
  using L = db::AddressLayout;
  // A text longer than its field is cut there, and counted as unprocessed.
  for (const auto& [field, text] :
       {std::pair{L::line1, &lines[0]}, std::pair{L::line2, &lines[1]}, std::pair{L::city, &city},
        std::pair{L::state, &state}, std::pair{L::zip, &zip}}) {
    if (static_cast<int>(db::trim_right(*text).size()) > field.width) st.count(kTypeUnprocessed);
    a.set_text(field, *text);
  }
  a.set_phone(phone[0], phone[1], phone[2]);
  a.set_first_comment(notes.first);
  st.note_error(st.db.write_address(rec, a));
  if (chain.last == 0) {
    chain.first = rec;
  } else {
    db::AddressRecord before;
    if (st.db.read_address(chain.last, &before).ok()) {
      before.set_next(rec);
      st.note_error(st.db.write_address(chain.last, before));
    }
  }
  chain.last = rec;
}

}  // namespace tav::tavgedcm
