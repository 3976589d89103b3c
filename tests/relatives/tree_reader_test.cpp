// Trees read generation by generation, and refused when their headers are damaged.
#include "common/relatives/tree_reader.h"

#include <gtest/gtest.h>

#include "tests/relatives/family.h"
#include "tests/relatives/relatives_fixture.h"

namespace tav::rel {
namespace {

using test::RelFixture;

TEST(TreeReader, GenerationsOfEachTree) {
  RelFixture f;
  db::DatabaseBuilder b = test::family();
  f.write(b);
  ASSERT_EQ(f.build(WorkKind::kRelative, test::kBase, 50, 50).outcome, BuildOutcome::kBuilt);
  WorkFile file = f.open(WorkKind::kRelative);
  std::vector<Generation> g;
  // Trees lie back to back after the ancestor entries, so end carries the last record used so far:
  // it starts at 7, the base's tree takes 8 to 14, and the father's must then open at 15.
  int end = file.last_ancestor_record();
  ASSERT_TRUE(read_tree(file, kBaseRecord, end, &g, &end));
  // Records 8 header, 9 the base; 10 header, 11-12 son and daughter; 13 header, 14 grandson.
  ASSERT_EQ(g.size(), 3u);
  EXPECT_EQ(g[0].header, 8);
  EXPECT_EQ(g[1].first, 11);
  EXPECT_EQ(g[1].count, 2);
  EXPECT_EQ(g[2].RGL, 2);
  EXPECT_EQ(end, 14);
  ASSERT_TRUE(read_tree(file, kBaseRecord + 1, end, &g, &end));  // the father's
  EXPECT_EQ(g[0].header, 15);
  EXPECT_EQ(g[0].RGL, -1);
  // A tree that does not start after the one before is refused.
  EXPECT_FALSE(read_tree(file, kBaseRecord, end, &g, &end));
  // The refused call must clear the generations left by the father's tree, or a caller could walk
  // stale records.
  EXPECT_TRUE(g.empty());
  // Record 12 exists but lies past the last ancestor entry, 7.
  EXPECT_FALSE(read_tree(file, kBaseRecord + 9, 0, &g, &end));  // no such ancestor entry
}

TEST(TreeReader, FamilyOrderWalk) {
  RelFixture f;
  db::DatabaseBuilder b = test::family();
  f.write(b);
  ASSERT_EQ(f.build(WorkKind::kRelative, test::kBase, 50, 50).outcome, BuildOutcome::kBuilt);
  WorkFile file = f.open(WorkKind::kRelative);
  // The grandfather's tree, depth first: 1, 3 (a repeat, not expanded), 4, 9.
  std::vector<Generation> g;
  // The grandfather's tree is the fourth, and it can be read only after the three before it have
  // moved end forward; g keeps just the latest tree.
  int end = file.last_ancestor_record();
  for (int a = kBaseRecord; a <= kBaseRecord + 3; ++a)
    ASSERT_TRUE(read_tree(file, a, end, &g, &end));
  ASSERT_EQ(g.size(), 3u);
  std::string order;
  auto walk = [&](auto& self, int rec, size_t level) -> void {
    RelativeEntry e;
    ASSERT_TRUE(file.read_relative(rec, &e).ok());
    order += std::to_string(e.id()) + " ";
    if (level + 1 >= g.size()) return;
    // In a repeat, the count is its ordinal and the child field points back to the earlier
    // occurrence, so children_in has to give nothing for it; the father, 3, is listed without his
    // children.
    if (const std::optional<ChildRange> kids = children_in(e, g[level + 1])) {
      for (int r = kids->first; r < kids->first + kids->count; ++r) self(self, r, level + 1);
    }
  };
  walk(walk, g[0].first, 0);
  EXPECT_EQ(order, "1 3 4 9 ");
  // Children said to lie outside the next generation are not followed.
  RelativeEntry uncle;
  ASSERT_TRUE(file.read_relative(g[1].first + 1, &uncle).ok());
  EXPECT_TRUE(children_in(uncle, g[2]).has_value());
  EXPECT_FALSE(children_in(uncle, g[1]).has_value());
  // The cousin is the only entry in the next generation, so a count of 2 runs past its end.
  uncle.set_count(2);
  EXPECT_FALSE(children_in(uncle, g[2]).has_value());
}

TEST(TreeReader, DamagedHeaders) {
  struct Case {
    const char* name;
    int record, offset, value;
  } cases[] = {
      {"header of another ancestor", 10, 0, 4},
      {"next header pointing back", 10, 6, 8},
      {"no entries", 13, 8, 0},
      {"more entries than the file holds", 13, 8, 2000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RelFixture f;
    db::DatabaseBuilder b = test::family();
    f.write(b);
    ASSERT_EQ(f.build(WorkKind::kRelative, test::kBase, 50, 50).outcome, BuildOutcome::kBuilt);
    const std::string path = f.host->host_path(f.file_name(WorkKind::kRelative));
    std::string bytes = f.dir.read(path);
    bytes[(c.record - 1) * 12 + c.offset] = static_cast<char>(c.value & 0xFF);
    bytes[(c.record - 1) * 12 + c.offset + 1] = static_cast<char>(c.value >> 8);
    f.dir.write(path, bytes);
    // The damaged file still opens in check mode, so these faults are left for read_tree to find.
    WorkFile file = f.open(WorkKind::kRelative);
    std::vector<Generation> g;
    int end = file.last_ancestor_record();
    EXPECT_FALSE(read_tree(file, kBaseRecord, end, &g, &end));
    // A refused tree must leave end where it was, even when the fault sits in the third header.
    EXPECT_EQ(end, file.last_ancestor_record());
  }
}

}  // namespace
}  // namespace tav::rel
