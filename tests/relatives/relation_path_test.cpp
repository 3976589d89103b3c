// Paths, lineage texts and the relative index over a built file, the rules question, and
// what damaged trees do to the readers.
#include "common/relatives/relation_path.h"

#include <gtest/gtest.h>

#include <cmath>

#include "common/relatives/relation_name.h"
#include "common/relatives/work_screen.h"
#include "tests/relatives/family.h"
#include "tests/relatives/relatives_fixture.h"

namespace tav::rel {
namespace {

using test::at_column;
using test::RelFixture;

TEST(RelationPath, EveryoneOfTheFamily) {
  RelFixture f;
  db::DatabaseBuilder b = test::family();
  f.write(b);
  ASSERT_EQ(f.build(WorkKind::kRelative, test::kBase, 50, 50).outcome, BuildOutcome::kBuilt);
  WorkFile file;
  RelativeIndex index;
  f.keys("");
  ASSERT_TRUE(build_relative_index(*f.ctx, *f.database, &file, &index));
  // The twelve relatives in the table and the base make 13. The two who only married in have no
  // entry, and 0 can say so because records are numbered from 1.
  EXPECT_EQ(index.count, 13);
  EXPECT_EQ(index.lowest, 1);
  EXPECT_EQ(index.highest, 15);
  EXPECT_EQ(index.entry_of(test::kWife), 0);
  EXPECT_EQ(index.entry_of(test::kSecondHusband), 0);
  struct Case {
    const char* name;
    int id;
    const char* common;
    const char* civil;
    // The lineage text opens with the common ancestor's number: a father has twice his child's
    // number and a mother one more than that. The base's own 1 is left out. The steps down follow,
    // the ancestor's child first, so 4 (2,1) is the father's father, his second child, and that
    // one's first.
    const char* lineage;
  } cases[] = {
      {"father", test::kFather, "Father", "Father", " 2"},
      {"mother", test::kMother, "Mother", "Mother", " 3"},
      {"grandfather", test::kGrandfather, "gFather", "gFather", " 4"},
      {"grandmother", test::kGrandmother, "gMother", "gMother", " 5"},
      {"sister, second child", test::kSister, "Sister", "Sister", " 2 (2)"},
      {"brother, third child", test::kBrother, "Brother", "Brother", " 2 (3)"},
      {"half-brother through the mother", test::kHalfBrother, "Brother", "Brother", " 3 (4)"},
      {"uncle", test::kUncle, "Uncle", "Uncle", " 4 (2)"},
      {"cousin", test::kCousin, "Cousin", "1Cousin", " 4 (2,1)"},
      {"son", test::kSon, "Son", "Son", " (1)"},
      {"adopted daughter, second child", test::kAdopted, "Daughter", "Daughter", " (2*)"},
      {"grandson", test::kGrandson, "gSon", "gSon", " (1,1)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    db::PersonRecord p;
    ASSERT_TRUE(f.database->read_person(c.id, &p).ok());
    for (const bool civil : {false, true}) {
      const std::optional<RelationText> r = describe_relation(file, index, c.id, p.SEX(), civil);
      ASSERT_TRUE(r.has_value());
      std::string word = civil ? c.civil : c.common;
      word.resize(kRelationWidth, ' ');
      EXPECT_EQ(r->word, word);
      EXPECT_EQ(r->lineage, c.lineage);
    }
  }
  // The base has an entry but no relationship to himself, and his wife has no entry; both give no
  // text.
  EXPECT_FALSE(describe_relation(file, index, test::kBase, 'M', false).has_value());
  EXPECT_FALSE(describe_relation(file, index, test::kWife, 'F', false).has_value());
  const std::optional<RelationPath> cousin = relation_path(file, index.entry_of(test::kCousin));
  ASSERT_TRUE(cousin.has_value());
  EXPECT_EQ(cousin->AGL, -2);
  EXPECT_EQ(cousin->DGL, 2);
  EXPECT_EQ(cousin->RGL, 0);
  EXPECT_EQ(cousin->steps, (std::vector<int>{1, 2}));  // the cousin first, then his father
}

// A person reached by several lines has several entries, and entry_of gives the first in file
// order. relation_path describes just that entry, while describe_relation has to look past it for
// a closer one. That is why Gil is an uncle in the first check and a grandfather, number 6, in the
// table.
TEST(RelationPath, ClosestOfSeveralRelationships) {
  RelFixture f;
  db::DatabaseBuilder b = test::collapse_family();
  f.write(b);
  ASSERT_EQ(f.build(WorkKind::kRelative, test::kCollapseBase, 50, 50).outcome,
            BuildOutcome::kBuilt);
  WorkFile file;
  RelativeIndex index;
  f.keys("");
  ASSERT_TRUE(build_relative_index(*f.ctx, *f.database, &file, &index));
  // Gil's first entry is the uncle's (his father's tree comes before his own).
  const std::optional<RelationPath> first = relation_path(file, index.entry_of(test::kGil));
  ASSERT_TRUE(first.has_value());
  EXPECT_EQ(relation_name(first->AGL, first->RGL, 'M', false), "Uncle       ");
  struct Case {
    const char* name;
    int id;
    const char* word;
    const char* lineage;
  } cases[] = {
      {"a grandfather before a half-uncle", test::kGil, "gFather     ", " 6"},
      {"a mother once", test::kMona, "Mother      ", " 3"},
      {"a father once", test::kFrank, "Father      ", " 2"},
      {"a grandfather reached twice, the first kept", test::kPaul, "gFather     ", " 4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const char sex = c.id == test::kMona ? 'F' : 'M';
    const std::optional<RelationText> r = describe_relation(file, index, c.id, sex, false);
    ASSERT_TRUE(r.has_value());
    EXPECT_EQ(r->word, c.word);
    EXPECT_EQ(r->lineage, c.lineage);
  }
  EXPECT_FALSE(describe_relation(file, index, test::kCollapseBase, 'M', false).has_value());
}

// A direct line, with AGL or DGL at 0, comes before a side branch even when it is longer: a
// great-grandfather three steps away beats a brother at two. Within the same sort, fewer steps
// win. Equal paths compare false, so a search that replaces its choice only on true keeps the
// first it met.
TEST(RelationPath, CloserRelationships) {
  auto path = [](int AGL, int DGL) {
    RelationPath p;
    p.AGL = AGL;
    p.DGL = DGL;
    p.RGL = AGL + DGL;
    return p;
  };
  struct Case {
    const char* name;
    RelationPath a, b;
    bool closer;
  } cases[] = {
      {"a grandfather before an uncle", path(-2, 0), path(-2, 1), true},
      {"a great-grandfather before a brother", path(-3, 0), path(-1, 1), true},
      {"a grandson before a nephew", path(0, 2), path(-1, 2), true},
      {"a father before a grandfather", path(-1, 0), path(-2, 0), true},
      {"a son before a father's father", path(0, 1), path(-2, 0), true},
      {"a brother before a cousin", path(-1, 1), path(-2, 2), true},
      {"equal paths: neither", path(-1, 1), path(-1, 1), false},
      {"an uncle after a grandfather", path(-2, 1), path(-2, 0), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(is_closer(c.a, c.b), c.closer);
  }
}

TEST(LineageText, FlagsAndLongNumbers) {
  struct Case {
    const char* name;
    LineageNumber lineage;
    // Each step packs the child's number in the low 14 bits and the link flags above them, so
    // 16384 * 2 + 3 is child 3 with flag value 2, printed as 3?.
    std::vector<int> steps;  // step 1 first
    const char* text;
  } cases[] = {
      {"the base", 1, {}, ""},
      {"an ancestor", 13, {}, " 13"},
      {"questionable link", 2, {16384 * 2 + 3}, " 2 (3?)"},
      {"both flags: code 105", 6, {1, 16384 * 3 + 12}, " 6 (12i,1)"},
      {"three steps down", 7, {1, 2, 3}, " 7 (3,2,1)"},
      {"2^53 + 2, exact", 9007199254740994.0, {}, " 9007199254740994"},
      {"2^70", std::ldexp(1.0, 70), {5}, " 1180591620717411303424 (5)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RelationPath path;
    // Lineage numbers are floating-point and at least double with each generation up, so the text
    // must give every digit with no exponent. 2^53 + 2 is past the range where a double holds each
    // whole number, yet is itself exact.
    path.lineage = c.lineage;
    path.steps = c.steps;
    path.DGL = static_cast<int>(c.steps.size());
    EXPECT_EQ(lineage_text(path), c.text);
  }
}

TEST(RelativeIndex, DamagedTreesAreRefused) {
  struct Case {
    const char* name;
    int offset_in_record;  // of the base's tree header (next pointer, entry count)
    int value;
  } cases[] = {
      {"next header pointing back", 6, 0},  // replaced by the header's own record below
      {"entry count beyond the file", 8, 30000},
      {"negative entry count", 8, -1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RelFixture f;
    db::DatabaseBuilder b = test::family();
    f.write(b);
    ASSERT_EQ(f.build(WorkKind::kRelative, test::kBase, 50, 50).outcome, BuildOutcome::kBuilt);
    const std::string path = f.host->host_path(f.file_name(WorkKind::kRelative));
    std::string bytes = f.dir.read(path);
    const int header = 8;  // records 3-7 are the five ancestor entries
    // A next pointer of 0 would be a proper end of the chain, so 0 in the table stands for the
    // header's own record, 8, and makes a loop that an unchecked reader would follow forever.
    const int value = c.value == 0 ? header : c.value;
    // Records are 12 bytes long and counted from 1, with numbers stored low byte first: 30000 goes
    // in as 0x30, 0x75 at bytes 92 and 93, and -1 as two 0xFF bytes.
    bytes[(header - 1) * 12 + c.offset_in_record] = static_cast<char>(value & 0xFF);
    bytes[(header - 1) * 12 + c.offset_in_record + 1] = static_cast<char>((value >> 8) & 0xFF);
    f.dir.write(path, bytes);
    f.keys("SPACE");
    WorkFile file;
    RelativeIndex index;
    EXPECT_FALSE(build_relative_index(*f.ctx, *f.database, &file, &index));
    EXPECT_EQ(f.console.lines25.back(), at_column(27, "Invalid RELATIVE File..."));
    // A refusal must leave no half-filled index behind.
    EXPECT_EQ(index.count, 0);
  }
}

TEST(RelationPath, ParentPointersThatDoNotLeadBack) {
  RelFixture f;
  db::DatabaseBuilder b = test::family();
  f.write(b);
  // With AGLMAX 0 the file holds the base's tree alone, which fixes the record numbers used below.
  ASSERT_EQ(f.build(WorkKind::kDescendant, test::kBase, 0, 50).outcome, BuildOutcome::kBuilt);
  const std::string path = f.host->host_path(f.file_name(WorkKind::kDescendant));
  std::string bytes = f.dir.read(path);
  // Records: 3 the base's entry, 4 header, 5 the root, 6 header, 7 son, 8 daughter.
  bytes[(7 - 1) * 12 + 2] = 8;  // the son's parent: the daughter after him
  f.dir.write(path, bytes);
  WorkFile file = f.open(WorkKind::kDescendant);
  // The altered chain still reaches the root, 7 to 8 to 5, so arriving there proves nothing. It
  // has to be refused because a parent's generation is written before its children's, and 8 comes
  // after 7.
  EXPECT_FALSE(relation_path(file, 7).has_value());
  EXPECT_TRUE(relation_path(file, 8).has_value());
  EXPECT_FALSE(relation_path(file, 3).has_value());  // an ancestor entry
  EXPECT_FALSE(relation_path(file, 999).has_value());
}

TEST(RulesQuestion, KeysAndWording) {
  struct Case {
    const char* name;
    RulesQuestion question;
    const char* key;
    // True is civil and false is common, which is also what a key other than 1 or 2 gives. Escape
    // yields no value, so a caller can tell leaving from choosing common.
    std::optional<bool> civil;
    std::string line25;
  } cases[] = {
      {"family group, 2", RulesQuestion::kFamilyGroup, "\"2\"", true,
       at_column(14, "Select Relationship Rules:  1) COMMON   2) CIVIL Law")},
      {"family group, 1", RulesQuestion::kFamilyGroup, "\"1\"", false,
       at_column(14, "Select Relationship Rules:  1) COMMON   2) CIVIL Law")},
      {"relative report, other key", RulesQuestion::kRelativeReport, "\"x\"", false,
       at_column(14, "Select Relationship Rules:  1) COMMON   2)CIVIL Law")},
      {"Escape", RulesQuestion::kRelativeReport, "ESC", std::nullopt,
       at_column(14, "Select Relationship Rules:  1) COMMON   2)CIVIL Law")},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RelFixture f;
    f.keys(c.key);
    EXPECT_EQ(ask_relationship_rules(*f.ctx, c.question), c.civil);
    // The two wordings differ by one blank before CIVIL, and the comparison is exact.
    EXPECT_EQ(f.console.lines25.at(0), c.line25);
  }
}

}  // namespace
}  // namespace tav::rel
