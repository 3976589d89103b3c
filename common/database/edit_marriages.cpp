// Marriages: records on both partners' chains, the husband as spouse #1 and the wife as
// spouse #2, with their place record, note and residences.
#include <algorithm>

#include "common/database/edit_chains.h"
#include "common/database/edit_ops.h"

namespace tav::db::edit {
namespace {

// The dates, texts and place of `f` into marriage `rec` (its owner pointers stay).
EditStatus apply_fields(ChangeSet& cs, int rec, const MarriageFields& f) {
  if (f.date.year < 0 || f.date.mmdd < 0 || f.end.year < 0 || f.end.mmdd < 0) {
    return refused("Invalid date...");
  }
  MarriageRecord m;
  if (!cs.read_misc(rec, &m).ok()) return damaged();
  int place = m.place_record();
  if (EditStatus s = put_place(cs, {kMarriageType, rec}, &place, f.place, f.end_place); !s) {
    return s;
  }
  if (!cs.read_misc(rec, &m).ok()) return damaged();
  m.set_place_record(place);
  m.set_marriage_date(f.date.year, f.date.mmdd);
  m.set_end_date(f.end.year, f.end.mmdd);
  m.set_end_reason(f.end_reason);
  m.set_relationship(is_blank(f.relationship) ? kMarriedText : std::string_view(f.relationship));
  cs.write_misc(rec, m);
  return EditStatus::Ok();
}

EditStatus append_to_chain(ChangeSet& cs, int person, int rec) {
  std::vector<int> recs;
  if (!marriages_of(cs, person, &recs)) return damaged();
  recs.push_back(rec);
  relink_marriages(cs, person, recs);
  return EditStatus::Ok();
}

// A bare "Parent REC" record of `person` and `spouse` that a real marriage may take over.
EditStatus find_parent_rec(const ChangeSet& cs, int person, int spouse, int* found) {
  *found = 0;
  std::vector<int> recs;
  if (!marriages_of(cs, person, &recs)) return damaged();
  for (int rec : recs) {
    MarriageRecord m;
    if (!cs.read_misc(rec, &m).ok()) return damaged();
    if (m.spouse_of(person) == spouse && trim_right(m.relationship()) == kParentRecText &&
        m.marriage_year() == 0 && m.place_record() == 0 && m.first_comment() == 0 &&
        m.first_address() == 0) {
      *found = rec;
    }
  }
  return EditStatus::Ok();
}

}  // namespace

EditStatus existing_marriage(const ChangeSet& cs, int rec, MarriageRecord* out) {
  if (!cs.read_misc(rec, out).ok() || out->RTYPE() != kMarriageType || out->RNO() != rec) {
    return refused(kNoRecordMessage);
  }
  return EditStatus::Ok();
}

EditStatus add_marriage(ChangeSet& cs, int person, const MarriageFields& f, int* rec) {
  PersonRecord p, s;
  if (EditStatus st = existing_person(cs, person, &p); !st) return st;
  if (f.spouse == person) return refused(kSameSpouseMessage);
  if (f.spouse != 0) {
    if (EditStatus st = existing_person(cs, f.spouse, &s); !st) return st;
  }
  // The husband is spouse #1: the person when male, or when the spouse is not male.
  const bool husband = p.SEX() == 'M' || (p.SEX() != 'F' && (f.spouse == 0 || s.SEX() != 'M'));
  const int spouse1 = husband ? person : f.spouse, spouse2 = husband ? f.spouse : person;
  if (f.spouse != 0 && trim_right(f.relationship) != kParentRecText) {
    if (EditStatus st = find_parent_rec(cs, person, f.spouse, rec); !st) return st;
    if (*rec != 0) return apply_fields(cs, *rec, f);  // the couple's record becomes this one
  }
  if (!cs.new_misc(rec).ok()) return refused(kMiscFullMessage);
  MarriageRecord m;
  m.set_prefix(kMarriageType, *rec, kPersonType, spouse1);
  m.set_spouse1(spouse1);
  m.set_spouse2(spouse2);
  m.set_end_reason("");
  m.set_relationship("");
  cs.write_misc(*rec, m);
  if (EditStatus st = apply_fields(cs, *rec, f); !st) return st;
  if (EditStatus st = append_to_chain(cs, person, *rec); !st) return st;
  if (f.spouse != 0) return append_to_chain(cs, f.spouse, *rec);
  return EditStatus::Ok();
}

EditStatus change_marriage(ChangeSet& cs, int rec, const MarriageFields& f) {
  MarriageRecord m;
  if (EditStatus s = existing_marriage(cs, rec, &m); !s) return s;
  return apply_fields(cs, rec, f);
}

EditStatus remove_marriage(ChangeSet& cs, int rec) {
  MarriageRecord m;
  if (EditStatus s = existing_marriage(cs, rec, &m); !s) return s;
  for (int partner : {m.spouse1(), m.spouse2()}) {
    if (partner == 0) continue;
    std::vector<int> recs;
    PersonRecord p;
    if (!get_person(cs, partner, &p)) continue;  // a partner out of range: nothing to unlink
    if (!marriages_of(cs, partner, &recs)) return damaged();
    auto it = std::find(recs.begin(), recs.end(), rec);
    if (it == recs.end()) continue;  // on the other partner's chain only
    recs.erase(it);
    relink_marriages(cs, partner, recs);
  }
  const Owner self{kMarriageType, rec};
  if (!free_place(cs, m.place_record(), self) || !free_comments(cs, self) ||
      !free_addresses(cs, self)) {
    return damaged();
  }
  cs.free_misc(rec);
  // A couple with children in common stays joined.
  return join_couple(cs, m.spouse1(), m.spouse2());
}

EditStatus move_marriage(ChangeSet& cs, int person, int rec, int delta) {
  PersonRecord p;
  if (EditStatus s = existing_person(cs, person, &p); !s) return s;
  std::vector<int> recs;
  if (!marriages_of(cs, person, &recs)) return damaged();
  if (!move_in(recs, rec, delta)) return refused(kNoRecordMessage);
  relink_marriages(cs, person, recs);
  return EditStatus::Ok();
}

}  // namespace tav::db::edit
