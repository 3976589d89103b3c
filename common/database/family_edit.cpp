/*
 * Puts all edits behind one object that works on a change set laid over the open database. Each
 * changing call runs a function of the edit namespace inside atomic(), which saves the set and
 * restores it if the function fails; the read and list calls use the same set and so see pending
 * changes. The database is written only by commit(), which then runs the caller's hook. The free
 * functions turn records into form fields with trimmed texts, and info_text_fields gives the field
 * order shared by reading and writing information records.
 */
#include "common/database/family_edit.h"

#include <algorithm>

#include "common/database/edit_chains.h"
#include "common/database/edit_ops.h"

namespace tav::db {

FamilyEdit::FamilyEdit(Database& db) : db_(db), set_(db) {}

// With no changes the write is skipped but the hook still runs, and its status becomes the result.
// After a failed write the hook does not run.
EditStatus FamilyEdit::commit(const DateTime& today, const AfterCommit& after) {
  if (set_.changed()) {
    bool reported = false;
    // The date is packed as month × 100 + day, so 3 February gives 203. `reported` tells whether
    // the user has seen the message already, which lets the caller avoid showing it twice.
    if (Status s = set_.commit(today.year, today.month * 100 + today.day, &reported); !s.ok()) {
      return reported ? EditStatus::Shown(undone_message(s), s.number())
                      : EditStatus::Failed(undone_message(s), s.number());
    }
  }
  return after ? after(db_) : EditStatus::Ok();
}

// Returns false only when the item is missing; a move past an end is clamped and succeeds. In {5,
// 8, 9}, moving 5 by -1 changes nothing and by +1 gives {8, 5, 9}. It swaps and does not shift, so
// +2 would give {9, 8, 5}.
bool edit::move_in(std::vector<int>& list, int item, int delta) {
  auto it = std::find(list.begin(), list.end(), item);
  if (it == list.end()) return false;
  const long at = it - list.begin();
  // The item was found, so the list is not empty and the upper bound is at least 0, as std::clamp
  // requires.
  const long to = std::clamp(at + delta, 0L, static_cast<long>(list.size()) - 1);
  if (to != at) std::swap(list[at], list[to]);
  return true;
}

// ---- reading ----

bool FamilyEdit::read_person(int id, PersonRecord* out) {
  return edit::get_person(set_, id, out);
}

bool FamilyEdit::read_person_fields(int id, PersonFields* out) {
  PersonRecord p;
  if (!read_person(id, &p)) return false;
  // Declared outside the `if` because `birth` and `death` may view its text until person_fields
  // has copied them.
  PlaceRecord place;
  std::string_view birth, death;
  // A place record that is absent or belongs to another owner leaves both places blank, and the
  // read still succeeds.
  if (p.PLACEREC() != 0 && edit::is_place_of(set_, p.PLACEREC(), {kPersonType, id}) &&
      set_.read_misc(p.PLACEREC(), &place).ok()) {
    birth = place.first_place();
    death = place.second_place();
  }
  *out = person_fields(p, birth, death);
  return true;
}

bool FamilyEdit::read_marriage(int rec, MarriageRecord* out) {
  return edit::existing_marriage(set_, rec, out).ok();
}

bool FamilyEdit::read_marriage_fields(int rec, int person, MarriageFields* out) {
  MarriageRecord m;
  if (!read_marriage(rec, &m)) return false;
  MarriageFields f;
  // Depends on `person`: the same record names a different spouse when seen from the other
  // partner.
  f.spouse = m.spouse_of(person);
  f.date = {m.marriage_year(), m.marriage_mmdd()};
  f.end = {m.end_year(), m.end_mmdd()};
  f.end_reason = trim_right(m.end_reason());
  f.relationship = trim_right(m.relationship());
  PlaceRecord place;
  if (m.place_record() != 0 && edit::is_place_of(set_, m.place_record(), {kMarriageType, rec}) &&
      set_.read_misc(m.place_record(), &place).ok()) {
    f.place = trim_right(place.first_place());
    f.end_place = trim_right(place.second_place());
  }
  *out = f;
  return true;
}

bool FamilyEdit::read_residence(int rec, AddressRecord* out) {
  return set_.read_address(rec, out).ok() && out->RTYPE() == kAddressType && out->RNO() == rec;
}

bool FamilyEdit::read_info(int rec, InfoRecord* out) {
  return set_.read_misc(rec, out).ok() && is_info_type(out->RTYPE()) && out->RNO() == rec;
}

PersonFields person_fields(const PersonRecord& p, std::string_view birth_place,
                           std::string_view death_place) {
  // Confirmed is tested first, so it wins if both bits are set.
  auto mark = [&](int uncertain, int confirmed) {
    return (p.FLAGS() & confirmed) != 0   ? DateMark::kConfirmed
           : (p.FLAGS() & uncertain) != 0 ? DateMark::kUncertain
                                          : DateMark::kNone;
  };
  PersonFields f;
  f.surname = trim_right(p.SURNAME());
  f.given = trim_right(p.GIVEN());
  f.sex = p.SEX();
  f.birth = {p.BYEAR(), p.BMMDD()};
  f.birth_mark = mark(person_flags::kBirthUncertain, person_flags::kBirthConfirmed);
  f.birth_place = trim_right(birth_place);
  f.death = {p.DYEAR(), p.DMMDD()};
  f.death_mark = mark(person_flags::kDeathUncertain, person_flags::kDeathConfirmed);
  f.death_place = trim_right(death_place);
  return f;
}

ResidenceFields residence_fields(const AddressRecord& a) {
  ResidenceFields f;
  f.from = {a.from_year(), a.from_mmdd()};
  f.to = {a.to_year(), a.to_mmdd()};
  f.phone_area = a.phone_area();
  f.phone_exchange = a.phone_exchange();
  f.phone_number = a.phone_number();
  f.line1 = trim_right(a.line1());
  f.line2 = trim_right(a.line2());
  f.city = trim_right(a.city());
  f.state = trim_right(a.state());
  f.zip = trim_right(a.zip());
  return f;
}

namespace {
// Arrays at namespace scope give the spans returned by info_text_fields storage that lasts for the
// whole run.
constexpr std::array<Field, 4> kEducationFields = EducationLayout::kFields;
constexpr std::array<Field, 1> kOccupationFields = OccupationLayout::kFields;
constexpr std::array<Field, 2> kMilitaryFields = MilitaryLayout::kFields;
constexpr std::array<Field, 2> kMedicalFields = MedicalLayout::kFields;
}  // namespace

// The order here is the order of InfoFields::texts: info_fields appends by it and apply_info reads
// back by index, so both must go through this function or values land in the wrong fields. An
// empty span is also how add_info and change_info recognise a type to refuse.
std::span<const Field> info_text_fields(int type) {
  switch (type) {
    case kEducationType:
      return kEducationFields;
    case kOccupationType:
      return kOccupationFields;
    case kMilitaryType:
      return kMilitaryFields;
    case kMedicalType:
      return kMedicalFields;
    default:
      return {};
  }
}

InfoFields info_fields(const InfoRecord& r) {
  InfoFields f;
  f.from = {r.date1_year(), r.date1_mmdd()};
  f.to = {r.date2_year(), r.date2_mmdd()};
  for (const Field& field : info_text_fields(r.RTYPE())) {
    f.texts.emplace_back(trim_right(r.text(field)));
  }
  return f;
}

// ---- the operations, each undone whole when it fails ----

EditStatus FamilyEdit::add_person(const PersonFields& f, int* id) {
  // A failure restores the change set but not `*id`, which may then hold the number of a person
  // that was not added; use it only after an ok status. The same goes for `*rec` in add_residence
  // and add_info.
  return atomic([&] { return edit::add_person(set_, f, id); });
}
EditStatus FamilyEdit::change_person(int id, const PersonFields& f) {
  return atomic([&] { return edit::change_person(set_, id, f); });
}
EditStatus FamilyEdit::delete_person(int id) {
  // The delete calls edit functions directly and not these members, so one saved state covers all
  // its steps, and a late failure also undoes the early ones.
  return atomic([&] { return edit::delete_person(set_, id); });
}
EditStatus FamilyEdit::set_father(int child, int father, int link_code) {
  // The flag picks the side: true sets the father, false the mother.
  return atomic([&] { return edit::set_parent(set_, child, father, true, link_code); });
}
EditStatus FamilyEdit::set_mother(int child, int mother, int link_code) {
  return atomic([&] { return edit::set_parent(set_, child, mother, false, link_code); });
}
EditStatus FamilyEdit::move_child(int parent, int child, int delta) {
  return atomic([&] { return edit::move_child(set_, parent, child, delta); });
}
EditStatus FamilyEdit::children(int parent, std::vector<int>* ids) {
  PersonRecord p;
  // Checked first so that a missing or vacant person gets its own message; a failure after that is
  // reported as damage. Nothing is changed, so no saved state is needed.
  if (EditStatus s = edit::existing_person(set_, parent, &p); !s) return s;
  return edit::children_of(set_, parent, ids) ? EditStatus::Ok() : edit::damaged();
}
EditStatus FamilyEdit::add_child(int rec, int child, int father_code, int mother_code) {
  return atomic([&] { return edit::add_child(set_, rec, child, father_code, mother_code); });
}
EditStatus FamilyEdit::remove_child(int rec, int child) {
  return atomic([&] { return edit::remove_child(set_, rec, child); });
}
EditStatus FamilyEdit::marriage_children(int rec, std::vector<int>* ids) {
  return edit::marriage_children(set_, rec, ids);
}
EditStatus FamilyEdit::add_marriage(int person, const MarriageFields& f, int* rec) {
  return atomic([&] { return edit::add_marriage(set_, person, f, rec); });
}
EditStatus FamilyEdit::change_marriage(int rec, const MarriageFields& f) {
  return atomic([&] { return edit::change_marriage(set_, rec, f); });
}
EditStatus FamilyEdit::remove_marriage(int rec) {
  return atomic([&] { return edit::remove_marriage(set_, rec); });
}
EditStatus FamilyEdit::move_marriage(int person, int rec, int delta) {
  return atomic([&] { return edit::move_marriage(set_, person, rec, delta); });
}
EditStatus FamilyEdit::marriages(int person, std::vector<int>* recs) {
  PersonRecord p;
  if (EditStatus s = edit::existing_person(set_, person, &p); !s) return s;
  return edit::marriages_of(set_, person, recs) ? EditStatus::Ok() : edit::damaged();
}
EditStatus FamilyEdit::read_note(Owner owner, std::string* text) {
  return edit::read_note(set_, owner, text);
}
EditStatus FamilyEdit::write_note(Owner owner, std::string_view text) {
  return atomic([&] { return edit::write_note(set_, owner, text); });
}
EditStatus FamilyEdit::add_residence(Owner owner, const ResidenceFields& f, int* rec) {
  return atomic([&] { return edit::add_residence(set_, owner, f, rec); });
}
EditStatus FamilyEdit::change_residence(int rec, const ResidenceFields& f) {
  return atomic([&] { return edit::change_residence(set_, rec, f); });
}
EditStatus FamilyEdit::delete_residence(int rec) {
  return atomic([&] { return edit::delete_residence(set_, rec); });
}
EditStatus FamilyEdit::move_residence(int rec, int delta) {
  return atomic([&] { return edit::move_residence(set_, rec, delta); });
}
EditStatus FamilyEdit::residences(Owner owner, std::vector<int>* recs) {
  // There is no separate owner check here, so whatever makes the walk fail comes back as the
  // damaged message.
  return edit::addresses_of(set_, owner, recs) ? EditStatus::Ok() : edit::damaged();
}
EditStatus FamilyEdit::add_info(int person, int type, const InfoFields& f, int* rec) {
  return atomic([&] { return edit::add_info(set_, person, type, f, rec); });
}
EditStatus FamilyEdit::change_info(int rec, const InfoFields& f) {
  return atomic([&] { return edit::change_info(set_, rec, f); });
}
EditStatus FamilyEdit::delete_info(int rec) {
  return atomic([&] { return edit::delete_info(set_, rec); });
}
EditStatus FamilyEdit::move_info(int rec, int delta) {
  return atomic([&] { return edit::move_info(set_, rec, delta); });
}
EditStatus FamilyEdit::infos(int person, int type, std::vector<int>* recs) {
  // As in residences(), a false result becomes the damaged message without a check of the person
  // first.
  return edit::infos_of(set_, person, type, recs) ? EditStatus::Ok() : edit::damaged();
}

}  // namespace tav::db
