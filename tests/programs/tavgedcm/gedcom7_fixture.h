// What the GEDCOM 7 tests share: the 7.0 export of a session's database, the database as
// 7.0 carries it (person by person, with marriages and children), and the round trip that
// checks an export with the structure checker, reads it back and compares the databases.
#pragma once

#include <algorithm>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "common/database/chains.h"
#include "common/platform/concat.h"
#include "programs/tavgedcm/date_v7.h"
#include "programs/tavgedcm/export_551.h"
#include "tests/programs/tavgedcm/gedcom7_checker.h"
#include "tests/programs/tavgedcm/validate_fixture.h"

namespace tav::tavgedcm::test {

inline std::string export_70(Session& s) {
  auto d = s.open();
  EXPECT_TRUE(d->open_address_file());
  return export_all(*d, Dialect::kGedcom70);
}

// A comment chain as 7.0 carries it: its lines (cut at each "\"), blanks at the ends aside.
inline std::vector<std::string> note_of(db::Database& d, int first) {
  if (first <= 0) return {};
  GedWriter out(nullptr);
  ExportTables t;
  JobUi ui;
  ExportContext x{d, t, Dialect::kGedcom70, kInitialMask, out, ui};
  std::vector<std::string> lines = note_lines(x, first);
  if (lines.size() == 1 && lines[0].empty()) lines.clear();
  // Blanks in a row count as one: where they fall at the end of a comment record, the
  // running text keeps one, and a chain written anew cuts its records elsewhere.
  for (std::string& l : lines) {
    l.erase(std::unique(l.begin(), l.end(), [](char a, char b) { return a == ' ' && b == ' '; }),
            l.end());
  }
  return lines;
}

inline std::string place_pair(db::Database& d, int rec) {
  db::PlaceRecord p;
  if (rec <= 0 || !d.read_misc(rec, &p).ok()) return "|";
  return trimmed(p.first_place()) + "|" + trimmed(p.second_place());
}

// A date as the file writes it (a day the month lacks, or a month above 12, is not carried).
inline std::string date_text(int year, int mmdd) {
  return year == db::kUnknownDateYear ? "unknown" : date_v7(year, mmdd);
}

// The residences of an address chain as 7.0 carries them, each on a line of its own: the
// period, the street lines that are not blank (in their order), city, state, postal code,
// telephone and note.
inline std::string residences_of(db::Database& d, int head) {
  std::ostringstream o;
  db::AddressWalk walk(d, head);
  for (db::AddressRecord a; walk.next(&a);) {
    o << "\n  residence " << date_text(a.from_year(), a.from_mmdd()) << " - "
      << date_text(a.to_year(), a.to_mmdd()) << " [";
    for (std::string_view l : {a.line1(), a.line2()}) {
      if (!db::is_blank(l)) o << trimmed(l) << "|";
    }
    o << trimmed(a.city()) << "|" << trimmed(a.state()) << "|" << trimmed(a.zip()) << "] "
      << db::format_phone(a) << " note";
    for (const std::string& l : note_of(d, a.first_comment())) o << " [" << l << "]";
  }
  return o.str();
}

// One person as 7.0 carries it, with its marriages in chain order and its children.
inline std::string carried(db::Database& d, int id, const std::set<int>& husbands,
                           const std::set<int>& wives) {
  db::PersonRecord p;
  if (!d.read_person(id, &p).ok()) return "unreadable";
  std::ostringstream o;
  char sex = p.SEX() == 'M' || p.SEX() == 'F' ? p.SEX() : 'U';
  // The import gives a partner of no sex the one the family gives it.
  if (sex == 'U' && husbands.count(id)) sex = 'M';
  if (sex == 'U' && wives.count(id)) sex = 'F';
  const int f = p.FLAGS();
  // The adoptive markers of each parent go out (PEDI, or an ADOP event for one parent);
  // STAT is said of the child's link to the family, not of one parent's side.
  const int adoptive = f & (db::person_flags::kFatherAdoptive | db::person_flags::kMotherAdoptive);
  const bool questioned =
      (f & (db::person_flags::kFatherSecond | db::person_flags::kMotherSecond)) != 0;
  o << text_end(p.GIVEN()) << " /" << text_end(p.SURNAME()) << "/ " << sex << " born "
    << date_text(p.BYEAR(), p.BMMDD()) << " " << p.BTIME() << " died "
    << date_text(p.DYEAR(), p.DMMDD()) << " " << p.DTIME() << " flags "
    << (f & (db::person_flags::kBirthUncertain | db::person_flags::kBirthConfirmed |
             db::person_flags::kDeathUncertain | db::person_flags::kDeathConfirmed))
    << " adoptive " << adoptive << (questioned ? " questioned" : "") << " places "
    << place_pair(d, p.PLACEREC()) << " parents " << p.FID() << "," << p.MID() << " note";
  for (const std::string& l : note_of(d, p.COMREC())) o << " [" << l << "]";
  db::MarriageWalk marriages(d, id, p.MREC());
  for (db::MarriageRecord m; marriages.next(&m);) {
    // A family of parents only goes out as a FAM without MARR and comes back as a marriage
    // record of parents only, where the database may have had none (its children are
    // linked to their parents directly).
    if (db::trim_right(m.relationship()) == db::kParentRecText) continue;
    o << "\n  marriage " << m.spouse1() << "+" << m.spouse2() << " on "
      << date_text(m.marriage_year(), m.marriage_mmdd());
    if (m.is_divorce()) o << " divorced " << date_text(m.end_year(), m.end_mmdd());
    o << " places " << place_pair(d, m.place_record()) << " note";
    for (const std::string& l : note_of(d, m.first_comment())) o << " [" << l << "]";
    o << residences_of(d, m.first_address());
  }
  o << residences_of(d, p.ADDRREC());
  // The education, occupation, military and medical records, each chain in its order.
  for (int type = db::kEducationType; type <= db::kMedicalType; ++type) {
    db::InfoWalk infos(d, type, p.INFO(type));
    for (db::InfoRecord r; infos.next(&r);) {
      const std::string_view text =
          r.bytes().size() > 20
              ? std::string_view(reinterpret_cast<const char*>(r.bytes().data()) + 20, 30)
              : std::string_view();
      o << "\n  info " << type << " [" << text << "] " << date_text(r.date1_year(), r.date1_mmdd())
        << " - " << date_text(r.date2_year(), r.date2_mmdd()) << " note";
      for (const std::string& l : note_of(d, r.first_comment())) o << " [" << l << "]";
    }
  }
  // The children of each other parent in their order (a file orders the children of each
  // family, not those of one parent's families among each other).
  db::ChildWalk children(d, id, p.FCH());
  std::map<int, std::string> by_other;
  for (db::PersonRecord c; children.next(&c);) {
    by_other[c.FID() == id ? c.MID() : c.FID()] += concat(" ", std::to_string(c.ID()));
  }
  for (const auto& [other, ids] : by_other) o << "\n  children with " << other << ":" << ids;
  return o.str();
}

// Every person of the database the block names, as 7.0 carries it.
inline std::vector<std::string> carried_database(Session& s) {
  auto d = s.open();
  EXPECT_TRUE(d->open_address_file());
  std::set<int> husbands, wives;
  for (int id = 1; id <= d->person_count(); ++id) {
    db::PersonRecord p;
    if (!d->read_person(id, &p).ok()) continue;
    db::MarriageWalk marriages(*d, id, p.MREC());
    for (db::MarriageRecord m; marriages.next(&m);) {
      if (m.spouse1() != 0) husbands.insert(m.spouse1());
      if (m.spouse2() != 0) wives.insert(m.spouse2());
    }
    if (p.FID() != 0) husbands.insert(p.FID());
    if (p.MID() != 0) wives.insert(p.MID());
  }
  std::vector<std::string> out;
  for (int id = 1; id <= d->person_count(); ++id) out.push_back(carried(*d, id, husbands, wives));
  return out;
}

// The persons of two databases as 7.0 carries them, compared person by person.
inline void expect_same_carried(const std::vector<std::string>& before,
                                const std::vector<std::string>& after) {
  EXPECT_EQ(after.size(), before.size());
  for (size_t k = 0; k < before.size() && k < after.size(); ++k) {
    EXPECT_EQ(after[k], before[k]) << "person " << k + 1;
  }
}

// Exports the database of `s`, checks the file, reads it back into a new database (a
// session of its own, which is the current folder from then on) and compares the two; the
// file is returned.
inline std::string round_trip(Session& s) {
  const std::string text = export_70(s);
  for (const std::string& f : check_gedcom7(text)) ADD_FAILURE() << f;
  const std::vector<std::string> before = carried_database(s);
  Session back;
  const ImportResult r = import_text(back, text, Dialect::kPaf21);
  EXPECT_EQ(r.persons, static_cast<int>(before.size()));
  expect_same_carried(before, carried_database(back));
  for (const std::string& fault : validation_faults(back)) ADD_FAILURE() << fault;
  return text;
}

}  // namespace tav::tavgedcm::test
