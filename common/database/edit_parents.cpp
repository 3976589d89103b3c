// Parents and children: the FID/MID links with their FLAGS codes, the child chains in birth
// order, the children of a marriage, and the "Parent REC" record that joins a couple with a
// child in common.
#include <algorithm>
#include <unordered_set>

#include "common/database/edit_chains.h"
#include "common/database/edit_ops.h"

namespace tav::db::edit {
namespace {

// Sorts dated children by their date and undated ones after them.
long birth_key(const PersonRecord& p) {
  // Year 1901 with BMMDD 312 gives 19010312, and BMMDD 0 sorts ahead of the other dates in its
  // year. The undated key, 1073741824, is above that of any four-digit year.
  return p.BYEAR() > 0 ? p.BYEAR() * 10000L + p.BMMDD() : 1L << 30;
}

// Whether `ancestor` is `id` or one of its ancestors (walk bounded by the visited set).
bool is_ancestor(const ChangeSet& cs, int ancestor, int id) {
  // The walk starts with `id` itself, so a person counts as their own ancestor. `ancestor` must
  // not be 0, since a missing parent is pushed as 0 and would match.
  std::vector<int> todo = {id};
  std::unordered_set<int> seen;
  while (!todo.empty()) {
    const int n = todo.back();
    todo.pop_back();
    if (n == ancestor) return true;
    PersonRecord p;
    // Shared ancestors are expanded once and loops end here; an unreadable person ends only that
    // branch.
    if (n == 0 || !seen.insert(n).second || !get_person(cs, n, &p)) continue;
    todo.push_back(p.FID());
    todo.push_back(p.MID());
  }
  return false;
}

// Whether marriage `m` joins `a` and `b`.
bool joins(const MarriageRecord& m, int a, int b) {
  return (m.spouse1() == a && m.spouse2() == b) || (m.spouse1() == b && m.spouse2() == a);
}

// A "Parent REC" record with nothing of its own.
bool bare_parent_rec(const MarriageRecord& m) {
  // Any detail of its own makes the record worth keeping, so join_couple removes it only when this
  // holds.
  return trim_right(m.relationship()) == kParentRecText && m.marriage_year() == 0 &&
         m.marriage_mmdd() == 0 && m.end_year() == 0 && m.end_mmdd() == 0 &&
         m.place_record() == 0 && m.first_comment() == 0 && m.first_address() == 0 &&
         is_blank(m.end_reason());
}

}  // namespace

// Call this while the child's FID or MID still names `parent`: children_of treats a child that
// names neither as damage.
EditStatus unlink_child(ChangeSet& cs, int parent, int child) {
  std::vector<int> kids;
  PersonRecord c;
  if (!children_of(cs, parent, &kids) || !get_person(cs, child, &c)) return damaged();
  auto it = std::find(kids.begin(), kids.end(), child);
  if (it == kids.end()) return damaged();  // the link says it is there
  kids.erase(it);
  if (c.FID() == parent) {
    // The child is no longer in `kids`, so relink_children will not touch its old sibling link; it
    // is cleared here.
    c.set_FSIB(0);
  } else {
    c.set_MSIB(0);
  }
  cs.write_person(child, c);
  relink_children(cs, parent, kids);
  return EditStatus::Ok();
}

EditStatus place_child(ChangeSet& cs, int parent, int child) {
  std::vector<int> kids;
  PersonRecord c;
  if (!children_of(cs, parent, &kids) || !get_person(cs, child, &c)) return damaged();
  // A second entry for the same child would link the chain into a loop.
  if (std::find(kids.begin(), kids.end(), child) != kids.end()) return damaged();
  const long key = birth_key(c);
  auto at = kids.begin();
  for (; at != kids.end(); ++at) {
    PersonRecord sibling;
    if (!get_person(cs, *at, &sibling)) return damaged();
    // Stops at the first later sibling, so equal keys keep their order of entry and undated
    // children go last. Siblings already on the chain are not re-sorted, which preserves an order
    // set by move_child.
    if (birth_key(sibling) > key) break;
  }
  kids.insert(at, child);
  relink_children(cs, parent, kids);
  return EditStatus::Ok();
}

EditStatus have_common_child(const ChangeSet& cs, int father, int mother, bool* common) {
  *common = false;
  std::vector<int> kids;
  if (!children_of(cs, father, &kids)) return damaged();
  for (int c : kids) {
    PersonRecord p;
    if (!get_person(cs, c, &p)) return damaged();
    // The father's chain also holds his children by other mothers, so both links are compared.
    if (p.FID() == father && p.MID() == mother) *common = true;
  }
  return EditStatus::Ok();
}

EditStatus join_couple(ChangeSet& cs, int father, int mother) {
  if (father == 0 || mother == 0) return EditStatus::Ok();
  bool common = false;
  if (EditStatus s = have_common_child(cs, father, mother, &common); !s) return s;
  std::vector<int> recs;
  if (!marriages_of(cs, father, &recs)) return damaged();
  bool joined = false;
  for (int rec : recs) {
    MarriageRecord m;
    if (!cs.read_misc(rec, &m).ok()) return damaged();
    if (!joins(m, father, mother)) continue;
    // remove_marriage calls join_couple again for the same pair, so further bare records go one at
    // a time until none is left.
    if (!common && bare_parent_rec(m)) return remove_marriage(cs, rec);
    joined = true;
  }
  // Without a common child, a marriage that has details of its own stays.
  if (!common || joined) return EditStatus::Ok();
  MarriageFields f;
  f.spouse = mother;
  // With this text add_marriage skips its search for a record to take over and makes a new one.
  f.relationship = kParentRecText;
  int rec = 0;
  return add_marriage(cs, father, f, &rec);
}

EditStatus set_parent(ChangeSet& cs, int child, int parent, bool father, int code) {
  PersonRecord c;
  if (EditStatus s = existing_person(cs, child, &c); !s) return s;
  // Each parent's code has two bits in FLAGS, so a value outside 0 to 3 is stored as 0.
  if (code < 0 || code > 3) code = 0;
  if (parent != 0) {
    PersonRecord p;
    if (EditStatus s = existing_person(cs, parent, &p); !s) return s;
    if (father && p.SEX() != 'M') return refused(kFatherSexMessage);
    if (!father && p.SEX() != 'F') return refused(kMotherSexMessage);
    // Refuses the child itself or a descendant as parent, which would close a loop in the family
    // tree.
    if (is_ancestor(cs, child, parent)) return refused(kAncestorMessage);
  }
  const int old_father = c.FID(), old_mother = c.MID();
  const int old = father ? old_father : old_mother;
  // The old chain is left before FID or MID changes, since unlink_child finds the child through
  // that link.
  if (old != 0 && old != parent) {
    if (EditStatus s = unlink_child(cs, old, child); !s) return s;
  }
  // Read again because unlink_child has rewritten the child; the earlier copy would bring back its
  // old sibling link.
  if (!get_person(cs, child, &c)) return damaged();
  const int shift = father ? 0 : 2;
  // The father's code is in bits 0 and 1, the mother's in bits 2 and 3. FLAGS 5 with mother code 2
  // becomes (5 & ~12) | 8 = 9.
  c.set_FLAGS((c.FLAGS() & ~(3 << shift)) | (parent != 0 ? code << shift : 0));
  if (father) {
    c.set_FID(parent);
    // With the same parent only the code changes, and clearing the link would cut off the later
    // siblings.
    if (parent != old) c.set_FSIB(0);
  } else {
    c.set_MID(parent);
    if (parent != old) c.set_MSIB(0);
  }
  cs.write_person(child, c);
  // Runs after the write, because place_child and relink_children read the child's new parent link
  // from `cs`.
  if (parent != 0 && parent != old) {
    if (EditStatus s = place_child(cs, parent, child); !s) return s;
  }
  // The old couple may lose its bare record now that the child has moved; the new couple may need
  // one.
  if (EditStatus s = join_couple(cs, old_father, old_mother); !s) return s;
  return join_couple(cs, c.FID(), c.MID());
}

EditStatus move_child(ChangeSet& cs, int parent, int child, int delta) {
  PersonRecord p;
  if (EditStatus s = existing_person(cs, parent, &p); !s) return s;
  std::vector<int> kids;
  if (!children_of(cs, parent, &kids)) return damaged();
  // Birth order is not enforced here, and the other parent's chain keeps its own order.
  if (!move_in(kids, child, delta)) return refused(kNoRecordMessage);
  relink_children(cs, parent, kids);
  return EditStatus::Ok();
}

EditStatus add_child(ChangeSet& cs, int rec, int child, int father_code, int mother_code) {
  MarriageRecord m;
  if (EditStatus s = existing_marriage(cs, rec, &m); !s) return s;
  if (m.spouse1() != 0) {
    if (EditStatus s = set_parent(cs, child, m.spouse1(), true, father_code); !s) return s;
  }
  // If the child had another mother, the first call may have joined her to the new father; this
  // call's join_couple removes that bare record when they share no other child.
  if (m.spouse2() != 0) {
    if (EditStatus s = set_parent(cs, child, m.spouse2(), false, mother_code); !s) return s;
  }
  return EditStatus::Ok();
}

EditStatus remove_child(ChangeSet& cs, int rec, int child) {
  MarriageRecord m;
  PersonRecord c;
  if (EditStatus s = existing_marriage(cs, rec, &m); !s) return s;
  if (EditStatus s = existing_person(cs, child, &c); !s) return s;
  // The test for 0 matters: an empty spouse slot would otherwise match a child with no parent on
  // that side.
  const bool of_father = m.spouse1() != 0 && c.FID() == m.spouse1();
  const bool of_mother = m.spouse2() != 0 && c.MID() == m.spouse2();
  if (!of_father && !of_mother) return refused(kNoRecordMessage);
  if (of_father) {
    if (EditStatus s = set_parent(cs, child, 0, true, 0); !s) return s;
  }
  if (of_mother) {
    if (EditStatus s = set_parent(cs, child, 0, false, 0); !s) return s;
  }
  return EditStatus::Ok();
}

EditStatus marriage_children(const ChangeSet& cs, int rec, std::vector<int>* ids) {
  ids->clear();
  MarriageRecord m;
  if (EditStatus s = existing_marriage(cs, rec, &m); !s) return s;
  const int husband = m.spouse1(), wife = m.spouse2();
  if (husband == 0 && wife == 0) return EditStatus::Ok();
  std::vector<int> kids;
  if (!children_of(cs, husband != 0 ? husband : wife, &kids)) return damaged();
  for (int c : kids) {
    PersonRecord p;
    if (!get_person(cs, c, &p)) return damaged();
    // An empty slot must match too: with husband 4 and wife 0, a child of 4 whose MID is 9 is left
    // out.
    if (p.FID() == husband && p.MID() == wife) ids->push_back(c);
  }
  return EditStatus::Ok();
}

}  // namespace tav::db::edit
