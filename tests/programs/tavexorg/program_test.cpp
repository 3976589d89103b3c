// TAVEXORG through its keys: the outline file of the demo family, the questions, the
// listing, the shell and the refusals of a missing or foreign work file.
#include <string>

#include "common/database/demo_family.h"
#include "common/platform/fault_host.h"
#include "tests/programs/tavexorg/fixture.h"

namespace tav::tavexorg::test {
namespace {

// F3 with the answers to the option questions.
std::string export_keys(const std::string& answers) { return "F3 " + answers + " SNAP "; }

TEST_F(ExorgTest, DemoFamilyOutlines) {
  db::DatabaseBuilder b = db::demo_family();
  write(b);
  build_descendants(1);
  // The number of answers varies with the choices: the husband's surname is asked about only in
  // the second case, with the given name first and the spouse included. A missing or extra answer
  // would shift the keys that follow.
  struct Case {
    const char* name;
    const char* answers;
    const char* golden;
  } cases[] = {
      {"surname first, dates and spouse", "\"1\" \"Y\" \"Y\"", "demo_format1.org"},
      {"given first, husband's surname", "\"2\" \"Y\" \"Y\" \"Y\"", "demo_substituted.org"},
      {"given first, no dates, no spouse", "\"2\" \"N\" \"N\"", "demo_names_only.org"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const tav::test::SuiteResult r = run(export_keys(c.answers));
    expect_golden(c.golden, outline());
    EXPECT_EQ(r.tones, 0);
    // The export must also leave the descendant work file as the current one in the block handed
    // on.
    EXPECT_EQ(r.block.file_names[fn::kCurrentWork], r.block.file_names[fn::kDescendantWork]);
    EXPECT_EQ(r.text_at(0, 3, 21, 37), "* * *  ORGCHART Export Program  * * *");
  }
}

TEST_F(ExorgTest, ScreenShowsTheWorkFileAndOutlineName) {
  db::DatabaseBuilder b = db::demo_family();
  write(b);
  build_descendants(1);
  const tav::test::SuiteResult r = run("SNAP");
  EXPECT_EQ(r.text_at(1, 9, 19, 14), "C:DESCHART.ORG");
  EXPECT_EQ(r.text_at(1, 12, 23, 4), "   1");
  EXPECT_NE(r.text_at(1, 13, 23, 15).find("Halvorsen"), std::string::npos)
      << r.row(1, 13);
}

// The outline goes to the drive named before the colon of the work file. With no colon, or with
// nothing before it, drive A is used. No work file exists here; the name on the screen depends on
// the block alone.
TEST_F(ExorgTest, OutlineTakesTheWorkFilesDrive) {
  struct Case {
    const char* name;
    const char* work;
    const char* outline;
  } cases[] = {
      {"drive B", "B:DESCNDNT.WRK", "B:DESCHART.ORG"},
      {"no drive", "DESCNDNT.WRK  ", "A:DESCHART.ORG"},
      {"colon first", ":DESCNDNT.WRK ", "A:DESCHART.ORG"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    block_.file_names[fn::kDescendantWork] = c.work;
    const tav::test::SuiteResult r = run("SNAP");
    EXPECT_EQ(r.text_at(1, 9, 19, 14), c.outline);
  }
}

TEST_F(ExorgTest, EscapeAtAQuestionLeavesTheOldOutline) {
  db::DatabaseBuilder b = db::demo_family();
  write(b);
  build_descendants(1);
  // The old text must survive Escape at the first, second and fourth question, so the outline may
  // not be opened for writing until the last answer is in.
  dir_.write("DESCHART.ORG", "old\r\n");
  for (const char* answers : {"ESC", "\"1\" ESC", "\"2\" \"Y\" \"Y\" ESC"}) {
    SCOPED_TRACE(answers);
    run(export_keys(answers));
    EXPECT_EQ(outline(), "old\r\n");
  }
}

TEST_F(ExorgTest, RefusedWorkFiles) {
  db::DatabaseBuilder b = db::demo_family();
  write(b);
  {
    // This case has to come first, because the next one builds the work file that must be absent
    // here.
    SCOPED_TRACE("missing");
    const tav::test::SuiteResult r = run("F3 SNAP ENTER");
    EXPECT_NE(r.row(1, 25).find("Unable to open file C:DESCNDNT.WRK..."), std::string::npos)
        << r.row(1, 25);
    EXPECT_EQ(outline(), "(missing)");
  }
  {
    SCOPED_TRACE("another database");
    // The work file is built from the first database before the files are rewritten with a
    // different stamp. In the opposite order the two would match and nothing would be refused.
    build_descendants(1);
    db::DatabaseBuilder other = db::demo_family();
    other.set_stamp({7, 8, 9});
    write(other);
    const tav::test::SuiteResult r = run("F3 SNAP ENTER");
    EXPECT_NE(r.row(1, 25).find("Unmatched NAME & Work Files..."), std::string::npos)
        << r.row(1, 25);
    EXPECT_EQ(outline(), "(missing)");
  }
}

TEST_F(ExorgTest, DamagedTreeIsRefused) {
  db::DatabaseBuilder b = db::demo_family();
  write(b);
  build_descendants(1);
  // The first generation header claims entries beyond the file's end.
  std::string w = dir_.read("DESCNDNT.WRK");
  // Makes sure that the bytes changed below, 44 and 45, exist.
  ASSERT_GT(w.size(), 48u);
  // Offset 8 of the fourth 12-byte record. Read low byte first, 7F 00 is 127.
  w[3 * 12 + 8] = '\x7f';
  w[3 * 12 + 9] = '\x00';
  dir_.write("DESCNDNT.WRK", w);
  const tav::test::SuiteResult r = run("F3 SNAP ENTER");
  EXPECT_NE(r.row(1, 25).find("Invalid Work File..."), std::string::npos) << r.row(1, 25);
}

TEST_F(ExorgTest, ListingShowsTheFileThenEndOfFile) {
  // The listing needs only the outline file, so no database or work file is set up.
  dir_.write("DESCHART.ORG", "SMITH,John \r\n SMITH,Ann \r\n");
  // The script ends at the wait after "End of File...": the last snapshot shows the list.
  const tav::test::SuiteResult r = run("F4");
  EXPECT_EQ(r.text_at(0, 1, 1, 11), "SMITH,John ");
  EXPECT_EQ(r.text_at(0, 2, 1, 11), " SMITH,Ann ");
  EXPECT_EQ(r.text_at(0, 25, 43, 14), "End of File...");
}

TEST_F(ExorgTest, ListingOfAMissingFile) {
  const tav::test::SuiteResult r = run("F4 SNAP ENTER");
  EXPECT_EQ(r.text_at(1, 25, 23, 33), "Unable to open: C:DESCHART.ORG...");
}

// Replaces the interactive shell with a counter, so the test neither opens a real shell nor waits
// for one. The 0 it returns reports success.
class ShellHost : public Host {
 public:
  int run_interactive_shell() override {
    ++shells;
    return 0;
  }
  int shells = 0;
};

// The program must call the host's shell exactly once and draw its main screen again afterwards.
TEST_F(ExorgTest, F8StartsTheShellAndRedraws) {
  ShellHost host;
  const tav::test::SuiteResult r = run("F8 SNAP", &host);
  EXPECT_EQ(host.shells, 1);
  EXPECT_EQ(r.text_at(1, 3, 21, 37), "* * *  ORGCHART Export Program  * * *");
}

TEST_F(ExorgTest, OtherKeysSoundTheTone) {
  const tav::test::SuiteResult r = run("F2 F5 \"x\"");
  EXPECT_EQ(r.tones, 3);
}

}  // namespace
}  // namespace tav::tavexorg::test

namespace tav::tavexorg::test {
namespace {

TEST_F(ExorgTest, WriteErrorIsShown) {
  db::DatabaseBuilder b = db::demo_family();
  write(b);
  build_descendants(1);
  FaultHost host;
  // The fault is set for the name with its drive, as the program opens it. With no count given,
  // the failure is not limited to one write.
  host.fail_writes("C:DESCHART.ORG", 61);
  const tav::test::SuiteResult r = run("F3 \"1\" \"Y\" \"Y\" SNAP ENTER", &host);
  EXPECT_NE(r.row(1, 25).find("Error writing to C:DESCHART.ORG...(ERR= 61 )"), std::string::npos)
      << r.row(1, 25);
  EXPECT_EQ(r.tones, 1);
}

}  // namespace
}  // namespace tav::tavexorg::test

namespace tav::tavexorg::test {
namespace {

TEST_F(ExorgTest, EditedOutlineNameIsWritten) {
  db::DatabaseBuilder b = db::demo_family();
  write(b);
  build_descendants(1);
  const tav::test::SuiteResult r =
      run("F1 ENTER ENTER ENTER \"B:OUT.ORG\" CTRL-END F1 SNAP F3 \"1\" \"N\" \"N\"");
  EXPECT_EQ(r.text_at(1, 9, 19, 14), "B:OUT.ORG     ");
  // The folder holds the file without its drive letter. With dates and spouse refused, the first
  // line is the name, one blank and the carriage return: 15 + 1 = 16 characters.
  EXPECT_EQ(outline("OUT.ORG").substr(0, 16), "HALVORSEN,Ezra \r");
  EXPECT_EQ(outline(), "(missing)");
}

}  // namespace
}  // namespace tav::tavexorg::test

namespace tav::tavexorg::test {
namespace {

// Goes through the menu's own keys, so it covers the transfer of control that the other tests
// bypass by starting TAVEXORG directly.
TEST_F(ExorgTest, MenuPassesControl) {
  const tav::test::SuiteResult r = tav::test::run_suite_with(
      {.program = "TAVMENU", .keys = "F3 \"D\" \"2\" SNAP", .block = block_});
  EXPECT_EQ(r.text_at(1, 3, 21, 37), "* * *  ORGCHART Export Program  * * *");
}

}  // namespace
}  // namespace tav::tavexorg::test
