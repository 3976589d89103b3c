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

}  // namespace
}  // namespace tav::tavchart::test
