#include "programs/tavgedcm/export_workfile.h"

#include <algorithm>
#include <vector>

#include "programs/tavgedcm/export_format.h"

namespace tav::tavgedcm {
namespace {

// Every walk along stored links stops after this many steps (a cycle in a damaged file).
int walk_limit(const db::Database& db) {
  return db.person_count() + db.misc_count() + 2;
}

// Person `id` where it lies (the walks read each person several times); null when unreadable.
const db::PersonRecord* person(db::Database& db, int id) {
  const db::PersonRecord* p = nullptr;
  return id > 0 && db.view_person(id, &p).ok() ? p : nullptr;
}

// The next child on `parent`'s chain after `child`, 0 at the end or when the chain breaks.
int next_child(const db::PersonRecord& child, int parent) {
  if (child.FID() == parent) return child.FSIB();
  if (child.MID() == parent) return child.MSIB();
  return 0;
}

// The first exported person from `id` on, following FSIB (father side) or MSIB.
int first_exported(db::Database& db, const ExportTables& t, int id, int parent, bool father,
                   int limit) {
  for (int steps = 0; id > 0 && steps < limit; ++steps) {
    if (t.exported(id) != 0) return t.exported(id);
    const db::PersonRecord* p = person(db, id);
    if (p == nullptr) return 0;
    if (father ? p->FID() != parent : p->MID() != parent) return 0;
    id = father ? p->FSIB() : p->MSIB();
  }
  return 0;
}

int first_exported_child(db::Database& db, const ExportTables& t, int parent, int first,
                         int limit) {
  int id = first;
  for (int steps = 0; id > 0 && steps < limit; ++steps) {
    const db::PersonRecord* c = person(db, id);
    if (c == nullptr) return 0;
    if (t.exported(id) != 0 && (c->FID() == parent || c->MID() == parent)) return t.exported(id);
    id = next_child(*c, parent);
  }
  return 0;
}

// The own-side link field of `s` in a family: the husband's when s is the husband.
int& own_side(WorkFamily& f, int s, uint8_t sex) {
  if (f.HID == s) return f.HOF;
  if (f.WID == s) return f.WOF;
  return sex == 'M' ? f.HOF : f.WOF;
}

// Families of export number s (person `id`): the marriage chain, numbered and reversed.
void add_families(db::Database& db, ExportTables& t, int s, const db::PersonRecord& person,
                  int limit) {
  WorkPerson& wp = t.persons[s];
  int previous = 0;
  int rec = person.MREC();
  for (int steps = 0; rec > 0 && steps < limit; ++steps) {
    const db::MarriageRecord* marriage = nullptr;
    if (rec >= static_cast<int>(t.family_of_marriage.size()) ||
        !db.view_misc(rec, &marriage).ok()) {
      break;
    }
    const db::MarriageRecord& m = *marriage;
    const int id = person.ID();
    const int next = m.next_for(id);
    if (next < 0) break;  // the chain is broken here
    if (t.family_of_marriage[rec] == 0) {
      const int spouse = m.spouse_of(id);
      const int spouse_next = spouse > 0 ? std::max(0, m.next_for(spouse)) : 0;
      WorkFamily f;
      f.MRN = rec;
      // The person's role in the marriage, whatever its sex: spouse #1 is the husband.
      if (m.spouse1() == id) {
        f.HID = s, f.HOF = next, f.WID = t.exported(spouse), f.WOF = spouse_next;
      } else {
        f.WID = s, f.WOF = next, f.HID = t.exported(spouse), f.HOF = spouse_next;
      }
      if (f.HID == 0) f.HOF = 0;
      if (f.WID == 0) f.WOF = 0;
      t.family_of_marriage[rec] = t.add_family(f);
    }
    WorkFamily& f = t.families[t.family_of_marriage[rec]];
    own_side(f, s, wp.SEX) = previous;
    previous = rec;
    rec = next;
  }
  if (previous != 0) wp.MREC = previous;
}

// PAF 2.0: each parent's chain of children runs from the youngest back to the oldest.
// `chain` is room kept from parent to parent.
void reverse_children(ExportTables& t, int p, int limit, std::vector<int>& chain) {
  chain.clear();
  for (int c = t.persons[p].FCH; c > 0 && static_cast<int>(chain.size()) < limit;) {
    chain.push_back(c);
    const WorkPerson& w = t.persons[c];
    c = w.FID == p ? w.FSIB : (w.MID == p ? w.MSIB : 0);
  }
  int previous = 0;
  for (int c : chain) {
    WorkPerson& w = t.persons[c];
    (w.FID == p ? w.FSIB : w.MSIB) = previous;
    previous = c;
  }
  t.persons[p].FCH = previous;
}

// The family on `parent`'s chain whose partners are exactly father and mother.
int find_couple(ExportTables& t, int parent, int father, int mother, int limit) {
  int ref = t.persons[parent].MREC;
  for (int steps = 0; ref != 0 && steps < limit; ++steps) {
    WorkFamily* f = t.family(ref);
    if (f == nullptr) return 0;
    if (f->HID == father && f->WID == mother) return ref;
    ref = f->HID == parent ? f->HOF : f->WOF;
  }
  return 0;
}

// Finds or makes the family of s's parents and gives it to every child of the couple.
bool link_parents(ExportTables& t, int s, int limit) {
  const int father = t.persons[s].FID, mother = t.persons[s].MID;
  const int parent = father != 0 ? father : mother;
  bool made = false;
  int ref = find_couple(t, parent, father, mother, limit);
  if (ref == 0) {
    WorkFamily f;
    f.HID = father;
    f.WID = mother;
    f.HOF = father != 0 ? t.persons[father].MREC : 0;
    f.WOF = mother != 0 ? t.persons[mother].MREC : 0;
    ref = -t.add_family(f);
    if (father != 0) t.persons[father].MREC = ref;
    if (mother != 0) t.persons[mother].MREC = ref;
    made = true;
  }
  WorkFamily& fam = *t.family(ref);
  for (int c = t.persons[parent].FCH, steps = 0; c > 0 && steps < limit; ++steps) {
    WorkPerson& w = t.persons[c];
    if (w.FID == father && w.MID == mother) {
      w.PMREC = ref;
      if (fam.CH1 == 0) fam.CH1 = c;
    }
    c = w.FID == parent ? w.FSIB : (w.MID == parent ? w.MSIB : 0);
  }
  // A child missing from its parent's chain (a damaged chain) still gets its family.
  if (t.persons[s].PMREC == 0) {
    t.persons[s].PMREC = ref;
    if (fam.CH1 == 0) fam.CH1 = s;
  }
  return made;
}

}  // namespace

WorkfileResult build_workfile(db::Database& db, ExportTables& t, Dialect dialect, int mask,
                              JobUi& ui) {
  WorkfileResult result;
  const int limit = walk_limit(db);
  const int total = t.person_total();
  ui.status("Building Pointer Workfile");
  for (int s = 1; s <= total; ++s) {
    if (ui.stop_requested(
            [&] { return "Processing Sequence #" + free_number(s) + "of" + free_number(total); })) {
      result.stopped = true;
      return result;
    }
    const int id = t.person_of[s];
    const db::PersonRecord* read = person(db, id);
    if (read == nullptr) continue;
    const db::PersonRecord& p = *read;
    WorkPerson& w = t.persons[s];
    w.FID = t.exported(p.FID());
    w.MID = t.exported(p.MID());
    w.SEX = static_cast<uint8_t>(p.SEX());
    w.FCH = first_exported_child(db, t, id, p.FCH(), limit);
    w.FSIB = w.FID != 0 ? first_exported(db, t, p.FSIB(), p.FID(), true, limit) : 0;
    w.MSIB = w.MID != 0 ? first_exported(db, t, p.MSIB(), p.MID(), false, limit) : 0;
    if ((mask & kMaskFamilies) != 0 && db.misc_available()) add_families(db, t, s, p, limit);
  }
  if (dialect == Dialect::kPaf20) {
    ui.status("Reversing Direction of Sibling Pointers");
    std::vector<int> chain;
    for (int s = 1; s <= total; ++s) reverse_children(t, s, total + 1, chain);
  }
  ui.status("Finding Family Record of Parents");
  for (int s = 1; s <= total; ++s) {
    const WorkPerson& w = t.persons[s];
    if (w.PMREC == 0 && (w.FID != 0 || w.MID != 0) && link_parents(t, s, limit)) {
      ++result.parents_only_made;
    }
  }
  return result;
}

}  // namespace tav::tavgedcm
