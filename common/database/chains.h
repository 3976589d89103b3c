// The walks along the chains stored in the database, shared by every program: the children
// of a parent, the marriages of a person, and the comment, address, information and free
// chains. Each walk is a cursor: next() yields one record at a time and returns false at the
// end. Every walk is bounded: a pointer outside 1 ... COUNT of its file, a record that does
// not belong on the chain (wrong type, or a child or marriage that does not name the person),
// a record met a second time, or a read error ends it, and end() then says why.
//
//   ChildWalk kids(db, parent_id, parent.FCH());
//   PersonRecord child;
//   while (kids.next(&child)) { ... }
//   if (kids.cut()) { ... kids.end(), kids.cut_at() ... }
#pragma once

#include <array>
#include <unordered_set>
#include <vector>

#include "common/database/database.h"

namespace tav::db {

enum class ChainEnd {
  kWalking,     // not ended yet
  kComplete,    // reached a 0 pointer
  kOutOfRange,  // a pointer outside 1 ... COUNT
  kBroken,      // a record that does not belong on this chain
  kCycle,       // a record met a second time
  kUnreadable,  // a read error (error() holds it)
};

// "complete", "out of range", "broken link", "cycle", "unreadable".
const char* describe(ChainEnd end);

// Record numbers met so far on one walk; small chains stay in a short vector.
class VisitedSet {
 public:
  // Adds n; false when it was already there.
  bool insert(int n);

 private:
  static constexpr size_t kSmall = 32;
  // The first kSmall members in place (most chains are short: no allocation), then a set.
  std::array<int, kSmall> small_{};
  size_t small_count_ = 0;
  std::unordered_set<int> large_;
};

// What every walk shares: the pointer to follow next, the bound and the reason it ended.
class ChainCursor {
 public:
  ChainEnd end() const { return end_; }
  bool done() const { return end_ != ChainEnd::kWalking; }
  // True when the walk ended anywhere but at a 0 pointer.
  bool cut() const { return done() && end_ != ChainEnd::kComplete; }
  // ID or REC# of the record yielded last (0 before the first). After a cut it is the
  // record whose link led to cut_at() (0: the owner's head pointer did), which is where a
  // repair sets the link to 0.
  int current() const { return current_; }
  // The pointer that ended a cut walk (0 otherwise).
  int cut_at() const { return cut_at_; }
  // Records yielded so far.
  int steps() const { return steps_; }
  Status error() const { return error_; }

 protected:
  ChainCursor(int head, int count) : next_(head), count_(count) {}
  // Whether the pointer in next_ may be read; ends the walk at 0, out of range or a cycle.
  bool admit();
  void finish(ChainEnd end);
  bool unreadable(Status s);
  void yield(int following);

  int next_;
  int count_;
  ChainEnd end_ = ChainEnd::kWalking;
  int current_ = 0;
  int cut_at_ = 0;
  int steps_ = 0;
  Status error_;
  VisitedSet visited_;
};

// The children of person `parent_id`, oldest first, from its FCH: a child whose FID is the
// parent continues through FSIB, one whose MID is the parent through MSIB.
class ChildWalk : public ChainCursor {
 public:
  ChildWalk(Database& db, int parent_id, int first_child);
  bool next(PersonRecord* child);
  // Whether the child yielded last was reached as the parent's child through its FID.
  bool via_father() const { return via_father_; }

 private:
  Database& db_;
  int parent_;
  bool via_father_ = false;
};

// The marriages of person `id` from its MREC, following the person's side of each record.
class MarriageWalk : public ChainCursor {
 public:
  MarriageWalk(Database& db, int id, int first_marriage);
  bool next(MarriageRecord* marriage);

 private:
  Database& db_;
  int id_;
};

// A comment chain (through offset 6) from its head.
class CommentWalk : public ChainCursor {
 public:
  CommentWalk(Database& db, int head);
  bool next(CommentRecord* comment);

 private:
  Database& db_;
};

// An address chain (address file, through offset 6) from its head.
class AddressWalk : public ChainCursor {
 public:
  AddressWalk(Database& db, int head);
  bool next(AddressRecord* address);

 private:
  Database& db_;
};

// A person's information chain of type 7 ... 11 from its INFO head.
class InfoWalk : public ChainCursor {
 public:
  InfoWalk(Database& db, int type, int head);
  bool next(InfoRecord* info);

 private:
  Database& db_;
  int type_;
};

enum class FreeFile { kAddress, kMisc };

// The free chain of the address or miscellaneous file from its FREEHEAD; yields REC#s.
class FreeWalk : public ChainCursor {
 public:
  FreeWalk(Database& db, FreeFile file, int head);
  bool next(int* rec);

 private:
  Database& db_;
  FreeFile file_;
};

// The number of children on the chain of `parent_id` (as far as the chain is sound).
int count_children(Database& db, int parent_id, int first_child);

}  // namespace tav::db
