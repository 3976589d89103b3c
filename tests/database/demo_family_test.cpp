// The demo family is a sound database that holds every record kind and every chain.
#include "common/database/demo_family.h"

#include <gtest/gtest.h>

#include <set>

#include "common/database/chains.h"
#include "tests/database/db_fixture.h"

namespace tav::db {
namespace {

using test::DbFixture;
using test::open_all;

TEST(DemoFamily, EveryChainIsSoundAndEveryKindIsThere) {
  DbFixture f;
  DatabaseBuilder b = demo_family();
  f.write(b);
  Database db(*f.ctx, LayerForm::kSecond);
  ASSERT_TRUE(open_all(db));
  EXPECT_GE(db.person_count(), 40);

  std::set<int> kinds;
  for (int r = 1; r <= db.misc_count(); ++r) {
    MiscRecord m;
    ASSERT_TRUE(db.read_misc(r, &m).ok());
    kinds.insert(m.RTYPE());
  }
  for (int t : {kMarriageType, kPlaceType, kCommentType, kEducationType, kOccupationType,
                kMilitaryType, kMedicalType, kInfo11Type}) {
    EXPECT_TRUE(kinds.count(t)) << "type " << t;
  }

  int most_marriages = 0, divorces = 0, unknown_spouses = 0, adoptive = 0, questionable = 0,
      deaths_9999 = 0;
  for (int id = 1; id <= db.person_count(); ++id) {
    PersonRecord p;
    ASSERT_TRUE(db.read_person(id, &p).ok());
    SCOPED_TRACE(testing::Message() << "person " << id);
    ChildWalk kids(db, id, p.FCH());
    PersonRecord c;
    while (kids.next(&c)) {
    }
    EXPECT_EQ(kids.end(), ChainEnd::kComplete);
    MarriageWalk marriages(db, id, p.MREC());
    MarriageRecord m;
    int n = 0;
    while (marriages.next(&m)) {
      ++n;
      if (m.spouse1() == id) {
        divorces += m.is_divorce();
        unknown_spouses += m.spouse2() == 0;
      }
    }
    EXPECT_EQ(marriages.end(), ChainEnd::kComplete);
    most_marriages = std::max(most_marriages, n);
    CommentWalk comments(db, p.COMREC());
    CommentRecord cr;
    while (comments.next(&cr)) {
    }
    EXPECT_EQ(comments.end(), ChainEnd::kComplete);
    for (int t = kFirstInfoType; t <= kLastInfoType; ++t) {
      InfoWalk info(db, t, p.INFO(t));
      InfoRecord ir;
      while (info.next(&ir)) {
      }
      EXPECT_EQ(info.end(), ChainEnd::kComplete);
    }
    adoptive += p.father_link() == 1;
    questionable += p.father_link() == 2;
    deaths_9999 += p.DYEAR() == kUnknownDateYear;
  }
  EXPECT_EQ(most_marriages, 2);
  EXPECT_GE(divorces, 1);
  EXPECT_GE(unknown_spouses, 1);
  EXPECT_GE(adoptive, 1);
  EXPECT_GE(questionable, 1);
  EXPECT_GE(deaths_9999, 1);
}

TEST(DemoFamily, RefusesToOverwrite) {
  DbFixture f;
  DatabaseBuilder b = demo_family();
  f.write(b);
  f.dir.write("TAVREN.NAM", "keep me");
  DatabaseBuilder again = demo_family();
  EXPECT_EQ(again.write(f.host, f.names(), false).number(), kErrFileAlreadyExists);
  EXPECT_EQ(f.dir.read("TAVREN.NAM"), "keep me");
}

}  // namespace
}  // namespace tav::db
