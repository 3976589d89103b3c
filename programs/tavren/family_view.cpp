/*
 * Gathers a person's family into one FamilyView. The person is read first, since that record holds
 * the starting points of the marriage and child chains. The marriages are collected before the
 * children because each child is then filed under the marriage with its other parent. Only an
 * unreadable person makes the read fail; the caller's view is replaced at the very end.
 */
#include "programs/tavren/family_view.h"

#include "common/database/chains.h"

namespace tav::tavren {

namespace {

void read_places(db::Database& db, int place_rec, std::string* first, std::string* second) {
  db::PlaceRecord place;
  if (place_rec <= 0 || !db.read_misc(place_rec, &place).ok() || place.RTYPE() != db::kPlaceType)
    return;
  *first = trimmed(place.first_place());
  *second = trimmed(place.second_place());
}

// The marriage whose spouse is the child's other parent; the last group (REC# 0) otherwise.
MarriageView& group_of(FamilyView& v, const db::PersonRecord& child) {
  const int other = child.FID() == v.id ? child.MID() : child.FID();
  for (MarriageView& m : v.marriages)
    if (m.rec != 0 && m.spouse == other) return m;
  // Unmatched children share one group at the end, made for the first of them and found again by
  // its rec of 0. This needs all marriages to be in the list already.
  if (v.marriages.empty() || v.marriages.back().rec != 0) v.marriages.push_back(MarriageView{});
  return v.marriages.back();
}

}  // namespace

std::string trimmed(std::string_view field) {
  const size_t end = field.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string() : std::string(field.substr(0, end + 1));
}

bool read_family(db::Database& db, int id, FamilyView* out) {
  FamilyView v;
  v.id = id;
  if (!db.read_person(id, &v.person).ok()) return false;
  read_places(db, v.person.PLACEREC(), &v.birth_place, &v.death_place);
  if (v.person.FID() > 0 && !db.read_person(v.person.FID(), &v.father).ok()) v.father = {};
  if (v.person.MID() > 0 && !db.read_person(v.person.MID(), &v.mother).ok()) v.mother = {};
  db::MarriageWalk marriages(db, id, v.person.MREC());
  MarriageView m;
  while (marriages.next(&m.record)) {
    m.rec = marriages.current();
    m.spouse = m.record.spouse_of(id);
    m.spouse_record = {};
    if (m.spouse > 0 && !db.read_person(m.spouse, &m.spouse_record).ok()) m.spouse_record = {};
    std::string unused;
    read_places(db, m.record.place_record(), &m.place, &unused);
    v.marriages.push_back(m);
  }
  db::ChildWalk kids(db, id, v.person.FCH());
  ChildView child;
  while (kids.next(&child.record)) {
    child.id = kids.current();
    group_of(v, child.record).children.push_back(child);
  }
  // Either chain breaking off marks the whole view as incomplete.
  v.cut = marriages.cut() || kids.cut();
  *out = std::move(v);
  return true;
}

}  // namespace tav::tavren
