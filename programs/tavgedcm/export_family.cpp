// The family record of one workfile family: partners, children, the marriage and its note.
#include <string>

#include "programs/tavgedcm/export_records.h"

namespace tav::tavgedcm {
namespace {

void write_partner(ExportContext& x, std::string_view tag, int id, int other) {
  if (id == 0) return;
  if (x.dialect != Dialect::kPaf20) {
    x.line(1, tag, " @I", id, "@ ");
    return;
  }
  x.line(1, tag, " ");
  x.line(2, "RFN @", id, "@ ");
  if (const int n = x.t.family_number(other); n != 0) x.line(2, "OTHE @", n, "@ ");
}

// PAF 2.1: every child of exactly this couple on the husband's (or the wife's) chain.
void write_children(ExportContext& x, const WorkFamily& f) {
  if (f.CH1 == 0) return;
  if (x.dialect == Dialect::kPaf20) {
    x.out.line(1, "CHIL ");
    x.line(2, "YOUN @", f.CH1, "@ ");
    return;
  }
  const int parent = f.HID != 0 ? f.HID : f.WID;
  int c = f.CH1;
  for (int steps = 0; c > 0 && steps <= x.t.person_total(); ++steps) {
    const WorkPerson& w = x.t.persons[c];
    if (w.FID == f.HID && w.MID == f.WID) x.line(1, "CHIL @I", c, "@ ");
    c = w.FID == parent ? w.FSIB : (w.MID == parent ? w.MSIB : 0);
  }
}

void write_marriage(ExportContext& x, const db::MarriageRecord& m) {
  std::string_view place;  // no place record: no place
  const db::PlaceRecord* p = nullptr;
  if ((x.mask & kMaskPlaces) != 0 && m.place_record() > 0) {
    if (x.db.view_misc(m.place_record(), &p).ok()) place = p->first_place();
  }
  const bool dated = m.marriage_year() != 0 || m.marriage_mmdd() != 0;
  if (dated || !db::is_blank(place)) {
    x.out.line(1, "MARR ");
    if (dated) {
      DateText room;
      x.line(2, "DATE ",
             x.dialect == Dialect::kPaf20 ? date_paf20(m.marriage_year(), m.marriage_mmdd(), room)
                                          : date_paf21(m.marriage_year(), m.marriage_mmdd(), room));
    }
    if (!db::is_blank(place)) {
      x.line(2, "PLAC ", place);
      x.count(kTypePlaces);
    }
  }
  if (m.is_divorce()) x.out.line(1, x.dialect == Dialect::kPaf20 ? "DIVO " : "DIV Y");
  if ((x.mask & kMaskNotes) != 0 && m.first_comment() > 0) write_note(x, 1, m.first_comment());
}

// A marriage record made only to join the parents of a child (by an import of a PFAM
// family) stays one when it is exported again.
bool is_parent_record(const db::MarriageRecord& m) {
  return db::trim_right(m.relationship()) == db::kParentRecText;
}

}  // namespace

void write_family(ExportContext& x, int k) {
  const WorkFamily& f = x.t.families[k];
  if (x.dialect == Dialect::kPaf20) {
    x.line(0, "@", k, "@FAMI ");
  } else {
    x.line(0, "@F", k, "@ FAM ");
  }
  const db::MarriageRecord* m = nullptr;
  const bool married = f.MRN != 0 && x.db.view_misc(f.MRN, &m).ok();
  if (f.MRN == 0 || (married && is_parent_record(*m))) x.out.line(1, "PFAM");
  write_partner(x, "HUSB", f.HID, f.HOF);
  write_partner(x, "WIFE", f.WID, f.WOF);
  write_children(x, f);
  if (married) write_marriage(x, *m);
  x.count(kTypeFamilies);
}

}  // namespace tav::tavgedcm
