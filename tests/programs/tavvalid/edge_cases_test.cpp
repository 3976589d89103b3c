// Chains that the marks alone do not bound, and the cases the validation must leave alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/database/demo_family.h"
#include "programs/tavvalid/record_fields.h"
#include "tests/programs/tavvalid/fixture.h"

namespace tav::tavvalid::test {
namespace {

bool has_line(const std::vector<std::string>& lines, const std::string& line) {
  return std::find(lines.begin(), lines.end(), line) != lines.end();
}

// John (1) is the father of Ann (3), whose FSIB leads to Tom (4); Tom names John as his
// mother and leads back to Ann through MSIB. The walk alternates between the two links, so
// the mark bits never repeat: the walk must still end, and report the cycle.
TEST(EdgeCases, ChildChainAlternatingBetweenFatherAndMotherLinksEnds) {
  db::DatabaseBuilder b = sound_family();
  db::PersonRecord& tom = b.person_record(4);
  tom.set_FID(0);
  tom.set_FSIB(0);
  tom.set_MID(1);
  tom.set_MSIB(3);
  ValidImage image = image_of(b);
  std::vector<std::string> lines = validate(image);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0], "ID# 1 child # 2 with ID= 4 has circular sibling pointer");
  EXPECT_EQ(image.name.get16(4, person::kMSIB), 0);
  // What stays is what is only reported: John as a mother.
  EXPECT_EQ(validate(image), std::vector<std::string>{"ID# 4 MID= 1 has SEX=M"});
}

// A chain that runs into a child collected by an earlier father is cut as circular; when
// the other father comes later, the same link is a parent mismatch.
TEST(EdgeCases, ChainIntoAChildOfAnotherFather) {
  db::DatabaseBuilder b;
  int f1 = b.person("A", "First", 'M');
  int f2 = b.person("B", "Second", 'M');
  int c1 = b.person("A", "Child", 'F').parents(f1, 0);
  int c2 = b.person("B", "Child", 'F').parents(f2, 0);
  b.finish();
  b.person_record(c2).set_FSIB(c1);  // the second father's chain runs into the first's child
  ValidImage image = image_of(b);
  EXPECT_EQ(validate(image),
            std::vector<std::string>{"ID# 2 child # 1 with ID= 4 has circular sibling pointer"});

  db::DatabaseBuilder b2;
  int g1 = b2.person("A", "First", 'M');
  int g2 = b2.person("B", "Second", 'M');
  int d1 = b2.person("A", "Child", 'F').parents(g1, 0);
  int d2 = b2.person("B", "Child", 'F').parents(g2, 0);
  b2.finish();
  b2.person_record(d1).set_FSIB(d2);  // the earlier father's chain runs into the later's child
  ValidImage image2 = image_of(b2);
  EXPECT_EQ(validate(image2),
            std::vector<std::string>{
                "ID# 1 child # 2 with ID= 4 has MID= 0 and FID= 2 ; previous child ID= 3 "});
}

TEST(EdgeCases, MarriageWithUnknownWifeIsReportedAndLeftAlone) {
  db::DatabaseBuilder b;
  int john = b.person("Smith", "John", 'M');
  b.marry(john, 0).on(1900);
  b.finish();
  ValidImage image = image_of(b);
  const std::vector<std::string> expected = {
      "Spouse Record REC# 1 with Spouse #1 ID 1 and Spouse #2 ID 0 referenced only by spouse 1 "};
  EXPECT_EQ(validate(image), expected);
  EXPECT_FALSE(image.misc.any_changed());
  EXPECT_EQ(validate(image), expected);
}

TEST(EdgeCases, MarriageLoopKeepsTheRecordsBeforeTheLoop) {
  // John married three times; the third marriage leads back to the second. The link that
  // closes the loop is cut, so all three stay on his chain.
  db::DatabaseBuilder b;
  int john = b.person("Smith", "John", 'M');
  int w1 = b.person("A", "Wife", 'F');
  int w2 = b.person("B", "Wife", 'F');
  int w3 = b.person("C", "Wife", 'F');
  int m1 = b.marry(john, w1);
  int m2 = b.marry(john, w2);
  int m3 = b.marry(john, w3);
  b.finish();
  b.misc_record(m3).set_int_at(marriage::kNext1, m2);
  ValidImage image = image_of(b);
  EXPECT_EQ(validate(image),
            std::vector<std::string>{"ID# 1 spouse record # 4 with Spouse #1 ID= 1 and Spouse #2 "
                                     "ID= 3 is involved in a loop"});
  EXPECT_EQ(image.misc.get16(m3, marriage::kNext1), 0);
  EXPECT_EQ(image.misc.get16(m2, marriage::kNext1), m3);
  EXPECT_EQ(image.misc.get16(m1, marriage::kNext1), m2);
  EXPECT_EQ(validate(image), std::vector<std::string>{});
}

TEST(EdgeCases, ChildOfAFatherAndMotherThatAreOnePersonIsCutOnTheFollowedLink) {
  // Ann names John as father and mother; John's chain follows her FSIB, which leads back to
  // her. The link cut is FSIB, the one that was followed (not MSIB, which would leave the
  // loop in place for the next run).
  db::DatabaseBuilder b = sound_family();
  b.person_record(3).set_MID(1);
  b.person_record(3).set_FSIB(3);
  ValidImage image = image_of(b);
  std::vector<std::string> lines = validate(image);
  EXPECT_TRUE(has_line(lines, "ID# 1 child # 1 with ID= 3 has circular sibling pointer"));
  EXPECT_TRUE(has_line(lines, "ID# 3 has MID=FID= 1 "));
  EXPECT_EQ(image.name.get16(3, person::kFSIB), 0);
  for (const std::string& line : validate(image)) {
    EXPECT_EQ(line.find("circular"), std::string::npos) << line;
  }
}

TEST(EdgeCases, EmptyDatabaseHasNothingToReport) {
  db::DatabaseBuilder b;
  b.finish();
  ValidImage image = image_of(b);
  EXPECT_EQ(validate(image), std::vector<std::string>{});
}

// A marriage whose place pointer names a person's place record, whose owner number happens
// to equal the marriage's REC#: once the person has claimed the place, the marriage does not
// take it over (the two repairs would undo each other on every run).
TEST(EdgeCases, MarriagePlaceThatIsAPersonsPlaceIsCut) {
  db::DatabaseBuilder b;
  int mary = b.person("Brown", "Mary", 'F');  // ID 1
  int jim = b.person("Smith", "Jim", 'M');    // ID 2
  int m = b.marry(jim, 0);                    // REC# 1
  b.person(mary).birth_place("Boston");       // REC# 2, owner 1
  b.finish();
  ASSERT_EQ(m, 1);
  ASSERT_EQ(b.person_record(mary).PLACEREC(), 2);
  b.misc_record(m).set_int_at(marriage::kPlace, 2);
  ValidImage image = image_of(b);
  const std::string only_jim =
      "Spouse Record REC# 1 with Spouse #1 ID 2 and Spouse #2 ID 0 referenced only by spouse 1 ";
  EXPECT_EQ(validate(image),
            (std::vector<std::string>{
                "ID# 2 spouse record # 1 Place REC# 2 was previously referenced; PTRCK3= 1089 ",
                only_jim}));
  EXPECT_EQ(image.misc.get16(m, marriage::kPlace), 0);
  EXPECT_EQ(image.misc.get8(2, prefix::kSRTYPE), 1);
  EXPECT_EQ(validate(image), std::vector<std::string>{only_jim});
}

// The demo database is sound: the only lines are those of marriages with an unknown spouse.
TEST(EdgeCases, DemoDatabaseHasNoFault) {
  db::DatabaseBuilder b = db::demo_family();
  b.finish();
  ValidImage image = image_of(b);
  for (const std::string& line : validate(image)) {
    EXPECT_NE(line.find("referenced only by spouse"), std::string::npos) << line;
  }
  EXPECT_FALSE(image.name.any_changed() || image.addr.any_changed() || image.misc.any_changed());
}

}  // namespace
}  // namespace tav::tavvalid::test
