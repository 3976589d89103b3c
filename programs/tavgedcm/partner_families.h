// The family numbers each new person of an import is a partner of, in file order (the finish
// chains the person's marriages from them). The lists of all persons share two arrays, so a
// person costs no allocation of its own; an entry only ever leads to one made after it, so
// every walk along a list ends.
#pragma once

#include <vector>

namespace tav::tavgedcm {

class PartnerFamilies {
 public:
  // Gives the next person (index persons()) an empty list.
  void add_person() { ends_.push_back(End{}); }
  int persons() const { return static_cast<int>(ends_.size()); }
  bool empty(int k) const { return ends_[k].first == 0; }
  // Whether family number `n` is on person k's list.
  bool holds(int k, int n) const {
    return any_of(k, [n](int family) { return family == n; });
  }
  // Puts family number `n` at the end of person k's list.
  void add(int k, int n) {
    entries_.push_back(Entry{n, 0});
    const int e = static_cast<int>(entries_.size());
    End& end = ends_[k];
    (end.first == 0 ? end.first : entries_[end.last - 1].next) = e;
    end.last = e;
  }
  // Calls f(n) for the family numbers of person k's list, in order, until it returns true;
  // whether one did.
  template <class F>
  bool any_of(int k, F&& f) const {
    for (int e = ends_[k].first; e != 0; e = entries_[e - 1].next) {
      if (f(entries_[e - 1].family)) return true;
    }
    return false;
  }

 private:
  struct End {
    int first = 0, last = 0;  // entry numbers (index + 1); 0: none
  };
  struct Entry {
    int family;
    int next;  // the following entry's number, always higher; 0 at the end
  };
  std::vector<End> ends_;
  std::vector<Entry> entries_;
};

}  // namespace tav::tavgedcm
