/*
 * Turns the linked lists threaded through person, miscellaneous and address records into vectors
 * and back. A reader starts at the head pointer in the owner's record and follows links until 0,
 * refusing a number out of range, a repeat, or a record that does not fit the chain. A caller
 * edits the vector and passes it to a relink function, which writes the head and then the links
 * into the same ChangeSet. Relinking returns nothing and skips records it cannot read, so the list
 * should come from a reader that returned true.
 */
#include "common/database/edit_chains.h"

#include <unordered_set>

namespace tav::db::edit {

bool get_person(const ChangeSet& cs, int id, PersonRecord* out) {
  // A successful read is not enough: the record must also carry the person type and its own
  // number.
  return cs.read_person(id, out).ok() && out->TYPE() == kPersonType && out->ID() == id;
}

namespace {

// A record may be yielded once; `n` within 1 ... count.
struct Bound {
  int count;
  std::unordered_set<int> seen;
  // The range test runs first, then insert() reports whether `n` is new, so a loop ends the walk.
  // With count 5 and links 2, 4, 2, the third call returns false.
  bool admit(int n) { return n >= 1 && n <= count && seen.insert(n).second; }
};

// A chain of miscellaneous records of `rtype` owned by `owner`, linked through offset 6.
bool misc_chain(const ChangeSet& cs, int head, int rtype, Owner owner, std::vector<int>* recs) {
  // On false, `recs` still holds the records passed before the damage, so callers must not relink
  // from it.
  recs->clear();
  Bound bound{cs.misc_count(), {}};
  for (int rec = head; rec != 0;) {
    MiscRecord m;
    if (!bound.admit(rec) || !cs.read_misc(rec, &m).ok()) return false;
    // The owner test catches a link that strays into another owner's chain of the same type.
    if (m.RTYPE() != rtype || m.SRTYPE() != owner.type || m.SRNO() != owner.number) return false;
    recs->push_back(rec);
    rec = m.int_at(CommentLayout::next.offset);  // offset 6 in comments and information
  }
  return true;
}

// Gives -1, not 0, when the owner cannot be read: 0 would pass for an empty chain, while admit()
// refuses -1.
int comment_head(const ChangeSet& cs, Owner owner) {
  if (owner.type == kPersonType) {
    PersonRecord p;
    return get_person(cs, owner.number, &p) ? p.COMREC() : -1;
  }
  if (owner.type == kAddressType) {
    AddressRecord a;
    return cs.read_address(owner.number, &a).ok() ? a.first_comment() : -1;
  }
  MiscRecord m;
  // Marriage and information owners both take this path, with the marriage offset serving for
  // either.
  return cs.read_misc(owner.number, &m).ok() ? m.int_at(MarriageLayout::first_comment.offset) : -1;
}

int address_head(const ChangeSet& cs, Owner owner) {
  if (owner.type == kPersonType) {
    PersonRecord p;
    return get_person(cs, owner.number, &p) ? p.ADDRREC() : -1;
  }
  MiscRecord m;
  return cs.read_misc(owner.number, &m).ok() ? m.int_at(MarriageLayout::first_address.offset) : -1;
}

// Sets the 16-bit field at `offset` of misc record `rec`.
void set_misc_field(ChangeSet& cs, int rec, int offset, int value) {
  MiscRecord m;
  if (!cs.read_misc(rec, &m).ok()) return;
  // Only this field changes; the rest of the record is written back as read.
  m.set_int_at(offset, value);
  cs.write_misc(rec, m);
}

}  // namespace

bool children_of(const ChangeSet& cs, int parent, std::vector<int>* ids) {
  ids->clear();
  PersonRecord p;
  if (!get_person(cs, parent, &p)) return false;
  Bound bound{cs.person_count(), {}};
  for (int c = p.FCH(); c != 0;) {
    PersonRecord child;
    if (!bound.admit(c) || !get_person(cs, c, &child)) return false;
    ids->push_back(c);
    // A child can be on two chains, its father's and its mother's, so the link to follow depends
    // on which side names `parent`. relink_children tests FID first too, and the two must agree.
    if (child.FID() == parent) {
      c = child.FSIB();
    } else if (child.MID() == parent) {
      c = child.MSIB();
    } else {
      return false;
    }
  }
  return true;
}

// Only children in `ids` get new links. One taken off the list keeps its old sibling link unless
// the caller clears it, as unlink_child does. For {5, 9}, FCH becomes 5, child 5 points to 9 and
// child 9 to 0.
void relink_children(ChangeSet& cs, int parent, const std::vector<int>& ids) {
  PersonRecord p;
  if (!get_person(cs, parent, &p)) return;
  p.set_FCH(ids.empty() ? 0 : ids.front());
  cs.write_person(parent, p);
  for (size_t i = 0; i < ids.size(); ++i) {
    PersonRecord child;
    if (!get_person(cs, ids[i], &child)) continue;
    const int next = i + 1 < ids.size() ? ids[i + 1] : 0;
    if (child.FID() == parent) {
      child.set_FSIB(next);
    } else {
      // MID is not checked here, so the child's parent link must be written before this call.
      child.set_MSIB(next);
    }
    cs.write_person(ids[i], child);
  }
}

bool marriages_of(const ChangeSet& cs, int person, std::vector<int>* recs) {
  recs->clear();
  PersonRecord p;
  if (!get_person(cs, person, &p)) return false;
  Bound bound{cs.misc_count(), {}};
  for (int rec = p.MREC(); rec != 0;) {
    MarriageRecord m;
    if (!bound.admit(rec) || !cs.read_misc(rec, &m).ok() || m.RTYPE() != kMarriageType) {
      return false;
    }
    // The record is shared by both partners' chains, so the next link depends on whose chain is
    // walked. A negative answer counts as damage.
    const int next = m.next_for(person);
    if (next < 0) return false;
    recs->push_back(rec);
    rec = next;
  }
  return true;
}

void relink_marriages(ChangeSet& cs, int person, const std::vector<int>& recs) {
  PersonRecord p;
  if (!get_person(cs, person, &p)) return;
  p.set_MREC(recs.empty() ? 0 : recs.front());
  cs.write_person(person, p);
  for (size_t i = 0; i < recs.size(); ++i) {
    MarriageRecord m;
    if (!cs.read_misc(recs[i], &m).ok()) continue;
    const int next = i + 1 < recs.size() ? recs[i + 1] : 0;
    // Only this person's link is set; the other partner's chain through the same record stays as
    // it was.
    if (m.spouse1() == person) {
      m.set_spouse1_next(next);
    } else if (m.spouse2() == person) {
      m.set_spouse2_next(next);
    }
    cs.write_misc(recs[i], m);
  }
}

bool comment_owner_exists(const ChangeSet& cs, Owner owner) {
  if (owner.type == kPersonType) {
    PersonRecord p;
    return get_person(cs, owner.number, &p);
  }
  if (owner.type == kAddressType) {
    AddressRecord a;
    return cs.read_address(owner.number, &a).ok() && a.RTYPE() == kAddressType &&
           a.RNO() == owner.number;
  }
  // Other types, such as places and comments, are refused before the record is read.
  if (owner.type != kMarriageType && !is_info_type(owner.type)) return false;
  MiscRecord m;
  return cs.read_misc(owner.number, &m).ok() && m.RTYPE() == owner.type && m.RNO() == owner.number;
}

bool address_owner_exists(const ChangeSet& cs, Owner owner) {
  // An address may own comments but not further addresses; otherwise the two owner rules are the
  // same.
  return owner.type != kAddressType && comment_owner_exists(cs, owner);
}

bool comments_of(const ChangeSet& cs, Owner owner, std::vector<int>* recs) {
  recs->clear();
  if (!comment_owner_exists(cs, owner)) return false;
  return misc_chain(cs, comment_head(cs, owner), kCommentType, owner, recs);
}

bool addresses_of(const ChangeSet& cs, Owner owner, std::vector<int>* recs) {
  recs->clear();
  if (!address_owner_exists(cs, owner)) return false;
  Bound bound{cs.address_count(), {}};
  for (int rec = address_head(cs, owner); rec != 0;) {
    AddressRecord a;
    if (!bound.admit(rec) || !cs.read_address(rec, &a).ok()) return false;
    if (a.RTYPE() != kAddressType || a.SRTYPE() != owner.type || a.SRNO() != owner.number) {
      return false;
    }
    recs->push_back(rec);
    rec = a.next();
  }
  return true;
}

// Writes the head only. The links between the comment records are the caller's task, as in
// write_note.
void set_comment_head(ChangeSet& cs, Owner owner, int rec) {
  if (owner.type == kPersonType) {
    PersonRecord p;
    if (!get_person(cs, owner.number, &p)) return;
    p.set_COMREC(rec);
    cs.write_person(owner.number, p);
  } else if (owner.type == kAddressType) {
    AddressRecord a;
    if (!cs.read_address(owner.number, &a).ok()) return;
    a.set_first_comment(rec);
    cs.write_address(owner.number, a);
  } else {
    set_misc_field(cs, owner.number, MarriageLayout::first_comment.offset, rec);
  }
}

void relink_addresses(ChangeSet& cs, Owner owner, const std::vector<int>& recs) {
  // An empty list sets the head to 0 and writes no links, which is how free_addresses detaches the
  // chain.
  const int head = recs.empty() ? 0 : recs.front();
  if (owner.type == kPersonType) {
    PersonRecord p;
    if (!get_person(cs, owner.number, &p)) return;
    p.set_ADDRREC(head);
    cs.write_person(owner.number, p);
  } else {
    set_misc_field(cs, owner.number, MarriageLayout::first_address.offset, head);
  }
  for (size_t i = 0; i < recs.size(); ++i) {
    AddressRecord a;
    if (!cs.read_address(recs[i], &a).ok()) continue;
    a.set_next(i + 1 < recs.size() ? recs[i + 1] : 0);
    cs.write_address(recs[i], a);
  }
}

bool infos_of(const ChangeSet& cs, int person, int type, std::vector<int>* recs) {
  recs->clear();
  PersonRecord p;
  // The type is tested first, so INFO() is not asked for a type outside the information range.
  if (!is_info_type(type) || !get_person(cs, person, &p)) return false;
  return misc_chain(cs, p.INFO(type), type, {kPersonType, person}, recs);
}

void relink_infos(ChangeSet& cs, int person, int type, const std::vector<int>& recs) {
  PersonRecord p;
  if (!get_person(cs, person, &p)) return;
  p.set_INFO(type, recs.empty() ? 0 : recs.front());
  cs.write_person(person, p);
  for (size_t i = 0; i < recs.size(); ++i) {
    set_misc_field(cs, recs[i], InfoLayout::next.offset, i + 1 < recs.size() ? recs[i + 1] : 0);
  }
}

bool free_comments(ChangeSet& cs, Owner owner) {
  std::vector<int> recs;
  // The whole chain is read before anything changes, so a damaged one is refused with no record
  // freed.
  if (!comments_of(cs, owner, &recs)) return false;
  if (!recs.empty()) set_comment_head(cs, owner, 0);
  for (int rec : recs) cs.free_misc(rec);
  return true;
}

bool free_addresses(ChangeSet& cs, Owner owner) {
  std::vector<int> recs;
  if (!addresses_of(cs, owner, &recs)) return false;
  for (int rec : recs) {
    // Comments go while the address record still exists, because comments_of checks its owner. A
    // false here may follow comments already freed for earlier addresses, so the caller has to
    // undo the whole operation.
    if (!free_comments(cs, {kAddressType, rec})) return false;
  }
  if (!recs.empty()) relink_addresses(cs, owner, {});
  for (int rec : recs) cs.free_address(rec);
  return true;
}

bool is_place_of(const ChangeSet& cs, int rec, Owner owner) {
  MiscRecord m;
  return cs.read_misc(rec, &m).ok() && m.RTYPE() == kPlaceType && m.SRTYPE() == owner.type &&
         m.SRNO() == owner.number;
}

// The owner's pointer to the place is left alone; the caller resets it or frees the owner, as
// remove_marriage does.
bool free_place(ChangeSet& cs, int rec, Owner owner) {
  if (rec == 0) return true;
  if (!is_place_of(cs, rec, owner)) return false;
  cs.free_misc(rec);
  return true;
}

}  // namespace tav::db::edit
