/*
 * Prints a report by reading the ancestor records in order and walking the tree that hangs from
 * each. Walk::all drives tree, which loads the generations and hands them to generation_order or
 * family_order; both turn relative entries into Nodes and pass them to person, which writes the
 * entry, its remarks and its spouses. The print memory and the previous ancestor's lineage, person
 * and generation carry over from tree to tree, so the trees must be printed in file order. A false
 * result means the file could not be followed; a stop by the user ends the walk with true.
 */
#include "programs/tavrelat/report_walk.h"

#include <algorithm>
#include <climits>

#include "common/database/chains.h"
#include "common/database/display.h"
#include "common/platform/concat.h"
#include "common/relatives/relation_name.h"
#include "common/relatives/relation_path.h"
#include "common/relatives/tree_reader.h"

namespace tav::tavrelat {

namespace {

struct Printed {
  int page = 0;  // negative: printed only as a spouse
  int line = 0;
};

class Walk {
 public:
  Walk(ReportOutput& out, db::Database& db, rel::WorkFile& file, const RunChoices& run,
       ReferenceFile& ref)
      : out_(out),
        db_(db),
        file_(file),
        run_(run),
        ref_(ref),
        w_(out, run.layout),
        printed_(static_cast<size_t>(db.person_count()) + 1) {}

  bool all();

 private:
  // One entry of a tree: its person, generation below the ancestor and path marks.
  struct Node {
    int id = 0;
    int level = 0;
    std::vector<Mark> marks;
    int flags = 0;
    int rec = 0;  // the relative entry
  };
  bool tree(int rec, int* after);
  bool generation_order(const std::vector<rel::Generation>& gens);
  bool family_order(const std::vector<rel::Generation>& gens);
  void person(const Node& n);
  std::string relation_word(const Node& n, char sex);
  void spouses(const db::PersonRecord& p, int id, int level);
  std::pair<std::string, std::string> places(int placerec);
  bool stop() const { return out_.stopped() || out_.abandoned(); }
  // IDs index printed_ directly, which has one slot more than there are persons; 0 and IDs past
  // the last person give nullptr, and callers must check for it.
  Printed* memory(int id) {
    return id >= 1 && id < static_cast<int>(printed_.size()) ? &printed_[static_cast<size_t>(id)]
                                                             : nullptr;
  }

  ReportOutput& out_;
  db::Database& db_;
  rel::WorkFile& file_;
  const RunChoices& run_;
  ReferenceFile& ref_;
  EntryWriter w_;
  std::vector<Printed> printed_;
  // The tree being printed.
  int AGL_ = 0;
  rel::LineageNumber lineage_ = 1;
  // No real generation equals INT_MIN, so the first entry of an ancestor report counts as a new
  // generation.
  int previous_AGL_ = INT_MIN;
  rel::LineageNumber previous_lineage_ = 0;
  int previous_person_ = 0;
  int ancestor_person_ = 0;
};

bool has_descendants(const RunChoices& r) {
  return r.layout.DMAXLV > 0;
}

std::pair<std::string, std::string> Walk::places(int placerec) {
  if (placerec <= 0) return {};
  db::Record<db::kMiscLength> raw;
  if (!db_.read_misc(placerec, &raw).ok()) return {};
  db::PlaceRecord place(raw.bytes());
  if (place.RTYPE() != 4) return {};
  return {std::string(place.first_place()), std::string(place.second_place())};
}

void Walk::spouses(const db::PersonRecord& p, int id, int level) {
  db::MarriageWalk walk(db_, id, p.MREC());
  db::MarriageRecord m;
  const ReportOptions& o = run_.layout.options;
  while (walk.next(&m) && !stop()) {
    const int other = m.spouse1() == id ? m.spouse2() : m.spouse1();
    db::PersonRecord sp;
    Printed* mem = memory(other);
    if (other == 0 || mem == nullptr || !db_.read_person(other, &sp).ok()) {
      w_.unknown_spouse(level);
      continue;
    }
    EntryView e;
    e.person = &sp;
    e.id = other;
    e.spouse = true;
    e.marks.resize(static_cast<size_t>(level));
    const bool before = mem->page != 0;
    const int page = mem->page < 0 ? -mem->page : mem->page;
    if (before && o.REL == 'Y')
      e.relation = concat(">", rel::num_text(page), " ", rel::num_text(mem->line));
    if (before && o.REL != 'Y') e.prior = std::make_pair(page, mem->line);
    auto [birth, death] = places(sp.PLACEREC());
    e.birth_place = birth;
    e.death_place = death;
    // Taken before entry() writes, since writing moves the position on.
    const int at_page = w_.next_page(), at_line = w_.next_line();
    w_.entry(e);
    // Only a first printing is remembered; a full entry's position must not be overwritten by a
    // spouse line.
    if (!before) *mem = {-at_page, at_line};
    add_reference(ref_, other, kRefSpouse, file_.base_id(), at_page, at_line);
  }
}

// A person the file holds more than once is named by the closest of its relationships; the
// entry's own path serves when none can be read.
std::string Walk::relation_word(const Node& n, char sex) {
  const std::optional<rel::RelationPath> path = rel::closest_relation_path(file_, n.rec);
  if (!path) return rel::relation_name(AGL_, AGL_ + n.level, sex, run_.civil);
  return rel::relation_name(path->AGL, path->RGL, sex, run_.civil);
}

void Walk::person(const Node& n) {
  db::PersonRecord p;
  Printed* mem = memory(n.id);
  if (mem == nullptr || !db_.read_person(n.id, &p).ok()) return;
  const ReportOptions& o = run_.layout.options;
  EntryView e;
  e.person = &p;
  e.id = n.id;
  e.root = n.level == 0;
  e.AGL = AGL_;
  e.lineage = lineage_;
  e.root_flags = n.flags;
  e.marks = n.marks;
  // With descendants, show_rgl is set on each tree's root. In an ancestor report it is set where
  // AGL differs from the entry before, so a run of AGL 2, 2, 3 sets it on the first 2 and on the
  // 3.
  e.show_rgl = has_descendants(run_) ? e.root : AGL_ != previous_AGL_;
  // A negative page is not counted: someone seen only as a spouse still gets a full entry, whose
  // position then replaces the spouse one.
  const bool before = mem->page > 0;
  if (o.REL == 'Y') {
    e.relation = before ? concat(">", rel::num_text(mem->page), " ", rel::num_text(mem->line))
                        : relation_word(n, static_cast<char>(p.SEX()));
  } else if (before) {
    e.prior = std::make_pair(mem->page, mem->line);
  }
  auto [birth, death] = places(p.PLACEREC());
  e.birth_place = birth;
  e.death_place = death;
  // The ancestor report shows a couple's marriage on the wife's line, after her husband's.
  if (!has_descendants(run_) && o.MARRY == 'Y' && p.SEX() == 'F' && lineage_ != 1 &&
      previous_lineage_ == lineage_ - 1) {
    // The lineage number must follow directly on the previous tree's, as 5 after 4. The base
    // person, number 1, is excluded above because previous_lineage_ starts at 0 and would match.
    db::MarriageWalk walk(db_, n.id, p.MREC());
    db::MarriageRecord m;
    while (walk.next(&m)) {
      const int other = m.spouse1() == n.id ? m.spouse2() : m.spouse1();
      // A woman may have several marriages; only the one with the person of the previous tree
      // belongs here.
      if (other != previous_person_) continue;
      db::PersonRecord husband;
      const bool known = db_.read_person(other, &husband).ok();
      EntryView::Marriage em{m, places(m.place_record()).first,
                             db::years_married(m, known ? &husband : nullptr, &p),
                             db::years_married_mark(m, known ? &husband : nullptr, &p)};
      e.marriage = em;
      break;
    }
  }
  const int at_page = w_.next_page(), at_line = w_.next_line();
  w_.entry(e);
  previous_AGL_ = AGL_;
  if (!before) *mem = {at_page, at_line};
  add_reference(ref_, n.id, kRefSubject, file_.base_id(), at_page, at_line);
  // A repeat marked through e.prior ends here, so its remarks, spouses and blank line are not
  // printed again.
  if (stop() || e.prior) return;
  if (o.COMM != 'N' && p.COMREC() != 0) {
    db::CommentWalk walk(db_, p.COMREC());
    db::CommentRecord c;
    std::vector<std::string> texts;
    while (walk.next(&c)) texts.emplace_back(c.comment_text());
    w_.remarks(comment_lines(texts, o.COMM), n.level);
  }
  if (!stop() && has_descendants(run_) && o.MARRY == 'Y') spouses(p, n.id, n.level);
  if (!stop() && run_.blank_lines) w_.blank_line();
}

bool Walk::generation_order(const std::vector<rel::Generation>& gens) {
  // The marks and first-child pointers of the previous generation's entries.
  std::vector<std::vector<Mark>> previous, current;
  std::vector<int> previous_child, current_child;
  for (size_t g = 0; g < gens.size(); ++g) {
    current.assign(static_cast<size_t>(gens[g].count), {});
    current_child.assign(static_cast<size_t>(gens[g].count), 0);
    for (int i = 0; i < gens[g].count; ++i) {
      const int rec = gens[g].first + i;
      rel::RelativeEntry r;
      if (!file_.read_relative(rec, &r).ok()) return false;
      Node n{r.id(), static_cast<int>(g), {}, r.link_flags(), rec};
      if (g > 0) {
        // Parents are found by their offset in the generation before: parent record 52 in a
        // generation starting at 50 is slot 2. An offset outside that generation means a damaged
        // tree.
        const int at = r.parent() - gens[g - 1].first;
        if (at < 0 || at >= gens[g - 1].count) return false;
        n.marks = previous[static_cast<size_t>(at)];
        // Birth order is the distance from the parent's first child plus one: record 72 under a
        // first child at 70 is the third.
        n.marks.push_back({rec - previous_child[static_cast<size_t>(at)] + 1, r.link_flags()});
      }
      current[static_cast<size_t>(i)] = n.marks;
      current_child[static_cast<size_t>(i)] = r.is_repeat() ? 0 : r.child();
      person(n);
      if (stop()) return true;
    }
    previous.swap(current);
    previous_child.swap(current_child);
  }
  return true;
}

bool Walk::family_order(const std::vector<rel::Generation>& gens) {
  rel::RelativeEntry root;
  if (!file_.read_relative(gens[0].first, &root).ok()) return false;
  person(Node{root.id(), 0, {}, root.link_flags(), gens[0].first});
  // One level per generation below the root: the children being walked, the birth order of
  // the one taken last and its link flags. Each push goes one generation down, so the
  // depth is bounded by the tree's generations.
  struct Level {
    rel::ChildRange range;
    int next = 0;
    int flags = 0;
  };
  std::vector<Level> stack;
  if (gens.size() > 1) {
    if (auto kids = rel::children_in(root, gens[1])) stack.push_back({*kids, 0, 0});
  }
  while (!stack.empty() && !stop()) {
    // A reference into the vector, valid only until the push_back below; `top` must not be used
    // after that.
    Level& top = stack.back();
    if (top.next >= top.range.count) {
      stack.pop_back();
      continue;
    }
    // `next` is raised as it is read, so while this child and its descendants print it holds the
    // child's birth order counted from 1.
    const int rec = top.range.first + top.next++;
    rel::RelativeEntry r;
    if (!file_.read_relative(rec, &r).ok()) return false;
    top.flags = r.link_flags();
    const int level = static_cast<int>(stack.size());
    Node n{r.id(), level, {}, r.link_flags(), rec};
    for (const Level& lv : stack) n.marks.push_back({lv.next, lv.flags});
    person(n);
    if (static_cast<size_t>(level + 1) < gens.size()) {
      if (auto kids = rel::children_in(r, gens[static_cast<size_t>(level + 1)])) {
        stack.push_back({*kids, 0, 0});
      }
    }
  }
  return true;
}

bool Walk::tree(int rec, int* after) {
  rel::AncestorEntry a;
  if (!file_.read_ancestor(rec, &a).ok()) return false;
  std::vector<rel::Generation> gens;
  // The current *after goes in by value and the same variable receives the new position, so the
  // trees must be read in sequence.
  if (!rel::read_tree(file_, rec, *after, &gens, after)) return false;
  if (gens.empty()) return true;
  // The indentation room is sized by DMAXLV: a deeper tree is a damaged file.
  if (static_cast<int>(gens.size()) - 1 > std::max(run_.layout.DMAXLV, 0)) return false;
  AGL_ = gens[0].RGL;
  lineage_ = a.lineage();
  const bool ok =
      run_.layout.order == Order::kGeneration ? generation_order(gens) : family_order(gens);
  // Set after printing, so that during the walk these still describe the tree before.
  previous_lineage_ = lineage_;
  previous_person_ = a.person();
  return ok;
}

bool Walk::all() {
  const rel::WorkCounts& c = file_.counts();
  // Tested in this order, so a file holding the base person alone, with both depths 0, is headed
  // as an ancestor report.
  const char* label = c.DMAXLV == 0   ? "Ancestor Report for:"
                      : c.AMAXLV == 0 ? "Descendant Report for:"
                                      : "Relative Report for:";
  w_.heading(label, file_.base_name(), out_.report_date());
  int after = file_.last_ancestor_record();
  for (int rec = rel::kBaseRecord; rec <= file_.last_ancestor_record() && !stop(); ++rec) {
    rel::AncestorEntry a;
    if (!file_.read_ancestor(rec, &a).ok()) return false;
    if (a.tree() == 0) break;  // a build stopped before this tree
    if (!tree(rec, &after)) return false;
  }
  return true;
}

}  // namespace

bool print_entries(ReportOutput& out, db::Database& db, rel::WorkFile& file, const RunChoices& run,
                   ReferenceFile& ref) {
  Walk walk(out, db, file, run, ref);
  return walk.all();
}

}  // namespace tav::tavrelat
