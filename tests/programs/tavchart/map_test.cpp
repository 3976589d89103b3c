// TAVCHART's all-generation map: the order of the walk and its corners, the data lines, the
// line references and the options, over small families and the demo family.
#include "common/relatives/mbf.h"
#include "tests/programs/tavchart/fixture.h"

namespace tav::tavchart::test {
namespace {

// F4, the map, a report file, no reference file, name format 1, options changed to
// `options` (DL ID DT PL BL LR CF) or kept.
std::string map_keys(const std::string& options) {
  std::string keys = "F4 \"2\" \"3\" ENTER \"N\" \"1\" ";
  if (options.empty()) return keys + "\"N\" ";
  keys += "\"Y\" ";
  for (char c : options) keys += std::string("\"") + c + "\" ";
  return keys + "F1 ";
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

// The image holds the margin: on a printer or in a file the map with margin m is the map
// without one, m columns to the right and cut at the form width.
TEST_F(ChartTest, MapMarginIsAppliedOnce) {
  db::DatabaseBuilder b = three_generations();
  write(b);
  run(build_keys(7));
  block_.printer_setup[0][pp::kWidth] = static_cast<char>(24);
  ASSERT_FALSE(block_.options[3].empty());
  block_.options[3][0] = '\0';
  run(map_keys("1NYYNNY"));
  const std::vector<std::string> plain = lines_of(report());
  block_.options[3][0] = '\x06';
  run(map_keys(""));
  const std::vector<std::string> shifted = lines_of(report());
  ASSERT_GE(plain.size(), 10u);
  ASSERT_EQ(shifted.size(), plain.size());
  for (size_t k = 3; k < 10; ++k) {
    SCOPED_TRACE(k);
    std::string want = (std::string(6, ' ') + plain[k]).substr(0, 24);
    while (!want.empty() && want.back() == ' ') want.pop_back();
    EXPECT_EQ(shifted[k], want);
  }
  EXPECT_EQ(shifted[6], "       --+ 1 Aa, One,b.1") << "the right columns are kept";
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

// A work file whose father entry was turned into a mother (lineage 2 into 3) leaves the
// grandfather (4) without a child: the walk reports the damage and ends.
TEST_F(ChartTest, MapOfADamagedFileEnds) {
  db::DatabaseBuilder b;
  int gf = b.person("Aa", "Grand", 'M');
  int f = b.person("Aa", "Father", 'M').parents(gf, 0);
  b.person("Aa", "Base", 'M').parents(f, 0);
  b.finish();
  write(b);
  run(build_keys(3));
  std::string wrk = dir_.read("ANCESTOR.WRK");
  ASSERT_GE(wrk.size(), 5u * 12u);
  const std::optional<rel::MbfBytes> three = rel::to_mbf(3.0);
  ASSERT_TRUE(three.has_value());
  std::copy(three->begin(), three->end(), wrk.begin() + 3 * 12);
  dir_.write("ANCESTOR.WRK", wrk);
  // The message waits for a key: the SPACE goes to it, not to the main screen (no tone).
  tav::test::SuiteResult r = run(map_keys("") + "SPACE");
  EXPECT_EQ(r.tones, 0);
  EXPECT_NE(report().find("3 Aa, Father"), std::string::npos);
  EXPECT_EQ(report().find("Aa, Grand"), std::string::npos);
}

TEST_F(ChartTest, MapOnTheScreen) {
  db::DatabaseBuilder b = three_generations();
  write(b);
  tav::test::SuiteResult r = run(build_keys(7) + "F4 \"2\" \"1\" \"N\" \"1\" \"N\" SNAP SPACE");
  // The snapshot is taken at the poll after the first line.
  ASSERT_FALSE(r.snapshots.empty());
  EXPECT_EQ(r.row(1, 1).rfind("      \u250c\u2500\u2500\u2500 4 Aa, Four ", 0), 0u);
}

}  // namespace
}  // namespace tav::tavchart::test
