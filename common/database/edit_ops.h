// The operations of the family edit on a change set, shared by the files that hold them
// (edit_person.cpp, edit_parents.cpp, edit_marriages.cpp, edit_notes.cpp,
// edit_records.cpp); FamilyEdit wraps each so that a failure undoes it.
#pragma once

#include <vector>

#include "common/database/family_edit.h"

namespace tav::db::edit {

inline EditStatus damaged() {
  return EditStatus::Refused(std::string(kDamagedMessage));
}
inline EditStatus refused(std::string_view message) {
  return EditStatus::Refused(std::string(message));
}

// Person `id` as a real person (in range, not vacant); kNoPersonMessage otherwise.
EditStatus existing_person(const ChangeSet& cs, int id, PersonRecord* out);

// Person places: the place record of `owner` (a person or a marriage) holding `first` and
// `second`; made when missing, freed when both are blank. *head is the owner's pointer.
EditStatus put_place(ChangeSet& cs, Owner owner, int* head, std::string_view first,
                     std::string_view second);

EditStatus set_parent(ChangeSet& cs, int child, int parent, bool father, int code);
// Puts `child` at its birth-order place in `parent`'s chain (it must have the link set).
EditStatus place_child(ChangeSet& cs, int parent, int child);
// Takes `child` off `parent`'s chain (the link itself is left to the caller).
EditStatus unlink_child(ChangeSet& cs, int parent, int child);
// Makes sure the couple is joined by a marriage record when they have a child in common,
// and that a bare "Parent REC" record of theirs goes when they have none.
EditStatus join_couple(ChangeSet& cs, int father, int mother);
// Whether `father` and `mother` have a child in common (reads the father's chain).
EditStatus have_common_child(const ChangeSet& cs, int father, int mother, bool* common);

EditStatus add_marriage(ChangeSet& cs, int person, const MarriageFields& f, int* rec);
EditStatus remove_marriage(ChangeSet& cs, int rec);
EditStatus existing_marriage(const ChangeSet& cs, int rec, MarriageRecord* out);

// Frees information record `rec` of `person` with its note and residences (not unlinked).
EditStatus free_info(ChangeSet& cs, int rec);

// The operations behind FamilyEdit's methods of the same names.
EditStatus add_person(ChangeSet& cs, const PersonFields& f, int* id);
EditStatus change_person(ChangeSet& cs, int id, const PersonFields& f);
EditStatus delete_person(ChangeSet& cs, int id);
EditStatus move_child(ChangeSet& cs, int parent, int child, int delta);
EditStatus add_child(ChangeSet& cs, int rec, int child, int father_code, int mother_code);
EditStatus remove_child(ChangeSet& cs, int rec, int child);
EditStatus marriage_children(const ChangeSet& cs, int rec, std::vector<int>* ids);
EditStatus change_marriage(ChangeSet& cs, int rec, const MarriageFields& f);
EditStatus move_marriage(ChangeSet& cs, int person, int rec, int delta);
EditStatus read_note(const ChangeSet& cs, Owner owner, std::string* text);
EditStatus write_note(ChangeSet& cs, Owner owner, std::string_view text);
EditStatus add_residence(ChangeSet& cs, Owner owner, const ResidenceFields& f, int* rec);
EditStatus change_residence(ChangeSet& cs, int rec, const ResidenceFields& f);
EditStatus delete_residence(ChangeSet& cs, int rec);
EditStatus move_residence(ChangeSet& cs, int rec, int delta);
EditStatus add_info(ChangeSet& cs, int person, int type, const InfoFields& f, int* rec);
EditStatus change_info(ChangeSet& cs, int rec, const InfoFields& f);
EditStatus delete_info(ChangeSet& cs, int rec);
EditStatus move_info(ChangeSet& cs, int rec, int delta);

// Moves `item` by `delta` places in `list`; false when it is not there.
bool move_in(std::vector<int>& list, int item, int delta);

}  // namespace tav::db::edit
