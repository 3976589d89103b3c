// The descendant chart's edge cases: a lone base, a descendant reached twice, the data-area
// widths that put birth date and place on one line, strips on the screen, the reference
// file, a pause stopped with Escape, and damaged child chains.
#include <string>

#include "common/database/demo_family.h"
#include "common/report/reference_file.h"
#include "tests/programs/tavdesch/fixture.h"

namespace tav::tavdesch::test {
namespace {

std::string line_of(const std::string& text, int n) {
  size_t at = 0;
  for (int i = 1; i < n && at != std::string::npos; ++i) {
    at = text.find('\n', at);
    if (at != std::string::npos) ++at;
  }
  if (at == std::string::npos) return {};
  const size_t end = text.find('\r', at);
  return text.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

TEST_F(DeschTest, LoneBaseIsOneBox) {
  db::DatabaseBuilder b;
  b.person("Stone", "Adam", 'M');
  b.finish();
  write(b);
  // The script ends at the wait after the last message: the last snapshot shows it.
  const tav::test::SuiteResult r = run(base_keys(1) + file_print_keys());
  const std::string chart = report();
  EXPECT_NE(line_of(chart, 2).find("--+Stone          !"), std::string::npos) << chart;
  EXPECT_EQ(r.text_at(0, 25, 26, 26), "End of Report (4 lines)...");
}

// Ann (1) has Bob (2) and Cat (3), whose children Dan (4) and Eve (5) marry. Their daughter Fay is
// therefore reached once through Bob and once through Cat, and the chart must refer back with
// "(same as" for the repeat.
TEST_F(DeschTest, CousinMarriageShowsSameAs) {
  db::DatabaseBuilder b;
  const int base = b.person("Root", "Ann", 'F');
  const int a = b.person("Root", "Bob", 'M').parents(0, base);
  const int c = b.person("Root", "Cat", 'F').parents(0, base);
  const int x = b.person("Root", "Dan", 'M').parents(a, 0);
  const int y = b.person("Vale", "Eve", 'F').parents(0, c);
  b.marry(x, y);
  b.person("Root", "Fay", 'F').parents(x, y);
  b.finish();
  write(b);
  set_options("NNNNYNNY", 20);
  run(base_keys(base) + file_print_keys() + "ENTER");
  expect_golden("cousin_marriage.txt", report());
  EXPECT_NE(report().find("(same as 3,"), std::string::npos) << report();
}

TEST_F(DeschTest, WideDataAreaPutsBirthDateAndPlaceTogether) {
  db::DatabaseBuilder b;
  // Dates are a year and month * 100 + day, so 101 is 1 January. A zero there leaves only the year
  // known.
  b.person("Stone", "Adam", 'M').born(1800, 101).birth_place("Dover").died(1870, 0);
  b.finish();
  write(b);
  struct Case {
    const char* name;
    int dw;
    int place_line;
  } cases[] = {{"width 26", 26, 5}, {"width 35", 35, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    set_options("YNYYYNNY", c.dw);
    run(base_keys(1) + file_print_keys() + "ENTER");
    const std::string chart = report();
    EXPECT_NE(line_of(chart, 4).find("b. 1 Jan 1800"), std::string::npos) << chart;
    EXPECT_NE(line_of(chart, c.place_line).find("w.Dover"), std::string::npos) << chart;
  }
}

TEST_F(DeschTest, ScreenStripsAskForTheNextOffset) {
  db::DatabaseBuilder b = db::demo_family();
  write(b);
  block_.file_names[fn::kPrinterDevice] = "SCRN:";
  // run() copies the finished program's block back into block_, so the starting block is kept here
  // and restored for each case.
  const SharedState start = block_;
  // A strip of 82 lines waits after each full screen: three keys.
  const std::string keys = base_keys(1) + "F4 \"1\" \"N\" \"Y\" SPACE SPACE SPACE ";
  // The answer keys follow the shared script: none, so the run ends at the offset question; Y and
  // three more spaces for a second strip; or another key, which declines it. The column is where
  // the text starts on row 25.
  struct Case {
    const char* name;
    std::string answer;
    int column;
    std::string text;
  } cases[] = {
      {"first strip", "", 15, "Print Again with Offset= 79 ? (Y/N)    (82 lines)"},
      {"second strip fits", "\"Y\" SPACE SPACE SPACE", 26, "End of Report (82 lines)..."},
      {"no second strip", "\"x\"", 26, "End of Report (82 lines)..."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    block_ = start;
    const tav::test::SuiteResult r = run(keys + c.answer);
    EXPECT_EQ(r.text_at(0, 25, c.column, static_cast<int>(c.text.size())), c.text);
  }
}

TEST_F(DeschTest, ReferenceFileRecordsEveryBox) {
  db::DatabaseBuilder b;
  const int base = b.person("Stone", "Adam", 'M');
  const int eve = b.person("Reed", "Eve", 'F');
  b.marry(base, eve);
  b.person("Stone", "Cain", 'M').parents(base, eve);
  b.finish();
  write(b);
  set_options("NNNNYNNY", 15);
  run(base_keys(1) + file_print_keys(1, "Y") + "ENTER");
  ASSERT_TRUE(dir_.exists("REPINDEX.REF"));
  const std::string ref = dir_.read("REPINDEX.REF");
  // 20 header bytes and three entries of 10 bytes, each entry being five 16-bit words.
  ASSERT_EQ(ref.size(), 50u);  // the header and three entries
  // Reads a word stored low byte first. The casts to uint8_t keep a char above 7F from spreading
  // its sign into the high byte, and the final cast brings negative values back: FC FF reads as
  // -4.
  auto word = [&ref](size_t at) {
    return static_cast<int16_t>(static_cast<uint8_t>(ref[at]) |
                                (static_cast<uint8_t>(ref[at + 1]) << 8));
  };
  // Entries are expected in the order base, child, spouse, not in ID order. The spouse's line is
  // negative (-4) while her line on the page is a plain 4.
  struct Entry {
    const char* name;
    int id, column, line, page, page_line;
  } entries[] = {{"base", 1, 0, 2, 1, 2}, {"child", 3, 1, 2, 1, 2}, {"spouse", 2, 0, -4, 1, 4}};
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(entries[i].name);
    // The offsets are 20, 30 and 40, so the last word read is at byte 48, the final two bytes of
    // the file.
    const size_t at = 20 + 10 * i;
    EXPECT_EQ(word(at), entries[i].id);
    EXPECT_EQ(word(at + 2), entries[i].column);
    EXPECT_EQ(word(at + 4), entries[i].line);
    EXPECT_EQ(word(at + 6), entries[i].page);
    EXPECT_EQ(word(at + 8), entries[i].page_line);
  }
}

TEST_F(DeschTest, EscapeAtThePauseEndsThePass) {
  db::DatabaseBuilder b = db::demo_family();
  write(b);
  const tav::test::SuiteResult r =
      run(base_keys(1) + "F4 \"3\" ENTER \"1\" \"N\" @KEY:32 SNAP ESC");
  EXPECT_EQ(r.text_at(1, 25, 25, 28), "Waiting at line number 1 ...");
  EXPECT_EQ(r.text_at(0, 25, 26, 26), "End of Report (1 lines)...");
}

TEST_F(DeschTest, DamagedChildChainsEnd) {
  // Adam is 1, Eve 2, Cain 3 and Abel 4, so 900 lies past the file. The cases point Cain at
  // himself, Cain and Adam at record 900, and Adam's first child at Eve, who is not his. A value
  // of -1 leaves that field alone.
  struct Case {
    const char* name;
    int person;
    int FSIB;
    int FCH;
  } cases[] = {
      {"sibling loop", 3, 3, -1},
      {"sibling beyond the file", 3, 900, -1},
      {"child beyond the file", 1, -1, 900},
      {"child of someone else", 1, -1, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    db::DatabaseBuilder b;
    const int base = b.person("Stone", "Adam", 'M');
    b.person("Reed", "Eve", 'F');
    b.person("Stone", "Cain", 'M').parents(base, 0);
    b.person("Stone", "Abel", 'M').parents(base, 0);
    b.finish();
    // The links are overwritten after finish() and before write(), so the damaged values are the
    // ones that reach the disk.
    if (c.FSIB >= 0) b.person_record(c.person).set_FSIB(c.FSIB);
    if (c.FCH >= 0) b.person_record(c.person).set_FCH(c.FCH);
    write(b);
    const tav::test::SuiteResult r = run(base_keys(1) + file_print_keys());
    // Only the end message is checked, not its line count: the point is that following the chain
    // stops.
    EXPECT_NE(r.row(0, 25).find("End of Report ("), std::string::npos) << r.row(0, 25);
  }
}

}  // namespace
}  // namespace tav::tavdesch::test

namespace tav::tavdesch::test {
namespace {

TEST_F(DeschTest, MaxGenerationLimitsTheColumns) {
  db::DatabaseBuilder b = db::demo_family();
  write(b);
  set_options("NNNNNNNY", 12);
  // The first F1 opens the fields, three ENTERs pass over the earlier ones, and the second F1
  // closes them. The field that shows 99 by default must then show 1 in the snapshot.
  const tav::test::SuiteResult r =
      run("F1 ENTER ENTER ENTER \"001\" F1 SNAP " + base_keys(1) + file_print_keys() + "ENTER");
  EXPECT_EQ(r.text_at(1, 9, 19, 3), "  1");
  expect_golden("demo_two_generations.txt", report());
}

TEST_F(DeschTest, SeparateFormsEndEachPage) {
  db::DatabaseBuilder b = db::demo_family();
  write(b);
  block_.printer_setup[0][pp::kLength] = 10;
  // The last letter is N here, unlike in the neighbouring tests, and form feeds are expected
  // between pages.
  set_options("NNNNNNNN", 12);
  run(base_keys(1) + file_print_keys() + "ENTER");
  const std::string chart = report();
  // Six lines to a page, then the form advance.
  size_t pages = 0;
  for (char c : chart) pages += c == '\f';
  EXPECT_GT(pages, 3u);
  // The nested searches find the sixth line end and step over its two characters. The first form
  // feed must stand exactly there, after six complete lines.
  EXPECT_EQ(
      chart.find('\f'),
      chart.find(
          "\r\n",
          chart.find(
              "\r\n",
              chart.find("\r\n",
                         chart.find("\r\n", chart.find("\r\n", chart.find("\r\n") + 2) + 2) + 2) +
                  2) +
              2) +
          2);
}

}  // namespace
}  // namespace tav::tavdesch::test

namespace tav::tavdesch::test {
namespace {

TEST_F(DeschTest, ScreenChartUsesTheBoxCharacters) {
  db::DatabaseBuilder b;
  const int base = b.person("Stone", "Adam", 'M');
  b.person("Stone", "Cain", 'M').parents(base, 0);
  b.finish();
  write(b);
  // At width 10 the box text is cut to ten characters: "Stone, Ada" for the base, and "1.Stone, C"
  // for the child, whose number takes two of the ten.
  set_options("NNNNNNNY", 10);
  block_.file_names[fn::kPrinterDevice] = "SCRN:";
  const tav::test::SuiteResult r = run(base_keys(1) + "F4 \"1\" \"N\" \"Y\"");
  EXPECT_EQ(r.text_at(0, 1, 1, 30), "  ┌──────────┐   ┌──────────┐ ");
  // An only child: its connector is a plain horizontal.
  EXPECT_EQ(r.text_at(0, 2, 1, 30), "──┤Stone, Ada├───┤1.Stone, C│ ");
  EXPECT_EQ(r.text_at(0, 3, 1, 30), "  └──────────┘   └──────────┘ ");
  EXPECT_EQ(r.text_at(0, 25, 26, 26), "End of Report (3 lines)...");
}

}  // namespace
}  // namespace tav::tavdesch::test

namespace tav::tavdesch::test {
namespace {

TEST_F(DeschTest, PrinterStartsAtTheStartingLine) {
  db::DatabaseBuilder b = db::demo_family();
  write(b);
  // The report file of this first run supplies the line texts that the printed output is compared
  // with.
  run(base_keys(1) + file_print_keys() + "ENTER");
  const std::string whole = report();
  run(base_keys(1) + "F4 \"2\" \"1\" \"N\" \"N\" \"10\" CTRL-END ENTER ENTER");
  ASSERT_TRUE(dir_.exists("LPT1.PRN"));
  const std::string printed = dir_.read("LPT1.PRN");
  // Reset and font sequences, the carriage return, then line 10 and on, each ended by the
  // setup's line end (a carriage return).
  const size_t first = printed.find('\r') + 1;
  const std::string line10 = printed.substr(first, printed.find('\r', first) - first);
  EXPECT_EQ(line10, line_of(whole, 10));
  EXPECT_EQ(printed.find(line_of(whole, 9)), std::string::npos);
}

}  // namespace
}  // namespace tav::tavdesch::test
