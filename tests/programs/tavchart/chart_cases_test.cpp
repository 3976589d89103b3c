// TAVCHART's charts in particular cases: an ancestor reached twice, IDs and the lineage line,
// the spouse of person 1, the answers to "Print CHART", the screen, blank forms, more than
// 53 generations, the reference file, and damaged or foreign work files.
#include <algorithm>

#include "common/platform/concat.h"
#include "common/relatives/work_file_format.h"
#include "tests/programs/tavchart/fixture.h"

namespace tav::tavchart::test {
namespace {

std::string chart_keys(char show, const std::string& answers = "\"A\" ") {
  return std::string("F4 \"1\" \"3\" ENTER \"N\" \"1\" \"") + show + "\" " + answers;
}

// Cousins: grandparents 1 and 2 have a son 3 and a daughter 4, whose children 7 and 8
// (with partners 5 and 6) are the parents of the base 9. So 1 and 2 are lineage 8 and 9,
// and again 14 and 15.
db::DatabaseBuilder cousins() {
  db::DatabaseBuilder b;
  int g1 = b.person("Root", "Gideon", 'M').born(1800);
  int g2 = b.person("Stem", "Greta", 'F');
  b.marry(g1, g2).on(1825, 101);
  int a = b.person("Root", "Abel", 'M').parents(g1, g2);
  int d = b.person("Root", "Dora", 'F').parents(g1, g2);
  int x = b.person("Xu", "Xena", 'F');
  int y = b.person("Yoder", "Yann", 'M');
  int c = b.person("Root", "Cyrus", 'M').parents(a, x);
  int e = b.person("Yoder", "Ella", 'F').parents(y, d);
  b.marry(c, e).on(1880, 615).place("Lenox");
  int base = b.person("Root", "Basil", 'M').born(1885, 203).parents(c, e);
  int wife = b.person("Moss", "Wanda", 'F').born(1887);
  b.marry(base, wife).on(1910, 0);
  b.finish();
  return b;
}

size_t count_of(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

TEST_F(ChartTest, RepeatedAncestorPointsToItsFirstPlace) {
  db::DatabaseBuilder b = cousins();
  write(b);
  run(build_keys(9) + chart_keys('1'));
  const std::string r = report();
  EXPECT_EQ(count_of(r, "(Same as Lineage #8"), 1u);
  EXPECT_EQ(count_of(r, "(Same as Lineage #9"), 1u);
  EXPECT_EQ(count_of(r, "No. 8 on chart 0-1)"), 1u);
  EXPECT_EQ(count_of(r, "No. 9 on chart 0-1)"), 1u);
  // Only one chart: the base's.
  EXPECT_EQ(count_of(r, "Ancestor Chart"), 1u);
  expect_golden("cousins_ids.txt", r);
}

TEST_F(ChartTest, IdsShowTheLineageLineAndTheSpouse) {
  db::DatabaseBuilder b = cousins();
  write(b);
  run(build_keys(9) + chart_keys('1'));
  const std::string r = report();
  EXPECT_NE(r.find("Individual #1 has Lineage No. 1  (ID #9)"), std::string::npos);
  EXPECT_NE(r.find("(10) Moss, Wanda"), std::string::npos);  // slot 33
  EXPECT_NE(r.find(" 1.\x21 (9) Root, Basil"), std::string::npos) << "slot numbers shown";
  // The marriage of the cousins' son (slot 2) with his wife (slot 3).
  EXPECT_NE(r.find("Married: 15 Jun 1880"), std::string::npos);
}

TEST_F(ChartTest, AnswersToPrintChart) {
  write_demo();
  const int leonard = id_of(demo_, "Leonard");
  struct Case {
    std::string name;
    std::string answers;
    size_t charts;
  };
  const Case cases[] = {
      {"Y then N for the rest", "\"Y\" \"N\" \"N\" \"N\" \"N\" ", 1},
      {"skip the first, all the rest", "\"N\" \"A\" ", 4},
      {"R builds without printing", "\"R\" \"Y\" ESC ", 1},
      {"Escape ends at once", "ESC ", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    run(build_keys(leonard) + chart_keys('3', c.answers));
    EXPECT_EQ(count_of(report(), "Ancestor Chart"), c.charts);
  }
}

// Keys other than the four choices give "First Last" and "Neither".
TEST_F(ChartTest, OtherKeysGiveTheThirdChoice) {
  db::DatabaseBuilder b = cousins();
  write(b);
  tav::test::SuiteResult r = run(build_keys(9) + "F4 \"1\" \"3\" ENTER \"N\" \"x\" \"9\" \"A\" ");
  EXPECT_EQ(r.tones, 0);
  const std::string rep = report();
  EXPECT_NE(rep.find(" 1.\x21 Basil Root"), std::string::npos);
  EXPECT_EQ(rep.find("Individual #1"), std::string::npos);
}

TEST_F(ChartTest, ChartOnTheScreenUsesBoxCharacters) {
  write_demo();
  const int leonard = id_of(demo_, "Leonard");
  tav::test::SuiteResult r = run(
      build_keys(leonard) + "F4 \"1\" \"1\" \"N\" \"1\" \"3\" \"Y\" \"N\" \"N\" \"N\" \"N\" SNAP");
  EXPECT_EQ(r.tones, 0);
  const std::string& shot = r.snapshots.back();
  EXPECT_NE(shot.find("\u2500"), std::string::npos);  // horizontal
  EXPECT_NE(shot.find("Press any key to continue"), std::string::npos);
  EXPECT_EQ(report(), "");
}

TEST_F(ChartTest, BlankChartCopies) {
  write_demo();
  tav::test::SuiteResult r = run("F5 \"3\" \"3\" ENTER SNAP");
  EXPECT_EQ(r.tones, 0);
  const std::string rep = report();
  EXPECT_EQ(count_of(rep, "Ancestor Chart         for:"), 3u);
  EXPECT_EQ(count_of(rep, "Spouse of #1"), 3u);
  EXPECT_NE(r.log.find("Printing CHART  1  OF 3"), std::string::npos);
  expect_golden("blank.txt", rep.substr(0, rep.size() / 3));
}

TEST_F(ChartTest, BlankChartZeroOrEscapeReturns) {
  write_demo();
  for (const char* keys : {"F5 \"0\"", "F5 ESC"}) {
    SCOPED_TRACE(keys);
    tav::test::SuiteResult r = run(keys);
    EXPECT_EQ(r.tones, 0);
    EXPECT_FALSE(dir_.exists("REPORT.FIL"));
  }
}

// A line of 61 generations: each person the father of the next.
db::DatabaseBuilder long_line() {
  db::DatabaseBuilder b;
  int father = 0;
  for (int k = 0; k < 61; ++k) {
    int p = b.person("Line", concat("G", std::to_string(60 - k)), 'M');
    if (father) b.person(p).parents(father, 0);
    father = p;
  }
  b.finish();
  return b;
}

TEST_F(ChartTest, MoreThan53GenerationsAsks) {
  db::DatabaseBuilder b = long_line();
  write(b);
  // F1: Max GEN # 60; build from the last person.
  const std::string glmax = "F1 TAB TAB TAB TAB CTRL-END \"60\" F1 ";
  const std::string print = "F4 \"1\" \"3\" ENTER SNAP \"Y\" \"N\" \"1\" \"3\" \"A\" ";
  tav::test::SuiteResult r = run(glmax + build_keys(61) + print);
  EXPECT_NE(r.log.find("Maximum Ancestor Level Exceeds 53...Continue? (Y/N)"), std::string::npos)
      << r.log;
  const std::string rep = report();
  EXPECT_NE(rep.find("Ancestor Chart 52-1 "), std::string::npos);
  EXPECT_EQ(rep.find("Ancestor Chart 56-1 "), std::string::npos);
  // "N" abandons.
  std::filesystem::remove(dir_.file("REPORT.FIL"));
  run("F4 \"1\" \"3\" ENTER \"N\"");
  EXPECT_EQ(count_of(report(), "Ancestor Chart"), 0u);
}

// A 16-bit word of the reference file at byte `offset`.
int word_at(const std::string& ref, size_t offset) {
  return static_cast<int16_t>(static_cast<unsigned char>(ref[offset]) |
                              static_cast<unsigned char>(ref[offset + 1]) << 8);
}

TEST_F(ChartTest, ReferenceFileRecordsEveryAncestorEntryPlaced) {
  db::DatabaseBuilder b = cousins();
  write(b);
  run(build_keys(9) + "F4 \"1\" \"3\" ENTER \"Y\" \"1\" \"3\" \"A\" ");
  const std::string ref = dir_.read("REPINDEX.REF");
  ASSERT_GE(ref.size(), 20u);
  // 11 slots hold ancestor entries (two of them repeats); the spouse of #1 is none.
  EXPECT_EQ(ref.size(), 20u + 10u * 11u);
  EXPECT_EQ(word_at(ref, 13), 11);
  EXPECT_EQ(word_at(ref, 17), 1) << "the last chart page";
  const int wife = 10;
  for (size_t at = 20; at + 10 <= ref.size(); at += 10) EXPECT_NE(word_at(ref, at), wife);
}

// A line of fathers five generations deep: charts 0-1 and 4-1. The header's last page is
// the number of the last chart made, printed or built with "R" (whose persons are recorded
// on its page too).
TEST_F(ChartTest, ReferenceFileHeaderHoldsTheLastChartPage) {
  db::DatabaseBuilder b;
  int father = 0;
  for (int g = 0; g < 6; ++g) {
    auto p = b.person("Line", "Gen" + std::to_string(g), 'M');
    if (father != 0) p.parents(father, 0);
    father = p;
  }
  b.finish();
  write(b);
  run(build_keys(6));
  struct Case {
    std::string name;
    std::string answers;
    int last_page;
    int first_entry_page, last_entry_page;
  };
  const Case cases[] = {
      {"both printed", "\"A\" ", 2, 1, 2},
      {"the first built only, the second printed", "\"R\" \"Y\" ", 2, 1, 2},
      {"the first printed, then Escape", "\"Y\" ESC ", 1, 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    run("F4 \"1\" \"3\" ENTER \"Y\" \"1\" \"3\" " + c.answers);
    const std::string ref = dir_.read("REPINDEX.REF");
    ASSERT_GE(ref.size(), 30u);
    EXPECT_EQ(word_at(ref, 17), c.last_page);
    EXPECT_EQ(word_at(ref, 20 + 6), c.first_entry_page);
    EXPECT_EQ(word_at(ref, ref.size() - 10 + 6), c.last_entry_page);
  }
}

// The link mark of an ancestor's tree root: "*" for an adoptive link to the child, "?" for
// a questionable one, on the charts and on the map.
TEST_F(ChartTest, LinkMarksOnChartsAndMap) {
  db::DatabaseBuilder b;
  int f = b.person("Kin", "Adam", 'M');
  int m = b.person("Kin", "Queenie", 'F');
  b.person("Kin", "Child", 'M').parents(f, m).father_link(1).mother_link(2);
  b.finish();
  write(b);
  run(build_keys(3) + chart_keys('3'));
  const std::string charts = report();
  EXPECT_NE(charts.find("*Kin, Adam"), std::string::npos);
  EXPECT_NE(charts.find("?Kin, Queenie"), std::string::npos);
  run("F4 \"2\" \"3\" ENTER \"N\" \"1\" \"N\" ");
  const std::string map = report();
  EXPECT_NE(map.find(" 2*Kin, Adam"), std::string::npos);
  EXPECT_NE(map.find(" 3?Kin, Queenie"), std::string::npos);
}

TEST_F(ChartTest, MapReferenceFileHasOneEntryPerAncestor) {
  write_demo();
  const int leonard = id_of(demo_, "Leonard");
  run(build_keys(leonard) + "F4 \"2\" \"3\" ENTER \"Y\" \"1\" \"N\" ");
  const std::string ref = dir_.read("REPINDEX.REF");
  EXPECT_EQ(ref.size(), 20u + 10u * 11u);  // the base and its 10 ancestors
}

TEST_F(ChartTest, DamagedWorkFileIsRefused) {
  db::DatabaseBuilder b = cousins();
  write(b);
  run(build_keys(9));
  std::string wrk = dir_.read("ANCESTOR.WRK");
  ASSERT_GT(wrk.size(), 5u * 12u);
  struct Case {
    std::string name;
    int offset;
    char byte;
    std::string message;
    std::string keys;
  };
  const Case cases[] = {
      {"an entry out of lineage order", 4 * 12 + 6, '\x7f', "Invalid Work File...",
       "F4 \"1\" \"3\" ENTER \"N\" \"1\" SNAP SPACE"},
      {"not a work file", 0, 'X', "Invalid Work File...", "SNAP SPACE F4 \"1\" \"3\" ENTER SPACE"},
      {"another database", 3, '\x55', "Unmatched NAME & Work Files...",
       "F4 \"1\" \"3\" ENTER SNAP SPACE"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string damaged = wrk;
    damaged[c.offset] = c.byte;
    dir_.write("ANCESTOR.WRK", damaged);
    tav::test::SuiteResult r = run(c.keys);
    EXPECT_NE(r.log.find(c.message), std::string::npos);
    EXPECT_EQ(count_of(report(), "Ancestor Chart"), 0u);
  }
}

}  // namespace
}  // namespace tav::tavchart::test
