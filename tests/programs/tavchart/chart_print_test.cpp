// TAVCHART's four-generation charts over the demo family: the build from the main screen,
// the print dialog, the charts in a report file and on the screen, the continuation numbers.
#include "tests/programs/tavchart/fixture.h"

namespace tav::tavchart::test {
namespace {

// F4, charts, the width question answered, a report file, no reference file, `format`
// and `show`, then "A" for all charts.
std::string chart_keys(char format, char show) {
  return std::string("F4 \"1\" \"3\" ENTER \"N\" \"") + format + "\" \"" + show + "\" \"A\" ";
}

TEST_F(ChartTest, DemoChartsToFile) {
  write_demo();
  const int leonard = id_of(demo_, "Leonard");
  ASSERT_GT(leonard, 0);
  tav::test::SuiteResult r = run(build_keys(leonard) + "SNAP " + chart_keys('1', '4') + "SNAP");
  EXPECT_EQ(r.tones, 0) << r.log;
  expect_golden("demo_both.txt", report());
}

// The margin tabs every line to its column; the offset cuts columns from the left.
TEST_F(ChartTest, MarginAndOffsetOfAChartPage) {
  write_demo();
  const int leonard = id_of(demo_, "Leonard");
  block_.options[3] = std::string("\x05") + "1NNNNNY";
  block_.printer_setup[0][pp::kWidth] = static_cast<char>(140);
  run(build_keys(leonard) + chart_keys('1', '3') + "ESC ");
  std::string rep = report();
  EXPECT_NE(rep.find("\n    Ancestor Chart 0-1 for: Halvorsen, Leonard"), std::string::npos);
  // F2 with offset 15: the first 15 columns are cut and the margin is below the offset.
  run("F2 TAB TAB TAB TAB TAB CTRL-END \"15\" F1 " + chart_keys('1', '3') + "ESC ");
  rep = report();
  EXPECT_NE(rep.find("\n0-1 for: Halvorsen, Leonard"), std::string::npos);
}

}  // namespace
}  // namespace tav::tavchart::test
