/*
 * Follows a tree's chain of generation headers, checking each link before it is used, and finds
 * one parent's children within the next generation.
 */
#include "common/relatives/tree_reader.h"

namespace tav::rel {

bool read_tree(WorkFile& file, int ancestor_rec, int after, std::vector<Generation>* out,
               int* end) {
  out->clear();
  AncestorEntry ancestor;
  if (!file.read_ancestor(ancestor_rec, &ancestor).ok()) return false;
  int consumed = after;
  for (int h = ancestor.tree(); h != 0;) {
    GenerationHeader header;
    // Each header lies beyond everything read so far, which bounds the walk by the file.
    if (h <= consumed || !file.read_header(h, &header).ok() || header.ancestor() != ancestor_rec ||
        header.count() < 1 || header.count() > file.record_count() - h) {
      out->clear();
      return false;
    }
    out->push_back(Generation{h, header.RGL(), h + 1, header.count()});
    // A header at record 20 with count 3 covers entries 21 to 23, so the next header must be at 24
    // or later.
    consumed = h + header.count();
    h = header.next();
  }
  // Without a tree the result is still true, and *end keeps its old value.
  if (!out->empty()) *end = consumed;
  return true;
}

std::optional<ChildRange> children_in(const RelativeEntry& entry, const Generation& next) {
  if (entry.is_repeat() || entry.child() == 0 || entry.count() == 0) return std::nullopt;
  const ChildRange range{entry.child(), entry.count()};
  if (range.first < next.first || range.first + range.count > next.first + next.count) {
    return std::nullopt;
  }
  return range;
}

}  // namespace tav::rel
