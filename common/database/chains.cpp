/*
 * Steps through linked records one at a time, guarding against links that are damaged. Each next()
 * runs the same path: admit() tests the pointer in next_, the record is read, its membership of
 * the chain is tested, it is copied out, and yield() moves on to the following link. The caller's
 * record is written only after all tests pass, so a false return leaves it as it was. Once
 * finish() has set an end reason, admit() refuses further calls and the reason stays.
 */
#include "common/database/chains.h"

#include <algorithm>

#include "common/database/free_record.h"

namespace tav::db {

const char* describe(ChainEnd end) {
  switch (end) {
    case ChainEnd::kWalking:
      return "walking";
    case ChainEnd::kComplete:
      return "complete";
    case ChainEnd::kOutOfRange:
      return "out of range";
    case ChainEnd::kBroken:
      return "broken link";
    case ChainEnd::kCycle:
      return "cycle";
    case ChainEnd::kUnreadable:
      return "unreadable";
  }
  return "";
}

bool VisitedSet::insert(int n) {
  // A non-empty large_ marks that the set has taken over from the array.
  if (!large_.empty()) return large_.insert(n).second;
  const auto end = small_.begin() + static_cast<std::ptrdiff_t>(small_count_);
  if (std::find(small_.begin(), end, n) != end) return false;
  if (small_count_ < kSmall) {
    small_[small_count_++] = n;
    return true;
  }
  // Reached by the 33rd distinct number: the 32 in the array move to the set and n joins them.
  large_.insert(small_.begin(), small_.end());
  large_.insert(n);
  small_count_ = 0;
  return true;
}

// The test for 0 must come before the range test, which would otherwise report a normal end as out
// of range. Only numbers in 1 ... count_ enter visited_, so a walk admits at most count_ records.
bool ChainCursor::admit() {
  if (done()) return false;
  if (next_ == 0) {
    finish(ChainEnd::kComplete);
    return false;
  }
  if (next_ < 1 || next_ > count_) {
    cut_at_ = next_;
    finish(ChainEnd::kOutOfRange);
    return false;
  }
  // With links 2, 5, 2 the walk yields 2 and 5, then stops with current() 5, cut_at() 2 and
  // steps() 2.
  if (!visited_.insert(next_)) {
    cut_at_ = next_;
    finish(ChainEnd::kCycle);
    return false;
  }
  return true;
}

void ChainCursor::finish(ChainEnd end) {
  end_ = end;
}

// Returns false so that a next() can return its result directly.
bool ChainCursor::unreadable(Status s) {
  error_ = s;
  cut_at_ = next_;
  finish(ChainEnd::kUnreadable);
  return false;
}

void ChainCursor::yield(int following) {
  // current_ must take next_ before the new link overwrites it.
  current_ = next_;
  next_ = following;
  ++steps_;
}

// A parent of 0 or less gets an empty chain; otherwise parent 0 would match each child whose FID
// or MID is 0.
ChildWalk::ChildWalk(Database& db, int parent_id, int first_child)
    : ChainCursor(parent_id > 0 ? first_child : 0, db.person_count()),
      db_(db),
      parent_(parent_id) {}

bool ChildWalk::next(PersonRecord* child) {
  if (!admit()) return false;
  PersonRecord c;
  if (Status s = db_.read_person(next_, &c); !s.ok()) return unreadable(s);
  int following;
  // FID is tested first, so a child naming the parent in both fields continues through FSIB.
  if (c.FID() == parent_) {
    via_father_ = true;
    following = c.FSIB();
  } else if (c.MID() == parent_) {
    via_father_ = false;
    following = c.MSIB();
  } else {
    cut_at_ = next_;
    finish(ChainEnd::kBroken);
    return false;
  }
  *child = c;
  yield(following);
  return true;
}

MarriageWalk::MarriageWalk(Database& db, int id, int first_marriage)
    : ChainCursor(id > 0 ? first_marriage : 0, db.misc_count()), db_(db), id_(id) {}

bool MarriageWalk::next(MarriageRecord* marriage) {
  if (!admit()) return false;
  MarriageRecord m;
  if (Status s = db_.read_misc(next_, &m); !s.ok()) return unreadable(s);
  const int following = m.next_for(id_);
  // A negative link from next_for() counts as a record that does not belong here, like a wrong
  // type.
  if (m.RTYPE() != kMarriageType || following < 0) {
    cut_at_ = next_;
    finish(ChainEnd::kBroken);
    return false;
  }
  *marriage = m;
  yield(following);
  return true;
}

CommentWalk::CommentWalk(Database& db, int head) : ChainCursor(head, db.misc_count()), db_(db) {}

bool CommentWalk::next(CommentRecord* comment) {
  if (!admit()) return false;
  CommentRecord c;
  if (Status s = db_.read_misc(next_, &c); !s.ok()) return unreadable(s);
  if (c.RTYPE() != kCommentType) {
    cut_at_ = next_;
    finish(ChainEnd::kBroken);
    return false;
  }
  *comment = c;
  yield(c.next());
  return true;
}

AddressWalk::AddressWalk(Database& db, int head) : ChainCursor(head, db.address_count()), db_(db) {}

bool AddressWalk::next(AddressRecord* address) {
  if (!admit()) return false;
  AddressRecord a;
  if (Status s = db_.read_address(next_, &a); !s.ok()) return unreadable(s);
  if (a.RTYPE() != kAddressType) {
    cut_at_ = next_;
    finish(ChainEnd::kBroken);
    return false;
  }
  *address = a;
  yield(a.next());
  return true;
}

// A type outside the information types starts at 0, so the walk ends as complete with no records.
InfoWalk::InfoWalk(Database& db, int type, int head)
    : ChainCursor(is_info_type(type) ? head : 0, db.misc_count()), db_(db), type_(type) {}

bool InfoWalk::next(InfoRecord* info) {
  if (!admit()) return false;
  InfoRecord r;
  if (Status s = db_.read_misc(next_, &r); !s.ok()) return unreadable(s);
  if (r.RTYPE() != type_) {
    cut_at_ = next_;
    finish(ChainEnd::kBroken);
    return false;
  }
  *info = r;
  yield(r.next());
  return true;
}

FreeWalk::FreeWalk(Database& db, FreeFile file, int head)
    : ChainCursor(head, file == FreeFile::kAddress ? db.address_count() : db.misc_count()),
      db_(db),
      file_(file) {}

// Free records get no type test, so this walk ends only at 0, out of range, on a cycle or on a
// read error.
bool FreeWalk::next(int* rec) {
  if (!admit()) return false;
  int following = 0;
  if (file_ == FreeFile::kAddress) {
    AddressRecord a;
    if (Status s = db_.read_address(next_, &a); !s.ok()) return unreadable(s);
    following = free_next(a);
  } else {
    MiscRecord m;
    if (Status s = db_.read_misc(next_, &m); !s.ok()) return unreadable(s);
    following = free_next(m);
  }
  *rec = next_;
  yield(following);
  return true;
}

// A cut chain gives the children counted before the cut, and the reason is not passed on.
int count_children(Database& db, int parent_id, int first_child) {
  ChildWalk walk(db, parent_id, first_child);
  PersonRecord child;
  while (walk.next(&child)) {
  }
  return walk.steps();
}

}  // namespace tav::db
