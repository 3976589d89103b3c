/*
 * Writes the database as a GEDCOM 5.5.1 file: header and submitter, then persons, families, the
 * one source record and the trailer. Cross-references come from the positions in the work tables
 * of x.t, so the records must be written from the same tables that the pointers are taken from.
 * write_records runs the two loops and calls a writer for each entry; it and person_head take the
 * writers and the escape rule as arguments, so they are not tied to this dialect. All output goes
 * through x.out, whose status ends the loops after a failed write.
 */
#include "programs/tavgedcm/export_551.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "common/platform/concat.h"

namespace tav::tavgedcm {
namespace {

namespace pf = db::person_flags;

constexpr size_t kPiece = 200;  // characters of a NOTE, CONT or CONC line value
// quality points here from any event, and write_551 writes the record itself after the families.
// Both must use the same number.
constexpr std::string_view kSourceRef = "@S1@";
// The empty entry 0 lets a month number from 1 to 12 serve as the index.
constexpr std::string_view kMonths[13] = {"",    "JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                          "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};

std::string trimmed(std::string_view s) {
  return std::string(db::trim_right(s));
}

// Escapes the value but not the tag. A cross-reference passed as a value would have its "@"
// doubled and no longer point anywhere, so those go through pointer.
void line(ExportContext& x, int level, std::string_view tag, std::string_view value = {}) {
  std::string text(tag);
  if (!value.empty()) text += concat(" ", escape_551(value));
  x.out.line(level, text);
}

// A pointer line: the "@" of a cross-reference are not escaped.
void pointer(ExportContext& x, int level, std::string_view tag, std::string_view xref) {
  x.out.line(level, std::string(tag) + " " + std::string(xref));
}

// A text as a value line and its CONC continuations at `conc_level`, cut between two
// non-blank characters where it can be (a CONC line neither begins nor ends in a blank).
void long_value(ExportContext& x, int level, std::string_view tag, std::string_view text,
                int conc_level) {
  size_t from = 0;
  bool first = true;
  // The first flag makes an empty text still produce one line, which keeps a NOTE or CONT in its
  // place.
  while (first || from < text.size()) {
    size_t cut = std::min(text.size(), from + kPiece);
    if (cut < text.size()) {
      size_t c = cut;
      while (c > from + 1 && (text[c - 1] == ' ' || text[c] == ' ')) --c;
      if (c > from + 1) cut = c;
    }
    line(x, first ? level : conc_level, first ? tag : "CONC", text.substr(from, cut - from));
    from = cut;
    first = false;
  }
}

void note_551(ExportContext& x, int level, int first) {
  const std::vector<std::string> lines = note_lines(x, first);
  // note_lines gives a single empty line for a note without text, and that writes nothing. An
  // empty first line with others after it is kept, because the CONT lines need their NOTE.
  if (lines.empty() || (lines.size() == 1 && lines[0].empty())) return;
  for (size_t k = 0; k < lines.size(); ++k) {
    // CONT and CONC lines of a note all stand one level below its NOTE line.
    long_value(x, k == 0 ? level : level + 1, k == 0 ? "NOTE" : "CONT", lines[k], level + 1);
  }
}

void quality(ExportContext& x, int level, bool uncertain, bool confirmed) {
  if (!uncertain && !confirmed) return;
  pointer(x, level, "SOUR", kSourceRef);
  // Confirmed wins when both flags are set. QUAY stands below the source citation, so the pointer
  // line has to come first.
  line(x, level + 1, "QUAY", confirmed ? "3" : "0");
}

void header(ExportContext& x, const ExportRequest& r) {
  const HeaderFields& h = r.header;
  const DateTime& d = r.today;
  line(x, 0, "HEAD");
  const std::string source = trimmed(h.value[kSource]);
  line(x, 1, "SOUR", source.empty() ? "TAVRENNA" : source);
  line(x, 2, "NAME", "Tavrenna");
  line(x, 1, "DATE", date_551(d.year, d.month * 100 + d.day));
  char time[16];
  std::snprintf(time, sizeof time, "%02d:%02d:%02d", d.hour, d.minute, d.second);
  line(x, 2, "TIME", time);
  pointer(x, 1, "SUBM", "@U1@");
  // Drops the drive and the blanks that pad the name: "C:TAVREN  .GED" becomes "TAVREN.GED".
  const size_t colon = r.transfer_name.find(':');
  std::string file =
      colon == std::string::npos ? r.transfer_name : r.transfer_name.substr(colon + 1);
  file.erase(std::remove(file.begin(), file.end(), ' '), file.end());
  if (!file.empty()) line(x, 1, "FILE", file);
  line(x, 1, "GEDC");
  line(x, 2, "VERS", "5.5.1");
  line(x, 2, "FORM", "LINEAGE-LINKED");
  line(x, 1, "CHAR", "UTF-8");
  // Blank comments are left out before the tags are chosen, so the first one that has text becomes
  // the NOTE even if comment 1 is blank.
  std::vector<std::string> comments;
  for (int f : {kComment1, kComment2, kComment3}) {
    if (!h.blank(f)) comments.push_back(trimmed(h.value[f]));
  }
  for (size_t k = 0; k < comments.size(); ++k) {
    line(x, k == 0 ? 1 : 2, k == 0 ? "NOTE" : "CONT", comments[k]);
  }
  // This is the record that the header's SUBM pointer names, so the two numbers must agree.
  x.out.line(0, "@U1@ SUBM");
  const std::string name = trimmed(h.value[kSubName]);
  // A 5.5.1 submitter record must have a name, hence the stand-by text.
  line(x, 1, "NAME", name.empty() ? "Unknown" : name);
  bool address = false;
  for (int f : {kAddress1, kAddress2, kAddress3}) {
    if (h.blank(f)) continue;
    // The first address line that is not blank carries ADDR at level 1, and later ones continue it
    // one level lower.
    line(x, address ? 2 : 1, address ? "CONT" : "ADDR", trimmed(h.value[f]));
    address = true;
  }
  if (!h.blank(kPhone)) line(x, 1, "PHON", trimmed(h.value[kPhone]));
}

struct Event551 {
  std::string_view tag;
  int year, mmdd, time;
  std::string place;
  bool uncertain, confirmed;
};

void event(ExportContext& x, const Event551& e) {
  const std::string date = date_551(e.year, e.mmdd);
  const bool has_place = !e.place.empty();
  // With no detail to write, "Y" states that the event took place. A marriage without date, place
  // or time comes out as "MARR Y".
  if (date.empty() && !has_place && e.time <= 0 && !e.uncertain && !e.confirmed) {
    line(x, 1, e.tag, "Y");
    return;
  }
  line(x, 1, e.tag);
  if (!date.empty()) line(x, 2, "DATE", date);
  if (has_place) {
    line(x, 2, "PLAC", e.place);
    x.count(kTypePlaces);
  }
  if (e.time > 0) {
    char t[16];
    // Times go into a note, padded to four digits: 905 becomes "Time: 0905".
    std::snprintf(t, sizeof t, "%04d", e.time);
    line(x, 2, "NOTE", std::string("Time: ") + t);
  }
  quality(x, 2, e.uncertain, e.confirmed);
}

void individual(ExportContext& x, int s) {
  db::PersonRecord p;
  // A person who cannot be read gets no record and is not counted, and the export goes on with the
  // next.
  if (!x.db.read_person(x.t.person_of[s], &p).ok()) return;
  const WorkPerson& w = x.t.persons[s];
  person_head(x, s, p, escape_551);
  const auto [birth_place, death_place] = places_of(x, p.PLACEREC());
  const int f = p.FLAGS();
  if (p.BYEAR() != 0 || p.BMMDD() != 0 || p.BTIME() != 0 || !birth_place.empty()) {
    event(x, {"BIRT", p.BYEAR(), p.BMMDD(), p.BTIME(), birth_place, (f & pf::kBirthUncertain) != 0,
              (f & pf::kBirthConfirmed) != 0});
  }
  // The certainty flags alone are enough for a DEAT record, since they show that a death is known
  // even without date or place.
  if (p.DYEAR() != 0 || p.DMMDD() != 0 || p.DTIME() != 0 || !death_place.empty() ||
      (f & (pf::kDeathUncertain | pf::kDeathConfirmed)) != 0) {
    event(x, {"DEAT", p.DYEAR(), p.DMMDD(), p.DTIME(), death_place, (f & pf::kDeathUncertain) != 0,
              (f & pf::kDeathConfirmed) != 0});
  }
  if (w.PMREC != 0) {
    pointer(x, 1, "FAMC", "@F" + std::to_string(x.t.family_number(w.PMREC)) + "@");
    // PEDI belongs to the FAMC line above it and is written if either parent is adoptive, without
    // saying which.
    if ((f & (pf::kFatherAdoptive | pf::kMotherAdoptive)) != 0) line(x, 2, "PEDI", "adopted");
  }
  // The workfile chain runs from the latest marriage; this dialect lists the earliest first.
  const std::vector<int> own = own_families(x, s);
  for (auto it = own.rbegin(); it != own.rend(); ++it) {
    pointer(x, 1, "FAMS", "@F" + std::to_string(*it) + "@");
  }
  // The INDI number is only the position in this export, so the database's own ID is kept here.
  line(x, 1, "REFN", std::to_string(p.ID()));
  if ((x.mask & kMaskNotes) != 0 && p.COMREC() > 0) note_551(x, 1, p.COMREC());
  x.count(kTypeNames);
}

void marriage(ExportContext& x, const WorkFamily& f) {
  db::MarriageRecord m;
  if (!x.db.read_misc(f.MRN, &m).ok()) return;
  const auto [place, end_place] = places_of(x, m.place_record());
  // A record whose relationship is the parent-record text gets no MARR event, but its divorce and
  // notes are still looked at.
  if (db::trim_right(m.relationship()) != db::kParentRecText) {
    event(x, {"MARR", m.marriage_year(), m.marriage_mmdd(), 0, place, false, false});
  }
  if (m.is_divorce()) {
    event(x, {"DIV", m.end_year(), m.end_mmdd(), 0, end_place, false, false});
  }
  if ((x.mask & kMaskNotes) != 0 && m.first_comment() > 0) note_551(x, 1, m.first_comment());
}

void family(ExportContext& x, int k) {
  const WorkFamily& f = x.t.families[k];
  family_head(x, k);
  // A family without a marriage record still gets its FAM record and is counted.
  if (f.MRN != 0) marriage(x, f);
  x.count(kTypeFamilies);
}

}  // namespace

std::vector<std::string> note_lines(ExportContext& x, int first) {
  std::string text;
  db::CommentRecord c;
  int rec = first;
  // The step limit ends the walk if the links of the comment records run in a circle. A read error
  // keeps the text gathered so far.
  for (int steps = 0; rec > 0 && steps <= x.db.misc_count(); ++steps) {
    if (!x.db.read_misc(rec, &c).ok()) break;
    const std::string_view t = c.comment_text();
    text = text_end(text + std::string(t));
    // A record that ends in a blank gets one back after text_end, so its last word does not run
    // into the first word of the next record.
    if (!t.empty() && t.back() == ' ') text += ' ';
    x.count(kTypeNotes);
    rec = c.next();
  }
  std::vector<std::string> lines;
  size_t start = 0;
  for (size_t bs = text.find('\\');; bs = text.find('\\', start)) {
    std::string piece = trimmed(text.substr(start, bs == std::string::npos ? bs : bs - start));
    while (!piece.empty() && piece.front() == ' ') piece.erase(0, 1);
    if (!piece.empty() || lines.empty()) lines.push_back(piece);
    if (bs == std::string::npos) break;
    start = bs + 1;
  }
  return lines;
}

std::string date_551(int year, int mmdd) {
  if (year <= 0 || year >= db::kUnknownDateYear) return std::string();
  int month = mmdd / 100;
  if (month < 0 || month > 12) month = 0;
  const int day = mmdd % 100;
  std::string s;
  // The day is written only with a month: 203 with 1850 gives "3 FEB 1850", 200 gives "FEB 1850",
  // and 1303 gives "1850" because month 13 counts as none.
  if (month > 0 && day > 0 && day <= 31) s += std::to_string(day) + " ";
  if (month > 0) s += std::string(kMonths[month]) + " ";
  return s + std::to_string(year);
}

std::string escape_551(std::string_view text) {
  std::string out;
  for (char c : text) {
    out += c;
    if (c == '@') out += '@';
  }
  return out;
}

void person_head(ExportContext& x, int s, const db::PersonRecord& p, Escape escape) {
  x.out.line(0, "@I" + std::to_string(s) + "@ INDI");
  const std::string given = text_end(p.GIVEN()), surname = text_end(p.SURNAME());
  // The slashes mark the surname and stay even when it is empty, as in "Anna //".
  const std::string name = given.empty() ? "/" + surname + "/" : given + " /" + surname + "/";
  x.out.line(1, "NAME " + escape(name));
  if (!given.empty()) x.out.line(2, "GIVN " + escape(given));
  if (!surname.empty()) x.out.line(2, "SURN " + escape(surname));
  const char sex = p.SEX() == 'M' || p.SEX() == 'F' ? p.SEX() : 'U';
  x.out.line(1, std::string("SEX ") + sex);
}

Places places_of(ExportContext& x, int rec) {
  Places places;
  db::PlaceRecord place;
  // Both places stay empty if places are not selected, there is no record or it cannot be read, so
  // callers need only test for empty text.
  if ((x.mask & kMaskPlaces) != 0 && rec > 0 && x.db.read_misc(rec, &place).ok()) {
    places.first = trimmed(place.first_place());
    places.second = trimmed(place.second_place());
  }
  return places;
}

std::vector<int> own_families(ExportContext& x, int s) {
  const WorkPerson& w = x.t.persons[s];
  std::vector<int> own;
  for (int ref = w.MREC, steps = 0; ref != 0 && steps <= x.t.family_total(); ++steps) {
    const WorkFamily* fam = x.t.family(ref);
    if (fam == nullptr) break;
    own.push_back(x.t.family_number(ref));
    // The next link depends on the person's role in this family: HOF as husband, WOF as wife. If
    // the family names the person as neither, the sex decides. The step limit guards against a
    // circular chain.
    ref = fam->HID == s ? fam->HOF
                        : (fam->WID == s ? fam->WOF : (w.SEX == 'M' ? fam->HOF : fam->WOF));
  }
  return own;
}

void family_head(ExportContext& x, int k) {
  const WorkFamily& f = x.t.families[k];
  x.out.line(0, "@F" + std::to_string(k) + "@ FAM");
  if (f.HID != 0) x.out.line(1, "HUSB @I" + std::to_string(f.HID) + "@");
  if (f.WID != 0) x.out.line(1, "WIFE @I" + std::to_string(f.WID) + "@");
  // The child chain is followed through one parent, the husband if there is one and otherwise the
  // wife.
  const int parent = f.HID != 0 ? f.HID : f.WID;
  for (int c = f.CH1, steps = 0; c > 0 && steps <= x.t.person_total(); ++steps) {
    const WorkPerson& w = x.t.persons[c];
    // The chain can hold that parent's children with another partner, so a child is listed only if
    // both parents match this family.
    if (w.FID == f.HID && w.MID == f.WID) x.out.line(1, "CHIL @I" + std::to_string(c) + "@");
    // Each child has one sibling link for each parent, and the one belonging to the chosen parent
    // must be taken. A child with neither link ends the walk.
    c = w.FID == parent ? w.FSIB : (w.MID == parent ? w.MSIB : 0);
  }
}

ExportEnd write_records(ExportContext& x, RecordWriter individual, RecordWriter family) {
  ExportEnd end = ExportEnd::kFinished;
  // A failed write ends the loops but leaves the result at kFinished, so the error has to be read
  // from x.out.status(). A stop request is seen between records, never inside one.
  for (int s = 1; s <= x.t.person_total() && x.out.status().ok(); ++s) {
    if (x.ui.stop_requested([] { return std::string(); })) {
      end = ExportEnd::kStopped;
      break;
    }
    individual(x, s);
  }
  for (int k = 1; k <= x.t.family_total() && end == ExportEnd::kFinished && x.out.status().ok();
       ++k) {
    if (x.ui.stop_requested([] { return std::string(); })) {
      end = ExportEnd::kStopped;
      break;
    }
    family(x, k);
  }
  return end;
}

ExportEnd write_551(ExportContext& x, const ExportRequest& request) {
  header(x, request);
  const ExportEnd end = write_records(x, individual, family);
  // These lines follow even after a stop, so a shortened file still has the source its citations
  // point to and ends with its trailer.
  x.out.line(0, "@S1@ SOUR");
  line(x, 1, "TITL", "Tavrenna family database");
  line(x, 0, "TRLR");
  return end;
}

}  // namespace tav::tavgedcm
