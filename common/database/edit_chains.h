// The chains of the database as the family edit reads and rewrites them inside a change set:
// each chain is read whole into a list of IDs or REC#s (bounded: false when it is damaged
// anywhere, which the edit then refuses to write over) and written back whole from a list,
// so that inserting, removing and moving are list operations and every link is set once.
#pragma once

#include <vector>

#include "common/database/builder.h"
#include "common/database/change_set.h"

namespace tav::db::edit {

// Reads person `id`; false when it is not there.
bool get_person(const ChangeSet& cs, int id, PersonRecord* out);

// The children of `parent` from its FCH, oldest first; false on a damaged chain.
bool children_of(const ChangeSet& cs, int parent, std::vector<int>* ids);
// Links `ids` as the child chain of `parent`: FCH, then each child's FSIB (when its FID is
// the parent) or MSIB onwards, the last 0.
void relink_children(ChangeSet& cs, int parent, const std::vector<int>& ids);

// The marriage records on `person`'s chain from MREC; false on a damaged chain.
bool marriages_of(const ChangeSet& cs, int person, std::vector<int>* recs);
void relink_marriages(ChangeSet& cs, int person, const std::vector<int>& recs);

// Whether `owner` is a record that may own comments (person, address, marriage,
// information record) / addresses (person, marriage, information record).
bool comment_owner_exists(const ChangeSet& cs, Owner owner);
bool address_owner_exists(const ChangeSet& cs, Owner owner);

// The comment chain / address chain of `owner`; false on a damaged chain.
bool comments_of(const ChangeSet& cs, Owner owner, std::vector<int>* recs);
bool addresses_of(const ChangeSet& cs, Owner owner, std::vector<int>* recs);
// The head pointers of those chains in the owner's record.
void set_comment_head(ChangeSet& cs, Owner owner, int rec);
void relink_addresses(ChangeSet& cs, Owner owner, const std::vector<int>& recs);

// The person's information chain of type 7 ... 11; false on a damaged chain.
bool infos_of(const ChangeSet& cs, int person, int type, std::vector<int>* recs);
void relink_infos(ChangeSet& cs, int person, int type, const std::vector<int>& recs);

// Frees the owner's whole comment chain and sets its head to 0.
bool free_comments(ChangeSet& cs, Owner owner);
// Frees the owner's address records with their comments and sets its head to 0.
bool free_addresses(ChangeSet& cs, Owner owner);
// Frees a place record after checking that it is `owner`'s (0: nothing to free).
bool free_place(ChangeSet& cs, int rec, Owner owner);

// Whether place record `rec` exists with type 4 and `owner` as its owner.
bool is_place_of(const ChangeSet& cs, int rec, Owner owner);

}  // namespace tav::db::edit
