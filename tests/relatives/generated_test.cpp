// Builds over randomly linked databases (sound links, wide and deep families, remarriages,
// adoptive and questionable links): every file keeps every invariant of the format, and
// every person found has a path back to the base.
#include <gtest/gtest.h>

#include <random>

#include "common/relatives/relation_path.h"
#include "tests/relatives/relatives_fixture.h"

namespace tav::rel {
namespace {

using test::RelFixture;

db::DatabaseBuilder random_family(uint32_t seed, int persons) {
  std::mt19937 random(seed);
  db::DatabaseBuilder b;
  std::vector<int> men, women;
  for (int id = 1; id <= persons; ++id) {
    const char sex = random() % 2 ? 'M' : 'F';
    int father = 0, mother = 0;
    if (!men.empty() && random() % 10 < 8)
      father = men[men.size() - 1 - random() % std::min<size_t>(men.size(), 40)];
    if (!women.empty() && random() % 10 < 8)
      mother = women[women.size() - 1 - random() % std::min<size_t>(women.size(), 40)];
    auto p = b.person("S", "G", sex).parents(father, mother);
    if (random() % 15 == 0) p.father_link(1 + random() % 3);
    if (random() % 15 == 0) p.mother_link(1 + random() % 3);
    (sex == 'M' ? men : women).push_back(id);
  }
  return b;
}

TEST(Generated, InvariantsAndPathsHold) {
  for (uint32_t seed = 1; seed <= 6; ++seed) {
    SCOPED_TRACE(seed);
    RelFixture f;
    db::DatabaseBuilder b = random_family(seed, 1500);
    f.write(b);
    const int base = 1200 + static_cast<int>(seed) * 37;
    for (const bool adoptive : {true, false}) {
      const BuildResult r = f.build(WorkKind::kRelative, base, 50, 50, adoptive);
      ASSERT_EQ(r.outcome, BuildOutcome::kBuilt);
      EXPECT_EQ(r.chains_cut, 0);
      WorkFile file = f.open(WorkKind::kRelative);
      ASSERT_EQ(test::check_invariants(file, b.person_count()), "");
      RelativeIndex index;
      ASSERT_TRUE(index_relatives(file, b.person_count(), &index));
      EXPECT_EQ(index.count, file.counts().RCNT + 1);
      for (int id = 1; id <= b.person_count(); ++id) {
        if (index.entry_of(id) == 0) continue;
        const std::optional<RelationPath> path = relation_path(file, index.entry_of(id));
        ASSERT_TRUE(path.has_value()) << id;
        EXPECT_EQ(path->RGL, path->AGL + path->DGL);
        EXPECT_EQ(path->AGL, generation_of(path->lineage));
      }
    }
  }
}

}  // namespace
}  // namespace tav::rel
