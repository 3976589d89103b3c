// Every key, letter and digit of the menu leads to its program; missing programs lead to the
// menu's disk prompt.
#include <string>
#include <vector>

#include "tests/programs/tavmenu/menu_fixture.h"
#include "tests/support/suite_run.h"

namespace tav::test {
namespace {

constexpr char kProgramDisk[] = "Put PROGRAM disk in default drive...";

// One walk through the menu: the keys typed, the program control must pass to, the report type
// left in the shared block and the number of tones for refused keys.
struct Choice {
  const char* name;
  const char* keys;
  const char* program;
  int relative_type;  // -1: left as it was
  int tones;
};

// A refused key sounds one tone and leaves the prompt standing. After F2, the keys "d", "1" and a
// second F2 are all wrong at the report prompt, which makes the 3 tones of that row; "c" and "1"
// then still lead to TAVCHART.
TEST_F(MenuTest, EveryChoiceReachesItsProgram) {
  const std::vector<Choice> choices = {
      {"F1", "F1", "TAVREN", -1, 0},
      {"ancestor report", "F2 \"a\" \"1\"", "TAVRELAT", 1, 0},
      {"descendant report", "F2 \"A\" \"2\"", "TAVRELAT", 2, 0},
      {"relative report", "F2 \"a\" \"3\"", "TAVRELAT", 3, 0},
      {"0 and 4 refused at the relative prompt", "F2 \"a\" \"0\" \"4\" F1 \"2\"", "TAVRELAT", 2, 3},
      {"fixed family group", "F2 \"b\" \"1\"", "TAVGROUP", 0, 0},
      {"free-form family group", "F2 \"B\" \"x\" \"2\"", "TAVFFGRP", 0, 1},
      {"ancestor chart", "F2 \"c\" \"1\"", "TAVCHART", 0, 0},
      {"descendant chart", "F2 \"c\" \"2\"", "TAVDESCH", 0, 0},
      {"wrong report letters", "F2 \"d\" \"1\" F2 \"c\" \"1\"", "TAVCHART", 0, 3},
      {"file names", "F3 \"a\"", "TAVFILES", -1, 0},
      {"colours", "F3 \"b\"", "TAVSCRNA", -1, 0},
      {"printer controls", "F3 \"C\"", "TAVPRNTC", -1, 0},
      {"GEDCOM", "F3 \"d\" \"1\"", "TAVGEDCM", -1, 0},
      {"ORGCHART", "F3 \"d\" \"3\" \"2\"", "TAVEXORG", -1, 1},
      {"pointer validation", "F3 \"e\" \"1\"", "TAVVALID", -1, 0},
      {"data validation", "F3 \"E\" \"2\"", "TAVCHECK", -1, 0},
      {"4 at the utility prompt", "F3 \"4\"", "TAV4PRNT", -1, 0},
      {"wrong utility letters", "F3 \"f\" F3 \"5\" \"a\"", "TAVFILES", -1, 3},
  };
  for (const Choice& c : choices) {
    SCOPED_TRACE(c.name);
    host.present = {"tavren", "tav4prnt"};
    // 9 is no report type of the menu, so finding it afterwards proves that the choice did not
    // touch the field. Choices under F2 set it to 0, or to 1, 2 or 3 for the relative reports.
    block.relative_report_type = 9;
    EXPECT_EQ(run_menu(c.keys), c.program);
    EXPECT_EQ(block.relative_report_type, c.relative_type < 0 ? 9 : c.relative_type);
    EXPECT_EQ(tones(), c.tones);
  }
}

// The script ends while the second prompt is still waiting, so the marks can be read from the
// screen. Columns 5 and 6 hold the two characters of the key name; column 7 must keep the normal
// colour.
TEST_F(MenuTest, TheChosenKeyAndLetterAreMarked) {
  run_menu("F2 \"b\"");
  EXPECT_EQ(attr(8, 5), slot_attr(slot::kHilite));
  EXPECT_EQ(attr(8, 6), slot_attr(slot::kHilite));
  EXPECT_EQ(attr(8, 7), slot_attr(slot::kText));
  EXPECT_EQ(attr(10, 9), slot_attr(slot::kHilite));
  EXPECT_EQ(text(25, 20, 39), "Select:  1) Fixed Format 2) Free Format");
  run_menu("F3 \"e\"");
  EXPECT_EQ(attr(15, 44), slot_attr(slot::kHilite));
  EXPECT_EQ(text(25, 15, 51), "Select   1) POINTER Validation   2) DATA Validation");
}

// Escape takes back the marks and the prompt but not the report type, which the letter "a" has
// already set to 0.
TEST_F(MenuTest, EscapeAtASubPromptRedrawsTheMainScreen) {
  EXPECT_EQ(run_menu("F2 \"a\" ESC SNAP"), "(script ended)");
  EXPECT_EQ(block.relative_report_type, 0) << "a report letter resets the type";
  EXPECT_EQ(attr(8, 5), slot_attr(slot::kText)) << "the marks are gone";
  EXPECT_EQ(attr(9, 9), slot_attr(slot::kText));
  EXPECT_EQ(text(25, 14, 50), "Select OPTION by pressing appropriate function key");
  EXPECT_EQ(tones(), 0);
}

// F5 is refused at this prompt and only gives the clock time to move on between the two pictures.
TEST_F(MenuTest, TheReportPromptWaitsWithTheClockShown) {
  host.ticking = true;
  run_menu("F2 SNAP F5 SNAP");
  const auto& snaps = console->snapshots();
  ASSERT_GE(snaps.size(), 2u);
  EXPECT_NE(snaps[0].find("Select REPORT to be produced (A-C)"), std::string::npos);
  // Compares 14 characters: "TIME: " and the eight of hh:mm:ss.
  EXPECT_NE(snaps[0].substr(snaps[0].find("TIME: "), 14),
            snaps[1].substr(snaps[1].find("TIME: "), 14));
  EXPECT_EQ(tones(), 1);
}

// The test host finds no outside program.
TEST_F(MenuTest, AMissingProgramAsksForTheProgramDisk) {
  // The prompt is still on the screen when the script ends, with one tone for the failed search.
  EXPECT_EQ(run_menu("F1 SNAP"), "(script ended)");
  EXPECT_EQ(text(25, 22, 36), kProgramDisk);
  EXPECT_EQ(tones(), 1);
}

// F1 fails first, "x" causes the second failure, and Escape returns to the main screen with the
// mark on F1 removed.
TEST_F(MenuTest, AnyKeyRetriesTheMissingProgramAndEscapeGivesUp) {
  EXPECT_EQ(run_menu("F1 \"x\" ESC"), "(script ended)");  // TAVREN is not on disk
  EXPECT_EQ(tones(), 2) << "one tone for each failed try";
  EXPECT_EQ(text(25, 14, 50), "Select OPTION by pressing appropriate function key");
  EXPECT_EQ(attr(6, 5), slot_attr(slot::kText));
}

// A disk put back while the prompt waits: the searches after F1 and the first Enter fail, and the
// one after the second Enter succeeds. That makes three looks and two tones.
TEST_F(MenuTest, TheRetryPassesControlOnceTheProgramIsBack) {
  struct DiskBack : MenuHost {
    // find_program is const, so the counter has to be mutable.
    mutable int looks = 0;
    std::optional<std::string> find_program(std::string_view) const override {
      if (++looks < 3) return std::nullopt;
      return "/bin/true";
    }
  };
  DiskBack back;
  console = std::make_unique<ScriptConsole>("F1 ENTER ENTER");
  // Built by hand so that the menu runs with this host instead of the fixture's.
  Context ctx{block, *console, back};
  EXPECT_EQ(tavmenu::run(ctx).program, "TAVREN");
  EXPECT_EQ(back.looks, 3);
  EXPECT_EQ(tones(), 2);
}

TEST_F(MenuTest, AProgramMissingFromTheBuildAsksForTheProgramDisk) {
  // With an empty registry the programs that are normally part of the suite are missing too. They
  // must lead to the same prompt as a missing outside program, with one tone for each of the two
  // choices.
  install_suite_programs({});
  EXPECT_EQ(run_menu("F2 \"c\" \"2\" ESC F3 \"e\" \"1\""), "(script ended)");
  EXPECT_EQ(text(25, 22, 36), kProgramDisk);
  EXPECT_EQ(tones(), 2);
}

// The counterpart of the missing program: the name is found, so control passes at once without a
// prompt or a tone.
TEST_F(MenuTest, OutsideProgramsArePassedWhenFound) {
  host.present = {"tavren"};
  EXPECT_EQ(run_menu("F1"), "TAVREN");
  EXPECT_EQ(tones(), 0);
}

TEST_F(MenuTest, TheIndexProgramIsAModuleOfTheSuite) {
  host.present = {};  // nothing on disk: TAV4PRNT is found among the modules
  EXPECT_EQ(run_menu("F3 \"4\""), "TAV4PRNT");
  EXPECT_EQ(tones(), 0);
}

// The calculator is a command run from within the menu, not a program that takes over: the menu is
// still there to refuse F5.
TEST_F(MenuTest, F7RunsTheDateCalculatorThroughTheShell) {
  EXPECT_EQ(run_menu("F7 F5"), "(script ended)");
  EXPECT_EQ(host.commands, std::vector<std::string>{"dayspanr"});
  EXPECT_EQ(tones(), 1) << "only F5's";
  // Columns 28 to 78 are blank again; the next column belongs to the frame and must not be wiped
  // with them.
  EXPECT_EQ(text(23, 28, 51), std::string(51, ' '));
  EXPECT_EQ(attr(23, 79), slot_attr(slot::kFrame)) << "the frame stays";
}

TEST_F(MenuTest, F7WithoutTheDateCalculatorSoundsTheTone) {
  // 127 is the status a shell returns when it cannot find the command.
  host.command_status = 127;
  run_menu("F7");
  EXPECT_EQ(tones(), 1);
}

// The shell may leave anything on the terminal, so the whole menu must be drawn again: the corner
// of the frame, the texts, the date and the unmarked F8.
TEST_F(MenuTest, F8OpensAShellAndDrawsTheMenuAgain) {
  EXPECT_EQ(run_menu("F8 F5"), "(script ended)");
  EXPECT_EQ(host.shells, 1);
  EXPECT_EQ(text(1, 1, 1), "\xC9");
  EXPECT_EQ(text(6, 5, 38), "F1  Create/Display/Update Family files");
  EXPECT_EQ(attr(20, 5), slot_attr(slot::kText));
  EXPECT_EQ(text(18, 47, 10), "12-20-2026");
}

TEST_F(MenuTest, F8ShowsTheShellLinesFirst) {
  // What the grid holds while the shell runs.
  struct Peek : MenuHost {
    // Must be set before the menu runs, as the override reads through it. It points into the
    // fixture's console, which outlives the run.
    const Screen* screen = nullptr;
    std::string line1, line2;
    // Called in place of the shell, at the one moment when the two lines are on the screen;
    // afterwards the menu covers them.
    int run_interactive_shell() override {
      line1 = screen->row_text(1);
      line2 = screen->row_text(2);
      return 0;
    }
  };
  Peek peek;
  console = std::make_unique<ScriptConsole>("F8");
  peek.screen = &console->screen();
  Context ctx{block, *console, peek};
  // F8 is the whole script, so the menu's next request for a key ends the run with this exception.
  EXPECT_THROW(tavmenu::run(ctx), ScriptEnded);
  EXPECT_EQ(peek.line1.substr(0, 36), "To RETURN to the Tavrenna MAIN MENU ");
  EXPECT_EQ(peek.line2.substr(0, 25), "  enter the command EXIT ");
  // 36 characters of text and 44 blanks make up the row of 80: nothing of the menu is left beside
  // the message.
  EXPECT_EQ(peek.line1.substr(36), std::string(44, ' '));
}

// The first picture shows the report below the shell lines, which are already on the screen when
// the start fails; the second, after a key, shows the menu without it.
TEST_F(MenuTest, AShellThatCannotStartIsReportedAndTheMenuComesBack) {
  host.shell_status = -1;
  EXPECT_EQ(run_menu("F8 SNAP \"x\" SNAP"), "(script ended)");
  const auto& snaps = console->snapshots();
  ASSERT_GE(snaps.size(), 2u);
  EXPECT_NE(snaps[0].find("Press any key to return to the MAIN MENU..."), std::string::npos);
  EXPECT_NE(snaps[0].find("To RETURN to the Tavrenna MAIN MENU"), std::string::npos);
  EXPECT_NE(snaps[1].find("MAIN MENU"), std::string::npos);
  EXPECT_EQ(snaps[1].find("Press any key"), std::string::npos);
  EXPECT_EQ(text(1, 1, 1), "\xC9");
}

}  // namespace
}  // namespace tav::test

namespace tav::test {
namespace {

// The whole suite from the command line: the title, then the menu; a missing program (a
// suite built without TAVREN); F10 leaves the suite with a blank screen.
TEST(MenuInTheSuite, FromTheCommandLineToTheMenuAndOut) {
  TempDir dir;
  struct NoOutsidePrograms : Host {
    std::optional<std::string> find_program(std::string_view) const override {
      return std::nullopt;  // the tavren link beside the test binary is not to be started
    }
  } host;
  // TAVREN is neither among the two programs allowed here nor found outside, so F1 must end at the
  // disk prompt. The four SNAPs catch the title, the menu, that prompt and the menu after Escape.
  const SuiteResult r = run_suite_with({.program = "tavmenu",
                                        .keys = "SNAP F5 SNAP F1 SNAP ESC SNAP F10",
                                        .now = kFixedNow,
                                        .host = &host,
                                        .only = {"TAVINIT", "TAVMENU"}});
  ASSERT_GE(r.snapshots.size(), 4u) << r.log;
  EXPECT_NE(r.row(1, 4).find("TAVRENNA"), std::string::npos) << "the title first";
  EXPECT_EQ(r.text_at(2, 4, 35, 9), "MAIN MENU");
  EXPECT_EQ(r.text_at(2, 18, 41, 25), "DATE: 12-20-2026  TIME: 0");
  EXPECT_EQ(r.text_at(3, 25, 22, 36), "Put PROGRAM disk in default drive...");
  EXPECT_EQ(r.text_at(4, 25, 14, 50), "Select OPTION by pressing appropriate function key");
  EXPECT_FALSE(r.script_ended) << "F10 left the suite";
  // One tone for F5, which the menu refuses, and one for the program F1 could not find.
  EXPECT_EQ(r.tones, 2);
  for (int row = 1; row <= 25; ++row) EXPECT_EQ(r.final_row(row), std::string(80, ' '));
}

}  // namespace
}  // namespace tav::test
