// TAVCHART's main screen: what it shows of the work file, the file fields and the
// generation limit (F1), the margin kept in option string 3 (F2), the MAP Options and
// refused keys.
#include "tests/programs/tavchart/fixture.h"

namespace tav::tavchart::test {
namespace {

TEST_F(ChartTest, ShowsTheWorkFileAfterTheBuild) {
  write_demo();
  const int leonard = id_of(demo_, "Leonard");
  tav::test::SuiteResult r = run("SNAP " + build_keys(leonard) + "SNAP");
  EXPECT_EQ(r.text_at(1, 3, 22, 36), "* * *  Ancestor CHART Program  * * *");
  EXPECT_EQ(r.text_at(1, 12, 21, 4), "   0") << "no work file yet";
  EXPECT_EQ(r.text_at(2, 12, 5, 70), "Base Record ID:   " + std::to_string(leonard) +
                                         "   # Generations=   4   # Ancestors Recorded=   10");
  EXPECT_EQ(r.text_at(2, 13, 15, 23), "Name: Leonard Halvorsen");
  EXPECT_EQ(block_.file_names[fn::kCurrentWork], block_.file_names[fn::kAncestorWork]);
  // A second start reads the same file back.
  tav::test::SuiteResult again = run("SNAP");
  EXPECT_EQ(again.text_at(1, 13, 21, 17), "Leonard Halvorsen");
}

TEST_F(ChartTest, GenerationLimitCutsTheBuild) {
  write_demo();
  const int leonard = id_of(demo_, "Leonard");
  tav::test::SuiteResult r =
      run("F1 TAB TAB TAB TAB CTRL-END \"2\" F1 " + build_keys(leonard) + "SNAP");
  EXPECT_EQ(r.text_at(1, 10, 19, 3), "  2");
  EXPECT_EQ(r.text_at(1, 12, 43, 3), "  2");
  EXPECT_EQ(r.text_at(1, 12, 71, 4), "   4");
}

TEST_F(ChartTest, MarginAndMapOptionsStayInTheBlock) {
  write_demo();
  const int leonard = id_of(demo_, "Leonard");
  // The map options are asked after the name format.
  const std::string map = "F4 \"2\" \"3\" ENTER \"N\" \"1\" \"Y\" ";
  // F2: margin 7 (TAB over device, setup, width and length).
  run("F2 TAB TAB TAB TAB \"07\" F1 " + build_keys(leonard) + map +
      "\"2\" \"Y\" \"N\" \"Y\" \"N\" \"Y\" \"N\" F1 ");
  const std::string& o = block_.options[3];
  ASSERT_EQ(o.size(), 8u);
  EXPECT_EQ(o[0], '\x07');
  EXPECT_EQ(o.substr(1), "2YNYNYN");
  // Any DL but 1 to 3 is stored as 1; Escape keeps what was there.
  run(map + "\"7\" F1 ");
  EXPECT_EQ(block_.options[3].substr(1, 1), "1");
  run(map + "\"3\" ESC");
  EXPECT_EQ(block_.options[3].substr(1, 1), "1");
}

TEST_F(ChartTest, RefusedKeysSoundTheTone) {
  write_demo();
  tav::test::SuiteResult r = run("F6 \"x\" F10");
  EXPECT_EQ(r.tones, 3);
}

}  // namespace
}  // namespace tav::tavchart::test
