// Relationship words under both rules, from the generation of the common ancestor (AGL)
// and the person's (RGL).
#include "common/relatives/relation_name.h"

#include <gtest/gtest.h>

namespace tav::rel {
namespace {

// The table holds both naming rules to the same pair of generations. By the common rule the cousin
// number is the smaller of the steps up and down, less one, and the removal is their difference:
// AGL -6 and DGL 4 give 3C2R. The civil rule adds the steps and takes off three, 6 + 4 - 3, for
// 7Cousin.
TEST(RelationName, Words) {
  struct Case {
    const char* name;
    int agl, dgl;
    // Only a capital M picks the male word in these rows; a blank, U or lower-case m gets the
    // female one.
    char sex;
    const char* common;
    const char* civil;
  } cases[] = {
      {"the base", 0, 0, 'M', "", ""},
      {"son", 0, 1, 'M', "Son", "Son"},
      {"granddaughter", 0, 2, 'F', "gDaughter", "gDaughter"},
      {"2nd great-grandson", 0, 4, 'M', "g2gSon", "g2gSon"},
      {"father", -1, 0, 'M', "Father", "Father"},
      {"grandfather", -2, 0, 'M', "gFather", "gFather"},
      {"great-grandmother", -3, 0, 'F', "ggMother", "ggMother"},
      {"2nd great-grandfather", -4, 0, 'M', "g2gFather", "g2gFather"},
      {"10th great-grandfather", -12, 0, 'M', "g10gFather", "g10gFather"},
      {"brother (half-brothers too)", -1, 1, 'M', "Brother", "Brother"},
      {"nephew", -1, 2, 'M', "Nephew", "Nephew"},
      {"great-nephew", -1, 3, 'M', "gNephew", "gNephew"},
      {"uncle", -2, 1, 'M', "Uncle", "Uncle"},
      {"great-uncle", -3, 1, 'M', "gUncle", "gUncle"},
      {"AGL -5, DGL 1", -5, 1, 'M', "g2gUncle", "g2gUncle"},
      {"first cousin", -2, 2, 'M', "Cousin", "1Cousin"},
      {"first cousin once removed, younger", -2, 3, 'F', "1C1R", "2Cousin"},
      {"first cousin once removed, older", -3, 2, 'F', "1C1R", "2Cousin"},
      {"second cousin", -3, 3, 'M', "2Cousin", "3Cousin"},
      {"second cousin once removed", -3, 4, 'M', "2C1R", "4Cousin"},
      {"third cousin", -4, 4, 'M', "3Cousin", "5Cousin"},
      {"third cousin twice removed", -6, 4, 'M', "3C2R", "7Cousin"},
      {"unknown sex: daughter", 0, 1, ' ', "Daughter", "Daughter"},
      {"unknown sex: mother", -1, 0, 'U', "Mother", "Mother"},
      {"unknown sex: sister", -1, 1, ' ', "Sister", "Sister"},
      {"unknown sex: niece", -1, 2, ' ', "Niece", "Niece"},
      {"unknown sex: aunt", -2, 1, 'U', "Aunt", "Aunt"},
      {"lower-case m is not male", 0, 1, 'm', "Daughter", "Daughter"},
      {"100th great-granddaughter, cut at 12", 0, 102, 'F', "g100gDaughte", "g100gDaughte"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const int rgl = c.agl + c.dgl;
    std::string common = c.common, civil = c.civil;
    // Names come back blank-filled to a fixed width, so the expected words are padded too. resize
    // would also cut an overlong word without notice, so the table spells out the cut form itself.
    common.resize(kRelationWidth, ' ');
    civil.resize(kRelationWidth, ' ');
    EXPECT_EQ(relation_name(c.agl, rgl, c.sex, false), common);
    EXPECT_EQ(relation_name(c.agl, rgl, c.sex, true), civil);
  }
}

TEST(RelationName, NumbersAndPrefixes) {
  EXPECT_EQ(num_text(-12), "12");
  EXPECT_EQ(num_text(0), "0");
  EXPECT_EQ(generation_prefix(1), "");
  EXPECT_EQ(generation_prefix(3), "gg");
  // From the fourth generation on, the prefix carries a number two below the generation: 4 gives
  // g2g and 13 gives g11g.
  EXPECT_EQ(generation_prefix(4), "g2g");
  EXPECT_EQ(generation_prefix(13), "g11g");
}

}  // namespace
}  // namespace tav::rel
