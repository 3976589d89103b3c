// The ancestor entries of an open ANCESTOR.WRK held in memory for one print: each entry's
// lineage number, person ID (negative for a repeat) and the link mark of its tree's root,
// in lineage order, with the first entry of every generation and a lookup by lineage number.
// Loading checks what it reads: entries must rise in lineage order and stay within the
// generations the charts can number; a damaged file is refused, never followed.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "common/relatives/work_file.h"
#include "programs/tavchart/chart_text.h"

namespace tav::tavchart {

struct Ancestor {
  Lineage lineage = 0;
  int id = 0;       // negative: the person had an earlier entry
  char mark = ' ';  // "*" adoptive, "?" questionable link of the tree's root, else blank
  int person() const { return id < 0 ? -id : id; }
  bool repeat() const { return id < 0; }
};

class AncestorTable {
 public:
  // Reads entries 3 ... 3 + ACNT of generations 0 to `max_generation`. False (after
  // "Invalid Work File..." on line 25) when an entry cannot be read or is out of order.
  bool load(Context& ctx, rel::WorkFile& file, int max_generation);

  const std::vector<Ancestor>& entries() const { return entries_; }
  int last_generation() const { return last_generation_; }
  // Index of the first entry of generation g, or -1 when it has none.
  int first_of(int g) const;
  // The entry with lineage number n, or null.
  const Ancestor* find(Lineage n) const;
  // The lineage number of the first entry of `person` (0 when none).
  Lineage first_occurrence(int person) const;

 private:
  std::vector<Ancestor> entries_;
  std::vector<int> first_of_generation_;
  std::unordered_map<Lineage, int> by_lineage_;
  std::unordered_map<int, Lineage> first_by_person_;
  int last_generation_ = 0;
};

}  // namespace tav::tavchart
