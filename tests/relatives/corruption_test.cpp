// Work files with random bytes overwritten: whatever the readers are handed, they end, stay
// inside the file and hand back only what the file holds.
#include <gtest/gtest.h>

#include <random>

#include "common/relatives/relation_name.h"
#include "common/relatives/relation_path.h"
#include "common/relatives/tree_reader.h"
#include "tests/relatives/family.h"
#include "tests/relatives/relatives_fixture.h"

namespace tav::rel {
namespace {

TEST(Corruption, ReadersEndOnAnyBytes) {
  test::RelFixture f;
  db::DatabaseBuilder b = test::family();
  f.write(b);
  ASSERT_EQ(f.build(WorkKind::kRelative, test::kBase, 50, 50).outcome, BuildOutcome::kBuilt);
  const std::string path = f.host->host_path(f.file_name(WorkKind::kRelative));
  const std::string sound = f.dir.read(path);
  std::mt19937 random(11);
  int opened = 0;
  for (int round = 0; round < 400; ++round) {
    std::string bytes = sound;
    const int changes = 1 + static_cast<int>(random() % 6);
    for (int i = 0; i < changes; ++i) {
      // Mostly the record numbers and counts (the low byte of each word), now and then any.
      const size_t at = 24 + random() % (bytes.size() - 24);
      bytes[at] = static_cast<char>(random() % 4 == 0 ? random() : random() % 48);
    }
    f.dir.write(path, bytes);
    f.console.lines25.clear();
    f.keys("SPACE SPACE");
    WorkFile file;
    if (!open_work_file(*f.ctx, *f.database, f.file_name(WorkKind::kRelative),
                        CheckMessages::kQuiet, &file)) {
      continue;
    }
    ++opened;
    RelativeIndex index;
    if (index_relatives(file, b.person_count(), &index)) {
      for (int id = 1; id <= b.person_count(); ++id) {
        const int rec = index.entry_of(id);
        if (rec == 0) continue;
        ASSERT_GT(rec, file.last_ancestor_record());
        ASSERT_LE(rec, file.record_count());
        if (const std::optional<RelationPath> p = relation_path(file, rec)) {
          ASSERT_EQ(p->DGL, static_cast<int>(p->steps.size()));
          (void)relation_name(p->AGL, p->RGL, 'M', true);
          (void)lineage_text(*p);
        }
      }
    }
    std::vector<Generation> generations;
    int end = file.last_ancestor_record();
    for (int a = kBaseRecord; a <= file.last_ancestor_record(); ++a) {
      if (!read_tree(file, a, end, &generations, &end)) break;
      for (const Generation& g : generations) ASSERT_LE(g.first + g.count - 1, file.record_count());
    }
  }
  EXPECT_GT(opened, 100);
}

}  // namespace
}  // namespace tav::rel
