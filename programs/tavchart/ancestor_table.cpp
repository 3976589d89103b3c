/*
 * Reads the ancestor records of a work file into memory and answers lookups by generation, lineage
 * number and person. load fills the entry list and the indexes beside it in a single pass and
 * gives up at the first record that breaks the numbering; the lookups then only read those
 * members. A refused load leaves the entries read so far in place, so the table is meant for use
 * only after load returned true.
 */
#include "programs/tavchart/ancestor_table.h"

#include <cmath>

#include "common/frame/status_line.h"

namespace tav::tavchart {

namespace {

// The link mark of the root entry of the tree that ancestor entry `rec` names; blank when the
// tree is missing or does not belong to the entry.
char root_mark(rel::WorkFile& file, int rec, const rel::AncestorEntry& entry) {
  rel::GenerationHeader header;
  rel::RelativeEntry root;
  const int h = entry.tree();
  if (h <= file.last_ancestor_record() || !file.read_header(h, &header).ok() ||
      header.ancestor() != rec || !file.read_relative(h + 1, &root).ok()) {
    return ' ';
  }
  const int flags = root.link_flags();
  if (flags & 1) return '*';
  if (flags & 2) return '?';
  return ' ';
}

bool refuse(Context& ctx) {
  show_message(ctx, 29, "Invalid Work File...");
  return false;
}

}  // namespace

bool AncestorTable::load(Context& ctx, rel::WorkFile& file, int max_generation) {
  entries_.clear();
  by_lineage_.clear();
  first_by_person_.clear();
  // max_generation must not exceed kMaxGeneration + 1, since g indexes this vector without a
  // check.
  first_of_generation_.assign(kMaxGeneration + 2, -1);
  last_generation_ = 0;
  const double limit = std::ldexp(1.0, max_generation + 1);
  Lineage previous = 0;
  for (int rec = rel::kBaseRecord; rec <= file.last_ancestor_record(); ++rec) {
    rel::AncestorEntry e;
    if (!file.read_ancestor(rec, &e).ok()) return refuse(ctx);
    const double n = e.lineage();
    // The number is tested while still a double: !(n >= 1.0) also refuses NaN, and the cast below
    // happens only under the limit. With max_generation 3 the limit is 16, so 15 is the last
    // number taken.
    if (!(n >= 1.0) || n != std::floor(n)) return refuse(ctx);
    if (n >= limit) break;  // the generations beyond the limit are left out
    const Lineage L = static_cast<Lineage>(n);
    if (L <= previous || (rec == rel::kBaseRecord) != (L == 1) || e.person() == 0) {
      return refuse(ctx);
    }
    previous = L;
    const int g = generation_of(L);
    if (first_of_generation_[g] < 0) first_of_generation_[g] = static_cast<int>(entries_.size());
    last_generation_ = g;
    by_lineage_[L] = static_cast<int>(entries_.size());
    // emplace keeps a number already stored, so the lowest lineage stands for a person.
    if (!e.is_repeat()) first_by_person_.emplace(e.person(), L);
    entries_.push_back({L, e.id(), root_mark(file, rec, e)});
  }
  if (entries_.empty()) return refuse(ctx);
  return true;
}

int AncestorTable::first_of(int g) const {
  if (g < 0 || g >= static_cast<int>(first_of_generation_.size())) return -1;
  return first_of_generation_[g];
}

const Ancestor* AncestorTable::find(Lineage n) const {
  auto it = by_lineage_.find(n);
  return it == by_lineage_.end() ? nullptr : &entries_[it->second];
}

Lineage AncestorTable::first_occurrence(int person) const {
  auto it = first_by_person_.find(person);
  return it == first_by_person_.end() ? 0 : it->second;
}

}  // namespace tav::tavchart
