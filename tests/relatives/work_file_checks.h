// Reading a whole work file back in the tests: its trees rendered as text, and every
// invariant of the format checked record by record.
#pragma once

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "common/platform/concat.h"
#include "common/relatives/relation_path.h"
#include "common/relatives/work_file.h"

namespace tav::rel::test {

inline std::string flag_suffix(int flags) {
  switch (flags & 3) {
    case 1:
      return "*";
    case 2:
      return "?";
    case 3:
      return "i";
  }
  return "";
}

// The trees of a work file as text, one line per tree:
//   "L3 5: [-1] 5 | [0] 6~2 7~1 11"
// the lineage number and ancestor ID (negative for a repeat), then each generation as
// [RGL] and its entries: the person ID, "~k" for the k-th repeat, "*" / "?" / "i" for the
// link flags.
inline std::vector<std::string> render_trees(WorkFile& file) {
  std::vector<std::string> out;
  for (int a = kBaseRecord; a <= file.last_ancestor_record(); ++a) {
    AncestorEntry anc;
    if (!file.read_ancestor(a, &anc).ok()) break;
    std::string line =
        concat("L", lineage_digits(anc.lineage()), " ", std::to_string(anc.id()), ":");
    int guard = 0;
    for (int h = anc.tree(); h != 0 && guard++ < 1000;) {
      GenerationHeader g;
      if (!file.read_header(h, &g).ok()) break;
      line += (h == anc.tree() ? " [" : " | [") + std::to_string(g.RGL()) + "]";
      for (int r = h + 1; r <= h + g.count(); ++r) {
        RelativeEntry e;
        if (!file.read_relative(r, &e).ok()) break;
        line += concat(" ", std::to_string(e.id()));
        if (e.is_repeat()) line += concat("~", std::to_string(e.count()));
        line += flag_suffix(e.link_flags());
      }
      h = g.next();
    }
    out.push_back(line);
  }
  return out;
}

// Every invariant of the format over a whole file, for a name file of `persons` persons.
// Returns the first one broken, or "" when the file is sound.
inline std::string check_invariants(WorkFile& file, int persons) {
  auto at = [](const char* what, int rec) {
    return std::string(what) + " at " + std::to_string(rec);
  };
  WorkRecord raw;
  if (!file.read(1, &raw).ok() || raw.byte_at(0) != 'W' || raw.byte_at(1) != 3) return "header";
  const WorkCounts c = file.counts();
  const int last_anc = file.last_ancestor_record();
  std::map<int, int> first_ancestor;  // person -> first ancestor record
  LineageNumber previous = 0;
  for (int a = kBaseRecord; a <= last_anc; ++a) {
    AncestorEntry e;
    if (!file.read_ancestor(a, &e).ok()) return at("ancestor missing", a);
    if (!(e.lineage() > previous)) return at("lineage order", a);
    previous = e.lineage();
    if (a == kBaseRecord && e.lineage() != 1) return "base lineage";
    if (e.person() < 1 || e.person() > persons) return at("ancestor ID", a);
    const bool seen = first_ancestor.count(e.person()) != 0;
    if (seen != e.is_repeat()) return at("ancestor repeat sign", a);
    if (!seen) first_ancestor[e.person()] = a;
  }
  std::map<int, int> last_occurrence;  // person -> last relative entry so far
  int next = last_anc + 1, deepest = 0, distinct = 0;
  for (int a = kBaseRecord; a <= last_anc; ++a) {
    AncestorEntry anc;
    (void)file.read_ancestor(a, &anc);
    if (anc.tree() == 0) break;
    if (anc.tree() != next) return at("tree not where the last one ended", a);
    int previous_header = 0, previous_first = 0, previous_count = 0;
    for (int h = anc.tree(), level = 0; h != 0; ++level) {
      GenerationHeader g;
      if (h != next || !file.read_header(h, &g).ok()) return at("header chain", h);
      if (g.ancestor() != a || g.previous() != previous_header) return at("header links", h);
      if (g.RGL() != generation_of(anc.lineage()) + level) return at("header RGL", h);
      if (g.count() < 1 || (level == 0 && g.count() != 1)) return at("header count", h);
      if (level > 0 && c.DGLMAX < level) return at("beyond DGLMAX", h);
      deepest = std::max(deepest, level);
      // The children of the previous generation, parent by parent, in its order.
      int expected = h + 1;
      for (int p = previous_first; p < previous_first + previous_count; ++p) {
        RelativeEntry parent;
        (void)file.read_relative(p, &parent);
        if (parent.is_repeat()) continue;
        if (parent.count() > 0 && parent.child() != expected) return at("first child", p);
        for (int k = 0; k < parent.count(); ++k, ++expected) {
          RelativeEntry child;
          if (!file.read_relative(expected, &child).ok() || child.parent() != p) {
            return at("child parent", expected);
          }
        }
      }
      if (level > 0 && expected != h + 1 + g.count()) return at("generation size", h);
      for (int r = h + 1; r <= h + g.count(); ++r) {
        RelativeEntry e;
        if (!file.read_relative(r, &e).ok() || e.header() != h) return at("entry header", r);
        if (level == 0 && (e.parent() != 0 || e.id() != anc.person())) return at("root", r);
        if (e.id() < 1 || e.id() > persons) return at("entry ID", r);
        auto it = last_occurrence.find(e.id());
        if (it == last_occurrence.end()) {
          ++distinct;
          if (e.is_repeat()) return at("first occurrence marked repeat", r);
        } else {
          RelativeEntry prev;
          (void)file.read_relative(it->second, &prev);
          if (prev.next() != r) return at("next occurrence", it->second);
          if (e.child() != -it->second) return at("previous occurrence", r);
          const int ordinal = prev.is_repeat() ? prev.count() : 0;
          if (e.count() != std::min(ordinal + 1, 255)) return at("repeat ordinal", r);
        }
        last_occurrence[e.id()] = r;
      }
      previous_header = h;
      previous_first = h + 1;
      previous_count = g.count();
      next = h + 1 + g.count();
      h = g.next();
    }
  }
  for (const auto& [id, rec] : last_occurrence) {
    RelativeEntry e;
    (void)file.read_relative(rec, &e);
    if (e.next() != 0) return at("last occurrence points on", rec);
  }
  if (next != file.record_count() + 1) return "records after the last tree";
  if (c.RCNT != distinct - 1) return "RCNT";
  if (c.DMAXLV != deepest) return "DMAXLV";
  return "";
}

}  // namespace tav::rel::test
