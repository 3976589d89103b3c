// The paths by which a work file relates a person to the base: up from the base to the
// ancestor whose tree holds an entry of the person, then down that tree by birth order. A
// person held several times (pedigree collapse) is named by the closest of its paths. Also
// the relative index of the family group reports (each person's first entry) and the
// lineage text that names a path ("4 (2,1)": lineage number 4, its second child, that
// child's first). Every walk over the file's pointers is bounded: parents precede their
// children, generations follow each other, and anything else is a damaged file.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/database/database.h"
#include "common/frame/program.h"
#include "common/relatives/work_file.h"

namespace tav::rel {

struct RelationPath {
  int AGL = 0;                // generation of the common ancestor (0 the base, -1 a parent, ...)
  int DGL = 0;                // generations from it down to the person
  int RGL = 0;                // AGL + DGL
  LineageNumber lineage = 1;  // of the common ancestor
  // steps[k - 1] is step k, step 1 being the person's own link to its parent:
  // link flags x 16384 + birth order (its position among the parent's recorded children).
  std::vector<int> steps;

  int birth_order(int k) const { return steps[k - 1] & 0x3FFF; }
  int link_flags(int k) const { return (steps[k - 1] >> 14) & 3; }
};

// The path of the first-occurrence relative entry `rec`; nothing when `rec` is no relative
// entry or the file's pointers do not lead back to an ancestor entry.
std::optional<RelationPath> relation_path(WorkFile& file, int rec);

// True when `a` names a closer relationship to the base than `b`: a direct line (an ancestor
// or a descendant of the base) before a collateral one, then fewer generations between the
// person and the base.
bool is_closer(const RelationPath& a, const RelationPath& b);

// The path that names the person of relative entry `rec` when the file holds the person
// several times (pedigree collapse, cousins who married): the closest (is_closer) of the
// paths of all the person's entries, the first occurrence and its repeats, the earliest on a
// tie. Nothing when no entry's path can be read.
std::optional<RelationPath> closest_relation_path(WorkFile& file, int rec);

// The digits of a lineage number (a whole number of at least 1): "4", "9007199254740993".
std::string lineage_digits(LineageNumber n);

// The text written after "Lineage:", from that column on: the lineage number with a leading
// blank when it is not 1, then, below the common ancestor, "(" + the birth orders from the
// ancestor down, each with "*" (adoptive), "?" (questionable) or "i" (both) + ")".
// " 4 (2,1)", " 2 (3)", " (2*)", " 2".
std::string lineage_text(const RelationPath& path);

// For each person ID 0 ... COUNT of the name file, the record of the person's first relative
// entry in the work file, or 0; with the number of persons found and the lowest and highest
// of their IDs (the "RELATIVE File" subject list).
struct RelativeIndex {
  std::vector<int> first;
  int count = 0, lowest = 0, highest = 0;
  int entry_of(int id) const {
    return id >= 0 && id < static_cast<int>(first.size()) ? first[id] : 0;
  }
};

// Opens the current relative work file (open_relative_file) into `file` and indexes it,
// showing "Creating RELATIVE Table" meanwhile. False when the file cannot be used: its
// message has been shown ("Invalid RELATIVE File..." for a file whose trees are damaged).
bool build_relative_index(Context& ctx, db::Database& db, WorkFile* file, RelativeIndex* out);

// The indexing alone, over an open file; false when its trees are damaged.
bool index_relatives(WorkFile& file, int person_count, RelativeIndex* out);

// A person's relation as the family group reports print it: the 12-character word and the
// lineage text of the closest path. Nothing for a person without an entry, for the base, and
// where the path is damaged.
struct RelationText {
  std::string word;
  std::string lineage;
};
std::optional<RelationText> describe_relation(WorkFile& file, const RelativeIndex& index, int id,
                                              char sex, bool civil);

}  // namespace tav::rel
