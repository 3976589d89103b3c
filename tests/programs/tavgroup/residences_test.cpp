// The residence collection shared by the family group programs: at most 30 addresses, in
// ascending order of their "from" date, equal dates in collection order, looping chains
// end where they meet a listed record.
#include <gtest/gtest.h>

#include "common/database/builder.h"
#include "common/platform/script_console.h"
#include "common/report/family_group_residences.h"
#include "tests/support/temp_dir.h"

namespace tav {
namespace {

struct Bench {
  tav::test::TempDir dir;
  Host host;
  SharedState block = initialized_block();
  ScriptConsole console{""};
  Context ctx{block, console, host};
};

TEST(Residences, KeysSortUndatedFirst) {
  EXPECT_EQ(residence_key(0, 0), "   0   0");
  EXPECT_EQ(residence_key(1850, 312), "1850 312");
  EXPECT_EQ(residence_key(-5, 0), "  -5   0");
  EXPECT_LT(residence_key(0, 0), residence_key(1850, 0));
  EXPECT_LT(residence_key(1850, 1231), residence_key(1880, 101));
}

TEST(Residences, OrderLimitAndLoops) {
  Bench bench;
  db::DatabaseBuilder b;
  const int a = b.person("A", "One", 'M');
  const int w = b.person("B", "Two", 'F');
  const int m = b.marry(a, w);
  for (int k = 0; k < 20; ++k)
    b.person(a).address().from(1900 - k).lines("own " + std::to_string(k));
  for (int k = 0; k < 20; ++k) b.marriage(m).address().from(1950).lines("m " + std::to_string(k));
  b.finish();
  const int own_head = b.person_record(a).ADDRREC();
  const int m_head = db::MarriageRecord(b.misc_record(m).bytes()).first_address();
  ASSERT_TRUE(b.write(bench.host, db::DbFileNames{}).ok());
  db::Database d(bench.ctx, db::LayerForm::kFirst);
  ASSERT_TRUE(d.open_name_file() && d.open_address_file());
  const std::vector<Residence> list = collect_residences(d, {own_head, m_head});
  ASSERT_EQ(list.size(), 30u);
  // Each address read appends its next one, so the two chains are taken in turn: 15 each.
  EXPECT_EQ(list.front().key, residence_key(1886, 0));
  for (size_t i = 1; i < list.size(); ++i) EXPECT_LE(list[i - 1].key, list[i].key);
  int marriage = 0;
  for (const Residence& r : list) marriage += r.key == residence_key(1950, 0);
  EXPECT_EQ(marriage, 15);
}

TEST(Residences, LoopingChainIsBounded) {
  Bench bench;
  db::DatabaseBuilder b;
  const int a = b.person("A", "One", 'M');
  b.person(a).address().from(1900);
  b.person(a).address().from(1890);
  b.finish();
  const int head = b.person_record(a).ADDRREC();
  const int second = b.address_record(head).next();
  b.address_record(second).set_next(head);
  ASSERT_TRUE(b.write(bench.host, db::DbFileNames{}).ok());
  db::Database d(bench.ctx, db::LayerForm::kFirst);
  ASSERT_TRUE(d.open_name_file() && d.open_address_file());
  EXPECT_EQ(collect_residences(d, {head}).size(), 2u);
}

}  // namespace
}  // namespace tav
