// Reading the trees of a work file generation by generation, checked as they are read: a
// tree starts after the one before it, its headers follow each other and belong to its
// ancestor entry, and each holds entries that the file has. Readers that walk trees (the
// reports, the charts, the outline export, the relative index) take them from here, so no
// damaged or foreign file can send them round in circles.
#pragma once

#include <optional>
#include <vector>

#include "common/relatives/work_file.h"

namespace tav::rel {

// One generation: its header's record and RGL, and its entries, records first ... first +
// count - 1 (the children of one parent are consecutive among them).
struct Generation {
  int header = 0;
  int RGL = 0;
  int first = 0;
  int count = 0;
};

// The generations of the tree of ancestor entry `ancestor_rec`, which must start after
// record `after` (the last record of the tree before, or the last ancestor entry). An
// ancestor entry without a tree (a build stopped before it) gives no generations. False when
// the tree is damaged; *end is then left alone, otherwise it becomes the tree's last record.
bool read_tree(WorkFile& file, int ancestor_rec, int after, std::vector<Generation>* out, int* end);

// The children of the relative entry `entry` for a walk in family order: records first ...
// first + count - 1, which must lie in `next`, the generation after the entry's. Nothing for
// a repeat, an entry without children, or children outside `next` (a damaged file); so a
// depth-first walk goes one generation down at each step and always ends.
struct ChildRange {
  int first = 0;
  int count = 0;
};
std::optional<ChildRange> children_in(const RelativeEntry& entry, const Generation& next);

}  // namespace tav::rel
