// TAVDESCH's main screen: the title and options block, the base question, the missing base,
// the options editor and refused keys.
#include <string>

#include "common/database/demo_family.h"
#include "tests/programs/tavdesch/fixture.h"

namespace tav::tavdesch::test {
namespace {

// No database is written, so this shows the defaults of a fresh block: generation limit 99, width
// 15 and the first two option letters, Y and N.
TEST_F(DeschTest, MainScreenShowsTheOptions) {
  const tav::test::SuiteResult r = run("SNAP");
  EXPECT_EQ(r.text_at(1, 3, 21, 38), "* * *  Descendant CHART Program  * * *");
  EXPECT_EQ(r.text_at(1, 9, 19, 3), " 99");
  EXPECT_EQ(r.text_at(1, 15, 73, 2), "15");
  EXPECT_EQ(r.text_at(1, 16, 74, 1), "Y");
  EXPECT_EQ(r.text_at(1, 17, 74, 1), "N");
}

TEST_F(DeschTest, BaseIsAskedAndChecked) {
  db::DatabaseBuilder b = db::demo_family();
  write(b);
  // ID 999 is refused with one tone and the question stays open, so "2" is typed without another
  // F3. The last F3 is left with Escape and must keep base 2.
  const tav::test::SuiteResult r = run("F3 \"999\" ENTER SNAP \"2\" ENTER SNAP F3 ESC SNAP");
  EXPECT_EQ(r.tones, 1);
  EXPECT_EQ(r.text_at(2, 11, 24, 4), "   2");
  EXPECT_NE(r.row(2, 12).find("Margaret Dunmore"), std::string::npos) << r.row(2, 12);
  EXPECT_EQ(r.text_at(3, 11, 24, 4), "   2");
}

TEST_F(DeschTest, PrintWithoutABase) {
  const tav::test::SuiteResult r = run("F4 SNAP ENTER");
  EXPECT_EQ(r.text_at(1, 25, 23, 35), "No Base Record has been Selected...");
}

TEST_F(DeschTest, OptionsEditorStoresWidthAndLetters) {
  // F1 stores the edited options. The stored string is eight letters and then the width as two
  // bytes, low byte first, so 20 becomes the bytes 20 and 0.
  const tav::test::SuiteResult r = run("F5 \"2\" \"0\" F1 SNAP");
  const std::string& o = r.block.options[11];
  ASSERT_EQ(o.size(), 10u);
  EXPECT_EQ(o.substr(0, 8), "YNYYYNYY");
  EXPECT_EQ(static_cast<uint8_t>(o[8]), 20);
  EXPECT_EQ(static_cast<uint8_t>(o[9]), 0);
  EXPECT_EQ(r.text_at(1, 15, 73, 2), "20");
}

// Escape drops the typed 33, so the width byte stays at its default of 15.
TEST_F(DeschTest, EscapeInTheOptionsEditorKeepsThem) {
  const tav::test::SuiteResult r = run("F5 \"3\" \"3\" ESC");
  EXPECT_EQ(static_cast<uint8_t>(r.block.options[11][8]), 15);
}

TEST_F(DeschTest, OtherKeysSoundTheTone) {
  const tav::test::SuiteResult r = run("F6 \"x\"");
  EXPECT_EQ(r.tones, 2);
}

}  // namespace
}  // namespace tav::tavdesch::test

namespace tav::tavdesch::test {
namespace {

TEST_F(DeschTest, MenuPassesControlAndF9Returns) {
  // The run starts in the menu rather than through run(), which names TAVDESCH. The first snapshot
  // must show the chart program and the second, after F9, must no longer show its title.
  const tav::test::SuiteResult r = tav::test::run_suite_with(
      {.program = "TAVMENU", .keys = "F2 \"C\" \"2\" SNAP F9 SNAP", .block = block_});
  EXPECT_EQ(r.text_at(1, 3, 21, 38), "* * *  Descendant CHART Program  * * *");
  EXPECT_EQ(r.text_at(2, 3, 21, 38).find("Descendant CHART"), std::string::npos);
}

}  // namespace
}  // namespace tav::tavdesch::test
