/*
 * Builds one information record from a level-1 line and the deeper lines under it. info_type_v7
 * picks the record type; read_info_v7 then takes a record number, collects the period, status and
 * notes line by line, and fills in the texts once the structure has ended. Finished records are
 * linked through their next fields, and the caller's tails array remembers between calls where
 * each chain ends. Lines and dates that find no place are counted as unprocessed.
 */
#include "programs/tavgedcm/import_v7_info.h"

#include <string>
#include <vector>

#include "programs/tavgedcm/date_v7.h"
#include "programs/tavgedcm/export_70.h"
#include "programs/tavgedcm/import_notes.h"
#include "programs/tavgedcm/import_records.h"

namespace tav::tavgedcm {
namespace {

// The texts of an education record: level, subjects and degree, ", " between them.
std::vector<std::string> parts(std::string_view text) {
  std::vector<std::string> out;
  for (size_t from = 0;;) {
    const size_t comma = text.find(", ", from);
    // After three pieces the rest stays whole, commas included: "a, b, c, d, e" gives "a", "b",
    // "c" and "d, e".
    if (comma == std::string_view::npos || out.size() == 3) {
      out.emplace_back(text.substr(from));
      return out;
    }
    out.emplace_back(text.substr(from, comma - from));
    from = comma + 2;
  }
}

void set_texts(db::InfoRecord& r, int type, std::string_view payload, std::string_view status) {
  // Blanks the whole text area first, since each type below fills only its own fields; done after
  // the switch it would wipe them.
  r.set_field(db::text_field("text", db::InfoLayout::kTextOffset,
                             db::kMiscLength - db::InfoLayout::kTextOffset),
              "");
  switch (type) {
    case db::kEducationType: {
      const std::vector<std::string> p = parts(payload);
      const db::Field fields[] = {db::EducationLayout::level, db::EducationLayout::subject1,
                                  db::EducationLayout::subject2, db::EducationLayout::degree};
      for (size_t k = 0; k < p.size() && k < 4; ++k) r.set_field(fields[k], p[k]);
      break;
    }
    case db::kOccupationType:
      r.set_field(db::OccupationLayout::occupation, payload);
      break;
    case db::kMilitaryType:
      r.set_field(db::MilitaryLayout::rank, payload);
      r.set_field(db::MilitaryLayout::status, status);
      break;
    case db::kMedicalType:
      r.set_field(db::MedicalLayout::diagnosis, payload);
      r.set_field(db::MedicalLayout::status, status);
      break;
  }
}

// A date of the period, counted when the database cannot hold it.
void period_date(ImportState& st, std::string_view text, int* year, int* mmdd) {
  const DateV7 d = parse_date_v7(text);
  if (d.lost) st.unprocessed();
  *year = d.date.has_year ? d.date.year : 0;
  *mmdd = d.date.mmdd;
}

}  // namespace

Period read_period_v7(ImportState& st, std::string_view v) {
  Period p;
  if (v.substr(0, 5) == "FROM ") {
    const size_t to = v.find(" TO ");
    // In "FROM 1900 TO 1910" the " TO " is at 9, so the first date is the 4 characters from 5 and
    // the second starts at 13.
    period_date(st, v.substr(5, to == std::string_view::npos ? to : to - 5), &p.from_year,
                &p.from_mmdd);
    if (to != std::string_view::npos) period_date(st, v.substr(to + 4), &p.to_year, &p.to_mmdd);
  } else if (v.substr(0, 3) == "TO ") {
    period_date(st, v.substr(3), &p.to_year, &p.to_mmdd);
  } else {
    period_date(st, v, &p.from_year, &p.from_mmdd);
  }
  return p;
}

int info_type_v7(std::string_view tag) {
  if (tag == "EDUC") return db::kEducationType;
  if (tag == "OCCU") return db::kOccupationType;
  if (tag == kMilitaryTag.tag) return db::kMilitaryType;
  if (tag == kMedicalTag.tag) return db::kMedicalType;
  return 0;
}

void read_info_v7(ImportState& st, db::PersonRecord& p, int type, InfoTails& tails) {
  const int rec = st.new_misc_rec();
  if (rec == 0) {
    st.unprocessed();
    for (st.next_line(); st.line.well_formed && st.line.level > 1; st.next_line()) {
      st.unprocessed();
    }
    return;
  }
  db::InfoRecord r(ImportState::misc_template().bytes());
  r.set_prefix(type, rec, db::kPersonType, p.ID());
  r.set_next(0);
  r.set_first_address(0);
  // Copied now, because st.next_line() puts another line in st.line before the texts are set.
  const std::string payload(st.line.value);
  std::string status;
  NoteChain chain{type, rec};
  for (st.next_line(); !st.line.end_of_file && st.line.well_formed && st.line.level > 1;) {
    const GedLine& g = st.line;
    const bool medical_or_military = type == db::kMilitaryType || type == db::kMedicalType;
    if (g.level == 2 && g.is("DATE")) {
      const Period period = read_period_v7(st, g.value);
      r.set_date1(period.from_year, period.from_mmdd);
      r.set_date2(period.to_year, period.to_mmdd);
    } else if (g.level == 2 && g.is("TYPE") && medical_or_military) {
      status = g.value;
    } else if (g.level == 2 && (g.is("NOTE") || g.tag == "SNOTE") && st.types(kMaskNotes)) {
      NoteBuilder note(st, chain);
      put_note_value(st, note, true);
      read_note_lines(st, note, 2);
      note.finish();
      // The note's readers have already moved on to the line after it, so the st.next_line() below
      // must not run.
      continue;
    } else {
      st.unprocessed();  // the address of the record, its sources and the rest
    }
    st.next_line();
  }
  // Waits for the end of the loop, as a TYPE line may come anywhere in the structure.
  set_texts(r, type, payload, status);
  r.set_first_comment(chain.first);
  st.note_error(st.db.write_misc(rec, r));
  int& tail = tails[type - db::kFirstInfoType];
  // The first record of a type hangs on the person, whose record is changed here but not written;
  // a later one is linked by rewriting the record before it.
  if (tail == 0) {
    p.set_INFO(type, rec);
  } else {
    db::InfoRecord before;
    if (st.db.read_misc(tail, &before).ok()) {
      before.set_next(rec);
      st.note_error(st.db.write_misc(tail, before));
    }
  }
  tail = rec;
}

}  // namespace tav::tavgedcm
