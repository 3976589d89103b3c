// TAVCHART's all-generation map: the order of the walk and its corners, the data lines, the
// line references and the options, over small families and the demo family.
#include "tests/programs/tavchart/fixture.h"

namespace tav::tavchart::test {
namespace {

// F4, the map, options changed to `options` (DL ID DT PL BL LR CF) or kept, a report file,
// no reference file, name format 1.
std::string map_keys(const std::string& options) {
  std::string keys = "F4 \"2\" ";
  if (options.empty()) {
    keys += "\"N\" ";
  } else {
    keys += "\"Y\" ";
    for (char c : options) keys += std::string("\"") + c + "\" ";
    keys += "F1 ";
  }
  return keys + "\"3\" ENTER \"N\" \"1\" ";
}

// The lines of a report without line ends, the printer sequences and trailing blanks.
std::vector<std::string> lines_of(const std::string& report) {
  std::vector<std::string> out;
  std::string line;
  for (char c : report) {
    if (c == '\r') continue;
    if (c == '\n') {
      while (!line.empty() && line.back() == ' ') line.pop_back();
      out.push_back(line);
      line.clear();
    } else {
      line += c;
    }
  }
  return out;
}

// A base with both parents and all four grandparents.
db::DatabaseBuilder three_generations() {
  db::DatabaseBuilder b;
  int gf1 = b.person("Aa", "Four", 'M');
  int gm1 = b.person("Bb", "Five", 'F');
  int gf2 = b.person("Cc", "Six", 'M');
  int gm2 = b.person("Dd", "Seven", 'F');
  int f = b.person("Aa", "Two", 'M').born(1850, 312).parents(gf1, gm1);
  int m = b.person("Cc", "Three", 'F').parents(gf2, gm2);
  b.person("Aa", "One", 'M').born(1880).died(1950, 1010).birth_place("Salem").parents(f, m);
  b.finish();
  return b;
}

TEST_F(ChartTest, MapWalksFathersAboveAndMothersBelow) {
  db::DatabaseBuilder b = three_generations();
  write(b);
  run(build_keys(7) + map_keys(""));
  std::vector<std::string> lines = lines_of(report());
  // The reset and font sequences stand before the three empty lines.
  ASSERT_GE(lines.size(), 10u);
  const std::vector<std::string> expected = {
      "      +--- 4 Aa, Four", "   +--+ 2 Aa, Two",   "   !  +--- 5 Bb, Five",  " --+ 1 Aa, One",
      "   !  +--- 6 Cc, Six",  "   +--+ 3 Cc, Three", "      +--- 7 Dd, Seven",
  };
  for (size_t k = 0; k < expected.size(); ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(lines[3 + k], expected[k]);
  }
}

TEST_F(ChartTest, MapWithThreeDataLines) {
  db::DatabaseBuilder b = three_generations();
  write(b);
  run(build_keys(7) + map_keys("3NYYNNY"));
  std::vector<std::string> lines = lines_of(report());
  ASSERT_GE(lines.size(), 12u);
  // One takes three lines: the name, the births without their comma, the deaths.
  auto one = std::find(lines.begin(), lines.end(), " --+ 1 Aa, One");
  ASSERT_NE(one, lines.end());
  EXPECT_EQ(*(one + 1), "   !  b.1880,Salem");
  EXPECT_EQ(*(one + 2), "   !  d.10 Oct 1950 at age  70?");
}

TEST_F(ChartTest, DemoMapGolden) {
  write_demo();
  const int leonard = id_of(demo_, "Leonard");
  run(build_keys(leonard) + map_keys("2YYYYYN"));
  expect_golden("demo_map.txt", report());
}

}  // namespace
}  // namespace tav::tavchart::test
