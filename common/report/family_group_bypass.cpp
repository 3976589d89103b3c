#include "common/report/family_group_bypass.h"

#include "common/database/chains.h"

namespace tav {

namespace {

bool has_info(const GroupOptions& o, const db::PersonRecord& p) {
  return (o.inc(kItemMedical) == 'Y' && p.INFO(db::kMedicalType) != 0) ||
         (o.inc(kItemEducation) == 'Y' && p.INFO(db::kEducationType) != 0) ||
         (o.inc(kItemOccupation) == 'Y' && p.INFO(db::kOccupationType) != 0) ||
         (o.inc(kItemMilitary) == 'Y' && p.INFO(db::kMilitaryType) != 0);
}

// The child test: true when the child is passed over, false when the wife test follows.
bool child_passed_over(db::Database& db, const GroupOptions& o, const Subjects& s, int id,
                       const db::PersonRecord& p) {
  if (!s.in_set(p.FID()) && !s.in_set(p.MID())) return false;
  if (p.FCH() != 0) return false;
  if (o.inc(kItemResidence) == 'Y' && p.ADDRREC() != 0) return false;
  if (o.inc(kItemComments) != 'N' && p.COMREC() != 0) return false;
  if (o.inc(kItemSpouse) != 'Y' || p.MREC() == 0) return true;
  db::MarriageRecord m;
  if (!db.read_misc(p.MREC(), &m).ok() || m.RTYPE() != db::kMarriageType) return false;
  if (m.place_record() != 0) return false;
  if (o.inc(kItemResidence) == 'Y' && m.first_address() != 0) return false;
  if (o.inc(kItemComments) != 'N' && m.first_comment() != 0) return false;
  const int next = m.next_for(id);
  if (next != 0) return false;  // a later marriage (or a broken chain)
  const int spouse_id = m.spouse_of(id);
  if (spouse_id == 0) return true;
  db::PersonRecord sp;
  if (!db.read_person(spouse_id, &sp).ok()) return false;
  if (o.inc(kItemComments) == 'A' && sp.COMREC() != 0) return false;
  if (sp.FID() != 0 || sp.MID() != 0) return false;
  const bool no_death = (sp.DYEAR() == 0 || sp.DYEAR() == db::kUnknownDateYear) && sp.DMMDD() == 0;
  return sp.PLACEREC() == 0 && sp.BYEAR() == 0 && sp.BMMDD() == 0 && no_death;
}

// The wife test: true when she is passed over.
bool wife_passed_over(db::Database& db, const GroupOptions& o, const Subjects& s, int id,
                      const db::PersonRecord& p) {
  if (p.SEX() != 'F' || p.MREC() == 0) return false;
  db::MarriageRecord m;
  if (!db.read_misc(p.MREC(), &m).ok() || m.RTYPE() != db::kMarriageType) return false;
  if (m.next_for(id) != 0) return false;
  const int husband = m.spouse_of(id);
  if (husband == 0 || !s.in_set(husband)) return false;
  // Her own comments show in her husband's report only with comments "A": with "Y" she is
  // printed, so that they are not lost.
  if (o.inc(kItemComments) == 'Y' && p.COMREC() != 0) return false;
  if (o.inc(kItemChildren) == 'N') return true;
  db::ChildWalk kids(db, id, p.FCH());
  db::PersonRecord child;
  while (kids.next(&child)) {
    if (child.FID() != husband) return false;
  }
  return true;
}

}  // namespace

bool bypass_prints(db::Database& db, const GroupOptions& o, const BypassRules& rules,
                   const Subjects& s, int id, const db::PersonRecord& p) {
  if (has_info(o, p)) return true;
  if (rules.child && o.inc(kItemChildren) != 'N' && child_passed_over(db, o, s, id, p))
    return false;
  if (!rules.wife || o.inc(kItemSpouse) != 'Y') return true;
  return !wife_passed_over(db, o, s, id, p);
}

}  // namespace tav
