// The individual record of one exported person, in the dialect's pieces.
#include <string>

#include "programs/tavgedcm/export_records.h"

namespace tav::tavgedcm {
namespace {

using db::PersonRecord;
namespace pf = db::person_flags;

std::string four_digits(int n) {
  std::string s = std::to_string(n);
  // The size test also keeps the unsigned 4 - s.size() from wrapping: 930 becomes 0930, while five
  // or more digits pass unchanged.
  if (s.size() < 4) s.insert(0, 4 - s.size(), '0');
  return s;
}

struct Event {
  std::string_view tag;  // "BIRT " or "DEAT "
  int year, mmdd, time;
  std::string_view place;
  bool uncertain, confirmed;
  bool date_line;
};

void write_event(ExportContext& x, const Event& e) {
  x.out.line(1, e.tag);
  if (e.date_line) {
    DateText room;
    if (x.dialect == Dialect::kPaf20) {
      x.line(2, "DATE ", date_paf20(e.year, e.mmdd, room), e.uncertain ? 'A' : ' ');
    } else {
      x.line(2, "DATE ", date_paf21(e.year, e.mmdd, room));
    }
  }
  // PAF 2.0 gets no QUAY line: uncertainty is the A after its date, and a confirmation is not
  // written. In the other dialects confirmed wins when both flags are set.
  if (x.dialect != Dialect::kPaf20 && (e.uncertain || e.confirmed)) {
    x.out.line(2, e.confirmed ? "QUAY 3" : "QUAY 0");
  }
  if (e.time > 0) x.line(2, "TIME ", four_digits(e.time));
  if (!db::is_blank(e.place)) {
    x.line(2, "PLAC ", e.place);
    x.count(kTypePlaces);
  }
}

void write_events(ExportContext& x, const PersonRecord& p) {
  // No place record: no place (an empty text, as quick to test as it is blank).
  std::string_view birth_place, death_place;
  const db::PlaceRecord* place = nullptr;
  // With places masked out or the record unreadable, both texts stay empty, so a place cannot
  // bring an event about below.
  if ((x.mask & kMaskPlaces) != 0 && p.PLACEREC() > 0) {
    if (x.db.view_misc(p.PLACEREC(), &place).ok()) {
      birth_place = place->first_place();
      death_place = place->second_place();
    }
  }
  const int f = p.FLAGS();
  const bool bu = f & pf::kBirthUncertain, bc = f & pf::kBirthConfirmed;
  if (p.BYEAR() != 0 || p.BMMDD() != 0 || p.BTIME() != 0 || !db::is_blank(birth_place)) {
    write_event(x, {"BIRT ", p.BYEAR(), p.BMMDD(), p.BTIME(), birth_place, bu, bc,
                    p.BYEAR() != 0 || p.BMMDD() != 0 || bu || bc});
  }
  const bool du = f & pf::kDeathUncertain, dc = f & pf::kDeathConfirmed;
  // Unlike a birth, a death is written for one of its flags alone, and that flag also brings the
  // DATE line.
  if (p.DYEAR() != 0 || p.DMMDD() != 0 || p.DTIME() != 0 || !db::is_blank(death_place) || du ||
      dc) {
    // A death known only by its place or time, or with a year from kUnknownDateYear up and no
    // month or day, gets DEAT without a DATE line unless a flag is set.
    const bool dated =
        (p.DYEAR() > 0 && p.DYEAR() < db::kUnknownDateYear) || p.DMMDD() > 0 || du || dc;
    write_event(x, {"DEAT ", p.DYEAR(), p.DMMDD(), p.DTIME(), death_place, du, dc, dated});
  }
}

// The first older full sibling, following the reversed sibling links (PAF 2.0).
int older_full_sibling(const ExportTables& t, int s) {
  const WorkPerson& w = t.persons[s];
  const bool father_side = w.FID != 0;
  // Siblings are linked once per parent, so the walk stays on one side: the father's when he is
  // exported, else the mother's. With neither exported the link is 0 and the loop does not start.
  int c = father_side ? w.FSIB : w.MSIB;
  for (int steps = 0; c > 0 && steps <= t.person_total(); ++steps) {
    const WorkPerson& o = t.persons[c];
    // Half siblings on this chain are passed over, as both parents must agree.
    if (o.FID == w.FID && o.MID == w.MID) return c;
    c = father_side ? o.FSIB : o.MSIB;
  }
  return 0;
}

void write_families(ExportContext& x, int s, const PersonRecord& p, const WorkPerson& w) {
  const bool paf20 = x.dialect == Dialect::kPaf20;
  if (w.PMREC != 0) {
    const int n = x.t.family_number(w.PMREC);
    if (paf20) {
      x.out.line(1, "PARE ");
      x.line(2, "RFN @", n, "@ ");
    } else {
      x.line(1, "FAMC @F", n, "@ ");
    }
  }
  // These level 2 lines belong under the PARE line above, so they need a parents' family.
  if (paf20 && w.PMREC != 0) {
    if (p.FLAGS() & pf::kFatherAdoptive) x.out.line(2, "ADFA ");
    if (p.FLAGS() & pf::kMotherAdoptive) x.out.line(2, "ADMO ");
  }
  int ref = w.MREC;
  for (int steps = 0; ref != 0 && steps <= x.t.family_total(); ++steps) {
    const WorkFamily* f = x.t.family(ref);
    if (f == nullptr) break;
    const int n = x.t.family_number(ref);
    if (paf20) {
      x.out.line(1, "FAMI ");
      x.line(2, "RFN @", n, "@ ");
      break;  // the earlier ones are reached through the families' OTHE lines
    }
    x.line(1, "FAMS @F", n, "@ ");
    // The chain goes on through the link of the side s holds: with s 5 and HID 5, HOF is next. If
    // neither partner is s, the sex decides, matching own_side(), through which the links were
    // stored.
    ref = f->HID == s ? f->HOF : (f->WID == s ? f->WOF : (w.SEX == 'M' ? f->HOF : f->WOF));
  }
  if (paf20) {
    if (const int older = older_full_sibling(x.t, s); older != 0) {
      x.out.line(1, "SIBL ");
      x.line(2, "OLD @", older, "@ ");
    }
  }
}

}  // namespace

void write_individual(ExportContext& x, int s) {
  const int id = x.t.person_of[s];
  const PersonRecord* read = nullptr;
  if (!x.db.view_person(id, &read).ok()) return;
  const PersonRecord& p = *read;
  const bool paf20 = x.dialect == Dialect::kPaf20;
  if (paf20) {
    x.line(0, "@", s, "@INDI");
  } else {
    x.line(0, "@I", s, "@ INDI");
  }
  // This is the database ID, unlike the export number in the record's first line: person 40
  // exported third gets @I3@ and REFN 40.
  x.line(1, paf20 ? "RFN " : "REFN ", id);
  // Given names, "/", surname, "/", each up to its first run of three spaces.
  x.line(1, "NAME ", text_end_view(p.GIVEN()), '/', text_end_view(p.SURNAME()), '/');
  if (p.snus()) x.out.line(1, "SNUS Y");
  if (p.SEX() != ' ') x.line(1, "SEX ", p.SEX());
  write_events(x, p);
  write_families(x, s, p, x.t.persons[s]);
  if ((x.mask & kMaskNotes) != 0 && p.COMREC() > 0) write_note(x, 1, p.COMREC());
  x.count(kTypeNames);
}

}  // namespace tav::tavgedcm
