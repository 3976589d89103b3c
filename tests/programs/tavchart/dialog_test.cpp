// TAVCHART's print dialog and its pauses: the form width and length questions, Escape at
// the questions and during a chart, the map's paging on single sheets, and F9.
#include "common/platform/fault_host.h"
#include "tests/programs/tavchart/fixture.h"

namespace tav::tavchart::test {
namespace {

size_t count_of(const std::string& text, const std::string& what) {
  size_t n = 0;
  for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

TEST_F(ChartTest, FormWidthAndLengthQuestions) {
  struct Case {
    std::string name;
    int width, length;
    std::string answer;
    std::string question;
    size_t charts;
  };
  const Case cases[] = {
      {"narrow form refused", 80, 66, "\"N\" ",
       "Current FORM WIDTH is  80; 130 is required...continue? (Y/N)", 0},
      {"narrow form accepted", 80, 66, "\"Y\" \"3\" ENTER \"N\" \"1\" \"3\" \"Y\" ESC ",
       "Current FORM WIDTH is  80; 130 is required...continue? (Y/N)", 1},
      {"short form refused", 132, 60, "ESC ",
       "Current FORM LENGTH is  60; 66 is required...continue? (Y/N)", 0},
  };
  write_demo();
  const int leonard = id_of(demo_, "Leonard");
  run(build_keys(leonard));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::filesystem::remove(dir_.file("REPORT.FIL"));
    block_.printer_setup[0][pp::kWidth] = static_cast<char>(c.width);
    block_.printer_setup[0][pp::kLength] = static_cast<char>(c.length);
    tav::test::SuiteResult r = run("F4 \"1\" SNAP " + c.answer);
    EXPECT_NE(r.log.find(c.question), std::string::npos);
    EXPECT_EQ(count_of(report(), "Ancestor Chart"), c.charts);
  }
  // The form narrower than the chart cuts every line to the form.
  const std::string rep = report();
  EXPECT_EQ(rep.find(std::string(81, ' ')), std::string::npos);
}

TEST_F(ChartTest, EscapeAtEveryQuestionReturnsToTheMainScreen) {
  write_demo();
  const int leonard = id_of(demo_, "Leonard");
  run(build_keys(leonard));
  const char* scripts[] = {
      "F4 ESC",
      "F4 \"1\" ESC",
      "F4 \"1\" \"3\" ESC",
      "F4 \"1\" \"3\" ENTER ESC",
      "F4 \"1\" \"3\" ENTER \"N\" ESC",
      "F4 \"1\" \"3\" ENTER \"N\" \"1\" ESC",
      "F4 \"2\" ESC",
      "F4 \"2\" \"3\" ENTER \"N\" \"1\" ESC",
      "F4 \"2\" \"3\" ENTER \"N\" \"1\" \"Y\" ESC",
  };
  for (const char* keys : scripts) {
    SCOPED_TRACE(keys);
    tav::test::SuiteResult r = run(std::string(keys) + " SNAP");
    EXPECT_EQ(r.tones, 0);
    EXPECT_EQ(r.row(0, 3).find("Ancestor CHART Program") != std::string::npos, true);
    EXPECT_EQ(count_of(report(), "Ancestor Chart"), 0u);
  }
}

// The map's own question comes after the questions every print asks.
TEST_F(ChartTest, MapOptionsAreAskedAfterTheNameFormat) {
  write_demo();
  const int leonard = id_of(demo_, "Leonard");
  run(build_keys(leonard));
  tav::test::SuiteResult r = run("F4 \"2\" SNAP \"3\" ENTER \"N\" SNAP \"1\" SNAP \"N\" ");
  EXPECT_NE(r.row(1, 25).find("Select (1)SCREEN  (2)PRINTER  (3)FILE"), std::string::npos);
  EXPECT_NE(r.row(2, 25).find("NAME Format: 1)Last, First"), std::string::npos);
  EXPECT_NE(r.row(3, 25).find("Change MAP Options? (Y/N)"), std::string::npos);
  EXPECT_NE(report().find("Halvorsen, Leonard"), std::string::npos);
  // Escape there, with the map meant for the screen, goes straight back to the main screen.
  r = run("F4 \"2\" \"1\" \"N\" \"1\" ESC SNAP");
  EXPECT_EQ(r.row(1, 25).find("Press any key"), std::string::npos) << r.row(1, 25);
  EXPECT_NE(r.row(1, 3).find("Ancestor CHART Program"), std::string::npos);
}

// A printer that cannot be opened: Escape at "Unable to open" ends the dialog; any other key
// asks for the destination again.
TEST_F(ChartTest, EscapeAtAPrinterErrorEndsTheDialog) {
  write_demo();
  const int leonard = id_of(demo_, "Leonard");
  run(build_keys(leonard));
  for (const std::string kind : {"\"1\" ", "\"2\" "}) {
    SCOPED_TRACE(kind);
    FaultHost host;
    host.fail_open("LPT1:", 25);
    tav::test::SuiteResult r = run("F4 " + kind + "\"2\" SNAP ESC SNAP", &host);
    EXPECT_NE(r.row(1, 25).find("Unable to open LPT1:..."), std::string::npos);
    EXPECT_EQ(r.row(2, 25).find("Select (1)SCREEN"), std::string::npos) << r.row(2, 25);
    EXPECT_NE(r.row(2, 3).find("Ancestor CHART Program"), std::string::npos);
    EXPECT_EQ(host.open_count("LPT1:"), 1);
    r = run("F4 " + kind + "\"2\" SPACE SNAP ESC", &host);
    EXPECT_NE(r.row(1, 25).find("Select (1)SCREEN  (2)PRINTER  (3)FILE"), std::string::npos);
  }
}

TEST_F(ChartTest, EscapeDuringAChartEndsItsPage) {
  write_demo();
  const int leonard = id_of(demo_, "Leonard");
  // A key typed ahead pauses after the first line; Escape leaves the rest of the chart out.
  tav::test::SuiteResult r = run(build_keys(leonard) +
                                 "F4 \"1\" \"3\" ENTER \"N\" \"1\" \"3\" \"Y\" @SPACE SNAP ESC "
                                 "\"N\" \"N\" \"N\" \"N\"");
  EXPECT_NE(r.log.find("Waiting..."), std::string::npos);
  const std::string rep = report();
  EXPECT_EQ(count_of(rep, "Ancestor Chart 0-1"), 1u);
  EXPECT_EQ(rep.find("Date Prepared"), std::string::npos);
  EXPECT_EQ(count_of(rep, "\f"), 1u) << "the page is still ended";
}

TEST_F(ChartTest, MapOnSingleSheetsEndsEachPage) {
  write_demo();
  const int leonard = id_of(demo_, "Leonard");
  block_.printer_setup[0][pp::kLength] = static_cast<char>(12);
  // DL 3, dates, places, blank lines, no line references, single sheets: 11 entries take
  // 44 lines, 8 to a page of 12 less 4.
  run(build_keys(leonard) +
      "F4 \"2\" \"3\" ENTER \"N\" \"1\" \"Y\" \"3\" \"N\" \"Y\" \"Y\" \"Y\" \"N\" \"N\" "
      "F1");
  const std::string rep = report();
  EXPECT_NE(rep.find("Halvorsen, Leonard"), std::string::npos);
  EXPECT_GE(count_of(rep, "\f"), 5u);
}

TEST_F(ChartTest, MapPausesAtAKey) {
  write_demo();
  const int leonard = id_of(demo_, "Leonard");
  tav::test::SuiteResult r =
      run(build_keys(leonard) + "F4 \"2\" \"3\" ENTER \"N\" \"1\" \"N\" @SPACE SNAP ESC");
  EXPECT_NE(r.log.find("Waiting at line # 1 ..."), std::string::npos);
  EXPECT_EQ(count_of(report(), "Halvorsen"), 1u) << "Escape ended the map after its first line";
}

// A report file on a full disk: the write error is shown and Escape abandons the print;
// the program goes on at its main screen.
TEST_F(ChartTest, WriteErrorAbandonsThePrint) {
  write_demo();
  const int leonard = id_of(demo_, "Leonard");
  run(build_keys(leonard));
  for (const std::string& kind : {std::string("charts"), std::string("map")}) {
    SCOPED_TRACE(kind);
    FaultHost host;
    host.fail_writes("REPORT  .FIL  ", 61);
    const std::string keys = kind == "charts" ? "F4 \"1\" \"3\" ENTER \"N\" \"1\" \"3\" \"A\" "
                                              : "F4 \"2\" \"3\" ENTER \"N\" \"1\" \"N\" ";
    tav::test::SuiteResult r = run(keys + "SNAP ESC ESC ESC SNAP", &host);
    EXPECT_NE(r.log.find("Error writing to"), std::string::npos);
    EXPECT_NE(r.row(0, 3).find("Ancestor CHART Program"), std::string::npos);
  }
}

TEST_F(ChartTest, F9ReturnsToTheMenu) {
  write_demo();
  tav::test::SuiteResult r = run("F9 SNAP");
  EXPECT_NE(r.log.find("MAIN MENU"), std::string::npos);
  EXPECT_EQ(r.log.find("Ancestor CHART Program", r.log.find("--- snapshot 1")), std::string::npos);
}

}  // namespace
}  // namespace tav::tavchart::test
