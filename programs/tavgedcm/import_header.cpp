// The header record: the ten header fields, which the next export offers again. A repeated
// ADDR or COMM line fills the next field of its group, as the PAF 2.0 export writes them.
#include <cstdlib>
#include <string>

#include "programs/tavgedcm/import_records.h"

namespace tav::tavgedcm {
namespace {

struct HeaderReader {
  ImportState& st;
  int group_first = -1;  // the first field of the group of the last field line
  int group_last = -1;
  int next = -1;           // the field a CONT or repeated group line fills
  bool in_format = false;  // within GEDC or CHAR, which the quick scan read

  void take(int field) {
    const GedLine& g = st.line;
    if (g.has_value) {
      st.header.set(field, g.value);
      next = field + 1;
    } else {
      next = field;
    }
  }

  // A line of a group of fields (ADDR: 2 to 4, COMM: 8 to 10).
  void group_line(int first, int last) {
    if (group_first == first && next >= first && next <= last) {
      take(next);
    } else {
      group_first = first;
      group_last = last;
      take(first);
    }
  }

  void single(int field) {
    group_first = group_last = -1;
    take(field);
  }

  void line() {
    const GedLine& g = st.line;
    // Deeper lines belong to structures the header fields do not hold (the sending
    // program's corporation address, for one).
    if (!g.well_formed || g.level > 2) return st.unprocessed();
    if (g.level == 1) in_format = g.is("GEDC") || g.is("CHAR");
    if (in_format) return;  // the version and the character set, taken by the quick scan
    if (g.is("HCNT")) {
      st.sender_count = std::atoi(std::string(g.value).c_str());
    } else if (g.is("SUBM") || g.is("SYST") || g.is("CHEC") || g.is("DATE") || g.is("FILE")) {
      // ignored
    } else if (g.is("NAME") &&
               (g.level == 1 || (g.level == 2 && st.options.dialect == Dialect::kPaf20))) {
      single(kSubName);
    } else if (g.is("ADDR")) {
      group_line(kAddress1, kAddress3);
    } else if (g.is("PHON")) {
      single(kPhone);
    } else if (g.is("SOUR")) {
      single(kSource);
    } else if (g.is("DEST")) {
      single(kDest);
    } else if (g.is("COMM")) {
      group_line(kComment1, kComment3);
    } else if (g.is("CONT") && group_first >= 0 && next > group_first - 1 && next <= group_last) {
      take(next);
    } else {
      st.unprocessed();
    }
  }
};

}  // namespace

void read_header(ImportState& st) {
  st.record_kind = "HE";
  st.header = HeaderFields::initial();
  HeaderReader h{st};
  for (st.next_line(); !st.line.end_of_file; st.next_line()) {
    const GedLine& g = st.line;
    if (g.well_formed && g.level == 0 && !g.is("SUBM")) return;
    if (g.well_formed && g.level == 0) continue;  // the PAF 2.0 submitter record
    h.line();
  }
}

}  // namespace tav::tavgedcm
