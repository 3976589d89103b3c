// The two questions before a build: the base ID (refused outside the name file with the
// error tone, Escape and 0 cancel) and the adoptive links.
#include <gtest/gtest.h>

#include "common/relatives/work_screen.h"
#include "tests/relatives/family.h"
#include "tests/relatives/relatives_fixture.h"

namespace tav::rel {
namespace {

using test::at_column;
using test::CountLog;
using test::RelFixture;

TEST(BuildChoice, Keys) {
  // For a cancelled case the adoptive value is not compared, so the true in those rows has no
  // meaning.
  struct Case {
    const char* name;
    const char* keys;
    std::optional<int> base;  // nothing: cancelled
    bool adoptive;
    int tones;
  } cases[] = {
      {"the current base, any key includes adoptive links", "ENTER \"x\"", 6, true, 0},
      {"a new base, N excludes", "\"12\" ENTER \"N\"", 12, false, 0},
      {"lower-case n excludes", "\"3\" DEL ENTER \"n\"", 3, false, 0},
      {"beyond COUNT: tone, edited again", "\"99\" ENTER CTRL-END \"2\" ENTER \"Y\"", 2, true, 1},
      {"negative: tone", "\"-4\" ENTER CTRL-END \"1\" ENTER \"Y\"", 1, true, 1},
      {"0 cancels", "CTRL-END \"0\" ENTER", std::nullopt, true, 0},
      {"a blank field is 0", "CTRL-END ENTER", std::nullopt, true, 0},
      {"Escape in the field", "\"7\" ESC", std::nullopt, true, 0},
      {"Escape at the adoptive question", "ENTER ESC", std::nullopt, true, 0},
      {"letters are refused", "\"A\" ENTER \"Y\"", 6, true, 1},
  };
  // A fresh fixture and database for each case keep tones and screen lines from carrying over into
  // the next.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    RelFixture f;
    db::DatabaseBuilder b = test::family();
    f.write(b);
    f.keys(c.keys);
    CountLog log;
    // The proposed base is 6, which is why pressing ENTER at once is expected to return 6.
    const std::optional<BuildChoice> choice = ask_build_choice(*f.ctx, *f.database, 6, &log);
    EXPECT_EQ(choice.has_value(), c.base.has_value());
    // EXPECT_EQ does not end the test on a mismatch, so both optionals are checked before they are
    // read.
    if (choice && c.base) {
      EXPECT_EQ(choice->base_id, *c.base);
      EXPECT_EQ(choice->include_adoptive, c.adoptive);
      EXPECT_EQ(log.base_id, *c.base);
      EXPECT_EQ(log.counts.back(), WorkCounts{});
    }
    EXPECT_EQ(f.console.tone_count(), c.tones);
    EXPECT_EQ(f.console.lines25.at(0), at_column(25, "Enter BASE RECORD ID#: ") + "   6");
  }
}

// Starts from base 0, which is displayed like any other number although entering it cancels.
// ASSERT is used because the later checks rely on a completed choice.
TEST(BuildChoice, TheQuestionsOnLine25) {
  RelFixture f;
  db::DatabaseBuilder b = test::family();
  f.write(b);
  f.keys("\"15\" ENTER \"y\"");
  CountLog log;
  ASSERT_TRUE(ask_build_choice(*f.ctx, *f.database, 0, &log).has_value());
  EXPECT_EQ(f.console.lines25.at(0), at_column(25, "Enter BASE RECORD ID#: ") + "   0");
  EXPECT_EQ(f.console.lines25.back(), at_column(22, "Include Adoptive Relationships? (Y/N)"));
  EXPECT_EQ(log.base_name.substr(0, 9), "Gus Gray ");
  // The field is edited in the numeric slot at columns 48-51.
  EXPECT_EQ(f.console.screen().cell(25, 48).attr, f.console.screen().cell(25, 51).attr);
}

}  // namespace
}  // namespace tav::rel

namespace tav::rel {
namespace {

TEST(BuildChoice, FiveDigitIdsWhenTheNameFileHoldsThem) {
  test::RelFixture f;
  db::DatabaseBuilder b;
  // The loop creates IDs 1 to 10001, so the last one needs five digits.
  for (int i = 0; i < 10001; ++i) b.person("P", "x", 'M');
  f.write(b);
  f.keys("\"10001\" ENTER \"Y\"");
  const std::optional<BuildChoice> choice = ask_build_choice(*f.ctx, *f.database, 6);
  ASSERT_TRUE(choice.has_value());
  EXPECT_EQ(choice->base_id, 10001);
  // The field is now five columns wide: 6 is preceded by four spaces, against three with the small
  // family.
  EXPECT_EQ(f.console.lines25.at(0), test::at_column(25, "Enter BASE RECORD ID#: ") + "    6");
}

}  // namespace
}  // namespace tav::rel
