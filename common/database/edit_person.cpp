// Persons: add (the next ID), change the form's fields, delete (a vacant record stays).
#include "common/database/edit_chains.h"
#include "common/database/edit_ops.h"

namespace tav::db::edit {
namespace {

inline constexpr std::string_view kDateMessage = "Invalid date...";

// The caller passes one date's bit pair, so birth and death share this code; kNone gives 0 and
// sets neither bit.
int mark_bits(DateMark m, int uncertain, int confirmed) {
  return m == DateMark::kUncertain ? uncertain : m == DateMark::kConfirmed ? confirmed : 0;
}

// Only negative parts are refused: year 0 (unknown) and year 9999 (happened, date unknown) have
// meanings of their own and must pass.
bool valid_date(const Date& d) {
  return d.year >= 0 && d.mmdd >= 0;
}

// The form's fields into `p`; links, times, NAMEFLAGS and reserved bytes stay.
void apply_fields(PersonRecord& p, const PersonFields& f) {
  p.set_SURNAME(f.surname);
  p.set_GIVEN(f.given);
  p.set_SEX(f.sex);
  p.set_BYEAR(f.birth.year);
  p.set_BMMDD(f.birth.mmdd);
  p.set_DYEAR(f.death.year);
  p.set_DMMDD(f.death.mmdd);
  // Keeps the low four bits only, so the old date marks are dropped before the form's marks go in.
  // Bits 0-1 hold the father's code, bits 2-3 the mother's: 6 (binary 0110) is father 2, mother 1.
  int flags = p.FLAGS() & 0x0F;  // the parent-link codes
  flags |= mark_bits(f.birth_mark, person_flags::kBirthUncertain, person_flags::kBirthConfirmed);
  flags |= mark_bits(f.death_mark, person_flags::kDeathUncertain, person_flags::kDeathConfirmed);
  p.set_FLAGS(flags);
}

// Whether person `id` may take `sex`: a father stays male, a mother female, and a partner
// keeps the side of each marriage (husband not female, wife not male).
EditStatus sex_allowed(const ChangeSet& cs, int id, char sex) {
  std::vector<int> kids, recs;
  if (!children_of(cs, id, &kids) || !marriages_of(cs, id, &recs)) return damaged();
  for (int c : kids) {
    PersonRecord child;
    if (!get_person(cs, c, &child)) return damaged();
    // A parent's sex must match exactly, so 'U' or blank is refused here; the marriage test below
    // refuses only the opposite sex.
    if ((child.FID() == id && sex != 'M') || (child.MID() == id && sex != 'F')) {
      return refused(kSexInUseMessage);
    }
  }
  for (int rec : recs) {
    MarriageRecord m;
    if (!cs.read_misc(rec, &m).ok()) return damaged();
    if ((m.spouse1() == id && sex == 'F') || (m.spouse2() == id && sex == 'M')) {
      return refused(kSexInUseMessage);
    }
  }
  return EditStatus::Ok();
}

EditStatus put_person_place(ChangeSet& cs, int id, const PersonFields& f) {
  PersonRecord p;
  if (!get_person(cs, id, &p)) return damaged();
  int head = p.PLACEREC();
  if (EditStatus s = put_place(cs, {kPersonType, id}, &head, f.birth_place, f.death_place); !s) {
    return s;
  }
  // Read again after put_place, so that the write starts from the change set's current person and
  // not from the copy taken before the call.
  if (!get_person(cs, id, &p)) return damaged();
  p.set_PLACEREC(head);
  cs.write_person(id, p);
  return EditStatus::Ok();
}

}  // namespace

EditStatus existing_person(const ChangeSet& cs, int id, PersonRecord* out) {
  if (!get_person(cs, id, out) || out->is_vacant()) return refused(kNoPersonMessage);
  return EditStatus::Ok();
}

// `*head` goes in and out: 0 on entry means no place record yet, and the caller must store the
// returned value in the owner. Two blank texts free the record and give 0; a single blank text
// keeps the record.
EditStatus put_place(ChangeSet& cs, Owner owner, int* head, std::string_view first,
                     std::string_view second) {
  if (is_blank(first) && is_blank(second)) {
    if (!free_place(cs, *head, owner)) return damaged();
    *head = 0;
    return EditStatus::Ok();
  }
  if (*head != 0 && !is_place_of(cs, *head, owner)) return damaged();
  PlaceRecord place;
  if (*head == 0) {
    if (!cs.new_misc(head).ok()) return refused(kMiscFullMessage);
    place.set_prefix(kPlaceType, *head, owner.type, owner.number);
  } else if (!cs.read_misc(*head, &place).ok()) {
    return damaged();
  }
  place.set_first_place(first);
  place.set_second_place(second);
  cs.write_misc(*head, place);
  return EditStatus::Ok();
}

EditStatus add_person(ChangeSet& cs, const PersonFields& f, int* id) {
  if (cs.person_count() >= kMaxRecordNumber - 1) return refused(kFullMessage);
  if (!valid_date(f.birth) || !valid_date(f.death)) return refused(kDateMessage);
  *id = cs.person_count() + 1;
  PersonRecord p;
  p.make_vacant(*id);
  apply_fields(p, f);
  // Written before the place is stored, because put_person_place reads the person back by ID.
  cs.write_person(*id, p);
  return put_person_place(cs, *id, f);
}

EditStatus change_person(ChangeSet& cs, int id, const PersonFields& f) {
  PersonRecord p;
  // Uses get_person and not existing_person, so a vacant record is accepted and can be filled
  // again.
  if (!get_person(cs, id, &p)) return refused(kNoPersonMessage);
  if (!valid_date(f.birth) || !valid_date(f.death)) return refused(kDateMessage);
  if (f.sex != p.SEX()) {
    if (EditStatus s = sex_allowed(cs, id, f.sex); !s) return s;
  }
  // Compared before apply_fields overwrites the old date in `p`; a change of mark or place alone
  // does not move the child.
  const bool moved = f.birth.year != p.BYEAR() || f.birth.mmdd != p.BMMDD();
  apply_fields(p, f);
  // place_child is given only IDs, so the new date has to be in the change set before it runs.
  cs.write_person(id, p);
  if (moved) {
    // A new birth date puts the child at its new place among its siblings.
    for (int parent : {p.FID(), p.MID()}) {
      if (parent == 0) continue;
      if (EditStatus s = unlink_child(cs, parent, id); !s) return s;
      if (EditStatus s = place_child(cs, parent, id); !s) return s;
    }
  }
  return put_person_place(cs, id, f);
}

EditStatus delete_person(ChangeSet& cs, int id) {
  PersonRecord p;
  if (EditStatus s = existing_person(cs, id, &p); !s) return s;
  if (EditStatus s = set_parent(cs, id, 0, true, 0); !s) return s;
  if (EditStatus s = set_parent(cs, id, 0, false, 0); !s) return s;
  // The children keep their other parent.
  std::vector<int> kids;
  if (!children_of(cs, id, &kids)) return damaged();
  for (int c : kids) {
    PersonRecord child;
    if (!get_person(cs, c, &child)) return damaged();
    if (child.FID() == id) {
      child.set_FID(0);
      child.set_FSIB(0);
      // Clears only the father's two bits: FLAGS 6 becomes 4 and the mother's code 1 stays. The
      // other branch clears bits 2-3, and 6 becomes 2.
      child.set_FLAGS(child.FLAGS() & ~3);
    } else {
      child.set_MID(0);
      child.set_MSIB(0);
      child.set_FLAGS(child.FLAGS() & ~12);
    }
    cs.write_person(c, child);
  }
  relink_children(cs, id, {});
  // Marriages go after the children's links, since removing the marriage of a couple that still
  // shares a child leaves a "Parent REC" record. The numbers are collected before the first
  // removal changes the chain.
  std::vector<int> recs;
  if (!marriages_of(cs, id, &recs)) return damaged();
  for (int rec : recs) {
    if (EditStatus s = remove_marriage(cs, rec); !s) return s;
  }
  const Owner self{kPersonType, id};
  // The steps above may have rewritten this person, so `p` is read again before its place head is
  // used.
  if (!get_person(cs, id, &p) || !free_place(cs, p.PLACEREC(), self) || !free_comments(cs, self) ||
      !free_addresses(cs, self)) {
    return damaged();
  }
  for (int type = kFirstInfoType; type <= kLastInfoType; ++type) {
    std::vector<int> infos;
    if (!infos_of(cs, id, type, &infos)) return damaged();
    for (int rec : infos) {
      if (EditStatus s = free_info(cs, rec); !s) return s;
    }
  }
  // Comes last, because the steps above look up the person's links and chains by ID in the change
  // set.
  p.make_vacant(id);
  cs.write_person(id, p);
  return EditStatus::Ok();
}

}  // namespace tav::db::edit
