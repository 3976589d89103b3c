#include "programs/tavgedcm/export_70.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "common/database/chains.h"
#include "common/platform/concat.h"
#include "programs/tavgedcm/date_v7.h"
#include "programs/tavgedcm/export_551.h"

namespace tav::tavgedcm {
namespace {

namespace pf = db::person_flags;

// The uncertain and confirmed markers of a date go out as the quality of a source citation
// of the event (QUAY 0: "unreliable evidence or estimated data", QUAY 3: "direct and primary
// evidence"), citing the one source record of the file; the date itself stays as stored,
// so a reader that ignores the quality still has the exact date. The import reads them back.
constexpr std::string_view kSourceRef = "@S1@";

std::string trimmed(std::string_view s) {
  return std::string(db::trim_right(s));
}

void line(ExportContext& x, int level, std::string_view tag, std::string_view value = {}) {
  std::string text(tag);
  if (!value.empty()) {
    text += ' ';
    text += escape_70(value);
  }
  x.out.line(level, text);
}

void pointer(ExportContext& x, int level, std::string_view tag, std::string_view xref) {
  x.out.line(level, std::string(tag) + " " + std::string(xref));
}

// A text of several lines: the first as `tag`'s value, the others as CONT lines.
void text_lines(ExportContext& x, int level, std::string_view tag,
                const std::vector<std::string>& lines) {
  for (size_t k = 0; k < lines.size(); ++k) {
    line(x, k == 0 ? level : level + 1, k == 0 ? tag : "CONT", lines[k]);
  }
}

void note(ExportContext& x, int level, int first) {
  if ((x.mask & kMaskNotes) == 0 || first <= 0) return;
  const std::vector<std::string> lines = note_lines(x, first);
  if (lines.empty() || (lines.size() == 1 && lines[0].empty())) return;
  text_lines(x, level, "NOTE", lines);
}

void header(ExportContext& x, const ExportRequest& r) {
  const HeaderFields& h = r.header;
  const DateTime& d = r.today;
  line(x, 0, "HEAD");
  line(x, 1, "GEDC");
  line(x, 2, "VERS", "7.0");
  line(x, 1, "SCHMA");
  for (const ExtensionTag& t : {kMilitaryTag, kMedicalTag}) {
    line(x, 2, "TAG", std::string(t.tag) + " " + std::string(t.uri));
  }
  const std::string source = trimmed(h.value[kSource]);
  line(x, 1, "SOUR", source.empty() || source.find(' ') != std::string::npos ? "TAVRENNA" : source);
  line(x, 2, "NAME", "Tavrenna");
  const std::string today = date_v7(d.year, d.month * 100 + d.day);
  if (!today.empty() && d.day > 0) {
    line(x, 1, "DATE", today);
    char time[16];
    std::snprintf(time, sizeof time, "%02d:%02d:%02d", d.hour, d.minute, d.second);
    line(x, 2, "TIME", time);
  }
  pointer(x, 1, "SUBM", "@U1@");
  std::vector<std::string> comments;
  for (int f : {kComment1, kComment2, kComment3}) {
    if (!h.blank(f)) comments.push_back(trimmed(h.value[f]));
  }
  text_lines(x, 1, "NOTE", comments);
  x.out.line(0, "@U1@ SUBM");
  const std::string name = trimmed(h.value[kSubName]);
  line(x, 1, "NAME", name.empty() ? "Unknown" : name);
  std::vector<std::string> address;
  for (int f : {kAddress1, kAddress2, kAddress3}) {
    if (!h.blank(f)) address.push_back(trimmed(h.value[f]));
  }
  text_lines(x, 1, "ADDR", address);
  if (!h.blank(kPhone)) line(x, 1, "PHON", trimmed(h.value[kPhone]));
}

struct Event70 {
  std::string_view tag;
  int year, mmdd, time;
  std::string place;
  bool uncertain, confirmed;
};

void event(ExportContext& x, const Event70& e) {
  const std::string date = date_v7(e.year, e.mmdd);
  const bool has_place = !e.place.empty();
  // "Y": it happened, on a date not known (the year 9999, or nothing else to say).
  const bool nothing = date.empty() && !has_place && e.time <= 0 && !e.uncertain && !e.confirmed;
  line(x, 1, e.tag, nothing || (date.empty() && e.year == db::kUnknownDateYear) ? "Y" : "");
  if (nothing) return;
  if (!date.empty() || e.time > 0) line(x, 2, "DATE", date);  // a TIME needs its DATE
  if (e.time > 0) {
    char t[16];
    std::snprintf(t, sizeof t, "%02d:%02d", e.time / 100 % 100, e.time % 100);
    line(x, 3, "TIME", t);
  }
  if (has_place) {
    line(x, 2, "PLAC", e.place);
    x.count(kTypePlaces);
  }
  if (e.uncertain || e.confirmed) {
    pointer(x, 2, "SOUR", kSourceRef);
    line(x, 3, "QUAY", e.confirmed ? "3" : "0");
  }
}

void address(ExportContext& x, const db::AddressRecord& a);

// The residences of an address chain: RESI with the period, the address and the comments.
void residences(ExportContext& x, int head) {
  if (head <= 0 || !x.db.address_available()) return;
  db::AddressWalk walk(x.db, head);
  db::AddressRecord a;
  while (walk.next(&a)) {
    line(x, 1, "RESI");
    const std::string period = period_70(a.from_year(), a.from_mmdd(), a.to_year(), a.to_mmdd());
    if (!period.empty()) line(x, 2, "DATE", period);
    address(x, a);
    note(x, 2, a.first_comment());
  }
}

// The address of a residence or an information record (level 2): the address as it reads
// (its lines, then city, state and postal code), its parts and the telephone.
void address(ExportContext& x, const db::AddressRecord& a) {
  const std::string city = trimmed(a.city()), state = trimmed(a.state()), zip = trimmed(a.zip());
  std::vector<std::string> lines;
  for (std::string_view l : {a.line1(), a.line2()}) {
    if (!db::is_blank(l)) lines.push_back(trimmed(l));
  }
  if (std::string town = town_line_70(city, state, zip); !town.empty()) lines.push_back(town);
  if (!lines.empty()) {
    text_lines(x, 2, "ADDR", lines);
    if (!city.empty()) line(x, 3, "CITY", city);
    if (!state.empty()) line(x, 3, "STAE", state);
    if (!zip.empty()) line(x, 3, "POST", zip);
  }
  if (const std::string phone = db::format_phone(a); !phone.empty()) line(x, 2, "PHON", phone);
}

}  // namespace

std::string town_line_70(std::string_view city, std::string_view state, std::string_view zip) {
  std::string town(city);
  if (!state.empty()) {
    if (!town.empty()) town += ", ";
    town += state;
  }
  if (!zip.empty()) {
    if (!town.empty()) town += ' ';
    town += zip;
  }
  return town;
}

namespace {

// The information records of a person: education, occupation, military and medical, each
// with the text of its fields, its period and its comments.
void information(ExportContext& x, const db::PersonRecord& p) {
  struct Kind {
    int type;
    std::string_view tag;
  };
  const Kind kinds[] = {{db::kEducationType, "EDUC"},
                        {db::kOccupationType, "OCCU"},
                        {db::kMilitaryType, kMilitaryTag.tag},
                        {db::kMedicalType, kMedicalTag.tag}};
  for (const Kind& k : kinds) {
    if (p.INFO(k.type) <= 0) continue;
    db::InfoWalk walk(x.db, k.type, p.INFO(k.type));
    db::InfoRecord r;
    while (walk.next(&r)) {
      std::vector<std::string_view> fields;
      std::string_view status;
      if (k.type == db::kEducationType) {
        fields = {r.level(), r.subject1(), r.subject2(), r.degree()};
      } else if (k.type == db::kOccupationType) {
        fields = {r.occupation()};
      } else if (k.type == db::kMilitaryType) {
        fields = {r.rank()};
        status = r.military_status();
      } else {
        fields = {r.diagnosis()};
        status = r.medical_status();
      }
      // The fields up to the last one filled, ", " between them (an empty one stays in its
      // place, so the import gives each its own field again).
      size_t filled = 0;
      for (size_t i = 0; i < fields.size(); ++i) {
        if (!db::is_blank(fields[i])) filled = i + 1;
      }
      std::string text;
      for (size_t i = 0; i < filled; ++i) text += (i == 0 ? "" : ", ") + trimmed(fields[i]);
      line(x, 1, k.tag, text);
      if (!db::is_blank(status)) line(x, 2, "TYPE", trimmed(status));
      const std::string period =
          period_70(r.date1_year(), r.date1_mmdd(), r.date2_year(), r.date2_mmdd());
      if (!period.empty()) line(x, 2, "DATE", period);
      // The place of the record (an attribute has one address: the first of its chain).
      db::AddressRecord a;
      if (r.first_address() > 0 && x.db.address_available() &&
          x.db.read_address(r.first_address(), &a).ok()) {
        address(x, a);
      }
      note(x, 2, r.first_comment());
    }
  }
}

void individual(ExportContext& x, int s) {
  db::PersonRecord p;
  if (!x.db.read_person(x.t.person_of[s], &p).ok()) return;
  const WorkPerson& w = x.t.persons[s];
  person_head(x, s, p, escape_70);
  const auto [birth_place, death_place] = places_of(x, p.PLACEREC());
  const int f = p.FLAGS();
  if (p.BYEAR() != 0 || p.BMMDD() != 0 || p.BTIME() != 0 || !birth_place.empty() ||
      (f & (pf::kBirthUncertain | pf::kBirthConfirmed)) != 0) {
    event(x, {"BIRT", p.BYEAR(), p.BMMDD(), p.BTIME(), birth_place, (f & pf::kBirthUncertain) != 0,
              (f & pf::kBirthConfirmed) != 0});
  }
  if (p.DYEAR() != 0 || p.DMMDD() != 0 || p.DTIME() != 0 || !death_place.empty() ||
      (f & (pf::kDeathUncertain | pf::kDeathConfirmed)) != 0) {
    event(x, {"DEAT", p.DYEAR(), p.DMMDD(), p.DTIME(), death_place, (f & pf::kDeathUncertain) != 0,
              (f & pf::kDeathConfirmed) != 0});
  }
  residences(x, p.ADDRREC());
  information(x, p);
  if (w.PMREC != 0) {
    const std::string family = "@F" + std::to_string(x.t.family_number(w.PMREC)) + "@";
    const bool by_father = (f & pf::kFatherAdoptive) != 0,
               by_mother = (f & pf::kMotherAdoptive) != 0;
    // Adopted by one parent only: an adoption event names which one (PEDI would say both).
    if (by_father != by_mother) {
      line(x, 1, "ADOP");
      pointer(x, 2, "FAMC", family);
      line(x, 3, "ADOP", by_father ? "HUSB" : "WIFE");
    }
    pointer(x, 1, "FAMC", family);
    // The markers of both parents belong to the child's link with the family; the
    // questionable one is a link in doubt ("CHALLENGED").
    if (by_father && by_mother) line(x, 2, "PEDI", "ADOPTED");
    if ((f & (pf::kFatherSecond | pf::kMotherSecond)) != 0) line(x, 2, "STAT", "CHALLENGED");
  }
  // In the workfile's order, from the latest marriage: the import chains the marriages in
  // the reverse of the FAMS lines, so the database's chain comes back as it was.
  for (int family : own_families(x, s)) pointer(x, 1, "FAMS", "@F" + std::to_string(family) + "@");
  line(x, 1, "REFN", std::to_string(p.ID()));
  note(x, 1, p.COMREC());
  x.count(kTypeNames);
}

void family(ExportContext& x, int k) {
  const WorkFamily& f = x.t.families[k];
  family_head(x, k);
  db::MarriageRecord m;
  if (f.MRN != 0 && x.db.read_misc(f.MRN, &m).ok()) {
    const auto [place, end_place] = places_of(x, m.place_record());
    if (db::trim_right(m.relationship()) != db::kParentRecText) {
      event(x, {"MARR", m.marriage_year(), m.marriage_mmdd(), 0, place, false, false});
    }
    if (m.is_divorce()) event(x, {"DIV", m.end_year(), m.end_mmdd(), 0, end_place, false, false});
    residences(x, m.first_address());
    note(x, 1, m.first_comment());
  }
  x.count(kTypeFamilies);
}

}  // namespace

std::string escape_70(std::string_view text) {
  return !text.empty() && text[0] == '@' ? concat("@", text) : std::string(text);
}

std::string period_70(int from_year, int from_mmdd, int to_year, int to_mmdd) {
  const std::string from = date_v7(from_year, from_mmdd), to = date_v7(to_year, to_mmdd);
  if (!from.empty() && !to.empty()) return "FROM " + from + " TO " + to;
  if (!from.empty()) return "FROM " + from;
  if (!to.empty()) return "TO " + to;
  return std::string();
}

ExportEnd write_70(ExportContext& x, const ExportRequest& request) {
  header(x, request);
  const ExportEnd end = write_records(x, individual, family);
  x.out.line(0, std::string(kSourceRef) + " SOUR");
  line(x, 1, "TITL", "Tavrenna family database");
  line(x, 0, "TRLR");
  return end;
}

}  // namespace tav::tavgedcm
