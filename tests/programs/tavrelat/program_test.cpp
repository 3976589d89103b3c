// TAVRELAT run in-process with key scripts: the main screen of each kind, the work file
// opened at start and on a change of kind, refused keys, the options panel, the print
// dialog's questions and refusals, work files that cannot be used, and the reference file.
#include <cstdint>

#include "common/database/demo_family.h"
#include "tests/programs/tavrelat/fixture.h"
#include "tests/relatives/family.h"

namespace tav::tavrelat::test {
namespace {

struct ScreenCase {
  const char* name;
  int kind;
  int row;
  int col;
  const char* text;
};

TEST_F(RelatTest, MainScreenOfEachKind) {
  const ScreenCase cases[] = {
      {"ancestor title", 1, 3, 21, "* * *  Ancestor Report Program  * * *"},
      {"ancestor limit", 1, 10, 8, "MAX GEN #: 50 "},
      {"ancestor heading", 1, 11, 30, "Workfile Information "},
      {"ancestor info", 1, 12, 5,
       "BASE RECORD ID:    0   # GENERATIONS=   0   # ANCESTORS RECORDED=    0"},
      {"ancestor work file", 1, 8, 8, "WORK FILE: C:ANCESTOR.WRK"},
      {"descendant title", 2, 3, 20, "* * *  Descendant Report Program  * * *"},
      {"descendant info", 2, 12, 7,
       "BASE RECORD ID:    0  # GENERATIONS=  0    # DESCENDANTS RECORDED=   0"},
      {"descendant work file", 2, 8, 8, "WORK FILE: C:DESCNDNT.WRK"},
      {"relative title", 3, 3, 21, "* * *  Relative Report Program  * * *"},
      {"relative limits", 3, 10, 8, "MAX GL: Ancestor=50  Desc=50"},
      {"relative info", 3, 12, 4,
       "BASE RECORD ID:    0  Max Anc Lvl=  0  Max Desc Lvl=  0  #Relatives=   0"},
      {"relative work file", 3, 8, 8, "WORK FILE: C:RELATIVE.WRK"},
      {"menu", 3, 19, 11, "F4  Print REPORT from Workfile"},
      {"options", 3, 17, 53, " Age/Anniv: D  (Y/N/D)"},
      {"relations per kind", 3, 18, 53, "Relations:  Y  (Y/N)"},
      {"no relations for ancestors", 1, 18, 53, "Relations:  N  (Y/N)"},
  };
  for (const ScreenCase& c : cases) {
    SCOPED_TRACE(c.name);
    block_ = initialized_block();
    tav::test::SuiteResult r = run("SNAP", c.kind);
    EXPECT_EQ(r.text_at(1, c.row, c.col, static_cast<int>(std::string(c.text).size())), c.text);
    EXPECT_EQ(r.tones, 0);
  }
}

TEST_F(RelatTest, TheWorkFileOfTheKindIsShownAtStartAndOnAChangeOfKind) {
  db::DatabaseBuilder b = db::demo_family();
  write(b);
  run(build_keys(28), 3);
  // A second start finds the file; Alt+D finds none, Alt+R the file again.
  tav::test::SuiteResult r = run("SNAP ALT-D SNAP ALT-D ALT-R SNAP", 3);
  EXPECT_EQ(r.text_at(1, 12, 4, 72),
            "BASE RECORD ID:   28  Max Anc Lvl=  3  Max Desc Lvl=  3  #Relatives=  32");
  EXPECT_EQ(r.text_at(1, 13, 14, 21), "Name: Grace Whitcombe");
  EXPECT_EQ(r.text_at(2, 3, 20, 39), "* * *  Descendant Report Program  * * *");
  EXPECT_EQ(r.text_at(2, 12, 7, 70),
            "BASE RECORD ID:    0  # GENERATIONS=  0    # DESCENDANTS RECORDED=   0");
  EXPECT_EQ(r.text_at(3, 12, 4, 20), "BASE RECORD ID:   28");
  EXPECT_EQ(r.tones, 0) << "Alt+D on the descendant screen is ignored";
  EXPECT_EQ(r.block.file_names[fn::kCurrentWork], "C:RELATIVE.WRK");
}

TEST_F(RelatTest, OtherKeysSoundTheErrorTone) {
  tav::test::SuiteResult r = run("\"x\" F6 F10 ENTER SNAP", 3);
  EXPECT_EQ(r.tones, 4);
  EXPECT_EQ(r.text_at(1, 3, 21, 37), "* * *  Relative Report Program  * * *");
}

TEST_F(RelatTest, F9ReturnsToTheMenu) {
  tav::test::SuiteResult r = run("F9 SNAP", 3);
  EXPECT_NE(r.log.find("MAIN MENU"), std::string::npos);
}

TEST_F(RelatTest, OptionsTakeOnlyTheirOwnLetters) {
  // ID "Y"; SEX "D" is not a SEX letter; AGE "N"; REL "N"; PLACE "Y"; MARRY "Q"; COMM "A".
  tav::test::SuiteResult r = run("F5 \"YDNNYQA\" F1 SNAP", 3);
  const std::string& o = r.block.options[1];
  EXPECT_EQ(o.substr(0, 9), "YNNNYNAYY");
  EXPECT_EQ(o[13], 'N') << "REL of the relative kind";
  EXPECT_EQ(o[11], 'N') << "REL of the ancestor kind untouched";
  EXPECT_EQ(r.text_at(1, 16, 53, 22), "Print ID's: Y  Sex: N ");
}

TEST_F(RelatTest, TheRelOptionOfTheKindIsCopiedAtStartAndOnAChangeOfKind) {
  tav::test::SuiteResult r = run("SNAP ALT-A SNAP", 3);
  EXPECT_EQ(r.text_at(1, 18, 53, 14), "Relations:  Y ");
  EXPECT_EQ(r.text_at(2, 18, 53, 14), "Relations:  N ");
  EXPECT_EQ(r.block.options[1][3], 'N');
  EXPECT_EQ(r.block.options[1][13], 'Y') << "the relative kind keeps its letter";
}

TEST_F(RelatTest, TheMarginIsKeptPerKind) {
  tav::test::SuiteResult r = run("F2 TAB TAB TAB TAB \"12\" F1 SNAP ALT-A SNAP", 3);
  EXPECT_EQ(r.block.options[1][13 + 3], 12);
  EXPECT_EQ(r.block.options[1][13 + 1], 8) << "the ancestor kind keeps its own";
  EXPECT_EQ(r.text_at(1, 8, 45, 10), "MARGIN: 12");
  EXPECT_EQ(r.text_at(2, 8, 45, 10), "MARGIN:  8");
}

TEST_F(RelatTest, EscapeLeavesTheOptions) {
  const std::string before = run("SNAP", 3).block.options[1];
  tav::test::SuiteResult r = run("F5 \"YYY\" ESC SNAP", 3);
  EXPECT_EQ(r.block.options[1], before);
}

struct DialogCase {
  const char* name;
  int kind;
  int base;
  const char* keys;      // after F4
  int snapshot;          // which snapshot shows `question`
  const char* question;  // line 25, trimmed
};

TEST_F(RelatTest, TheDialogAsksWhatTheReportNeeds) {
  db::DatabaseBuilder b = db::demo_family();
  write(b);
  const DialogCase cases[] = {
      {"descendant: group by", 2, 1, "SNAP", 1, "Group By 1)GENERATIONS or 2)FAMILIES"},
      {"ancestor: no group by", 1, 39, "SNAP", 1, "Select:  1) Fixed Format   2) Free Format"},
      {"name format", 1, 39, "\"1\" SNAP", 1,
       "NAME Format: 1) Last, First  2) LAST, First  3) First Last  4) First LAST"},
      {"blank lines only without descendants", 1, 39, "\"1\" \"1\" SNAP", 1,
       "Place Blank Line between Report Entries? (Y/N)"},
      {"reference file", 2, 1, "\"1\" \"1\" \"1\" SNAP", 1,
       "Create REFERENCE File for Index?  (Y/N)"},
      {"rules for the relative kind", 3, 28, "\"1\" \"1\" \"1\" \"N\" SNAP", 1,
       "Select Relationship Rules:  1) COMMON   2)CIVIL Law"},
      {"no rules for descendants", 2, 1, "\"1\" \"1\" \"1\" \"N\" SNAP", 1,
       "Start at Beginning of Report? (Y/N)"},
      {"first page", 2, 1, "\"1\" \"1\" \"1\" \"N\" \"N\" SNAP", 1,
       "Enter First Page to Print=   1"},
  };
  for (const DialogCase& c : cases) {
    SCOPED_TRACE(c.name);
    block_ = initialized_block();
    block_.printer_setup[0][pp::kWidth] = static_cast<char>(132);
    run(build_keys(c.base), c.kind);
    tav::test::SuiteResult r = run(std::string("F4 ") + c.keys, c.kind);
    std::string line = r.row(c.snapshot, 25);
    while (!line.empty() && line.back() == ' ') line.pop_back();
    EXPECT_NE(line.find(c.question), std::string::npos) << line;
    EXPECT_EQ(r.tones, 0);
  }
}

TEST_F(RelatTest, EscapeAtAQuestionPrintsNothing) {
  db::DatabaseBuilder b = db::demo_family();
  write(b);
  run(build_keys(1), 2);
  tav::test::SuiteResult r = run("F4 \"1\" \"1\" ESC SNAP", 2);
  EXPECT_FALSE(dir_.exists("REPORT.FIL"));
  EXPECT_EQ(r.text_at(1, 3, 20, 39), "* * *  Descendant Report Program  * * *");
}

TEST_F(RelatTest, WidthsBeyondTheFormAreAskedAndBeyond255Refused) {
  db::DatabaseBuilder b = db::demo_family();
  write(b);
  block_.printer_setup[0][pp::kWidth] = static_cast<char>(80);
  run(build_keys(28), 3);
  // REL Y, AGE D: 22 + 10 + 2 + 8 + 60 + 4 = 106 columns on an 80-column form; "N" abandons.
  tav::test::SuiteResult r = run("F4 \"1\" \"1\" \"1\" \"N\" \"1\" \"Y\" SNAP \"N\" SNAP", 3);
  EXPECT_NE(r.row(1, 25).find("Current FORM WIDTH is  80; 106 is required...continue? (Y/N)"),
            std::string::npos)
      << r.row(1, 25);
  EXPECT_FALSE(dir_.exists("REPORT.FIL"));
  // A margin of 200 makes the line 298 columns.
  block_.options[1][13 + 3] = static_cast<char>(200);
  r = run("F4 \"1\" \"1\" \"1\" \"N\" \"1\" \"Y\" SNAP SPACE SNAP", 3);
  EXPECT_NE(r.row(1, 25).find("Required Print Line of 298 Exceeds 255..."), std::string::npos)
      << r.row(1, 25);
  EXPECT_FALSE(dir_.exists("REPORT.FIL"));
}

TEST_F(RelatTest, WorkFilesThatCannotBeUsedAreNamedWhenPrinting) {
  db::DatabaseBuilder b = db::demo_family();
  write(b);
  tav::test::SuiteResult r = run("F4 SNAP", 2);
  EXPECT_NE(r.row(1, 25).find("Unable to open file C:DESCNDNT.WRK..."), std::string::npos)
      << r.row(1, 25);
  run(build_keys(1), 2);
  // A work file built for another database: its stamp (offsets 2-7) differs.
  std::string work = dir_.read("DESCNDNT.WRK");
  work[2] = static_cast<char>(work[2] ^ 0x55);
  dir_.write("DESCNDNT.WRK", work);
  r = run("SNAP F4 SNAP", 2);
  EXPECT_EQ(r.text_at(1, 12, 7, 20), "BASE RECORD ID:    0") << "silent at start";
  EXPECT_NE(r.row(2, 25).find("Unmatched NAME & Work Files..."), std::string::npos) << r.row(2, 25);
  // A file that is no work file at all.
  dir_.write("DESCNDNT.WRK", std::string(36, 'x'));
  r = run("SNAP", 2);
  EXPECT_NE(r.row(1, 25).find("Invalid Work File..."), std::string::npos) << r.row(1, 25);
}

TEST_F(RelatTest, ATreeDeeperThanItsCountRecordSaysEndsTheReport) {
  db::DatabaseBuilder b = db::demo_family();
  write(b);
  block_.printer_setup[0][pp::kWidth] = static_cast<char>(132);
  run(build_keys(1), 2);
  // DMAXLV (count record, offset 6) says 1; the tree holds four generations below Ezra.
  std::string work = dir_.read("DESCNDNT.WRK");
  work[12 + 6] = 1;
  work[12 + 7] = 0;
  dir_.write("DESCNDNT.WRK", work);
  // The report stops before the tree ("Invalid Work File..." waits for the key).
  tav::test::SuiteResult r = run("F4 \"1\" \"1\" \"1\" \"N\" \"Y\" \"3\" ENTER SPACE SNAP", 2);
  EXPECT_NE(report().find("Descendant Report for:"), std::string::npos);
  EXPECT_EQ(report().find("Halvorsen, Ezra"), std::string::npos);
  EXPECT_EQ(r.tones, 0);
  EXPECT_EQ(r.text_at(0, 3, 20, 39), "* * *  Descendant Report Program  * * *");
}

TEST_F(RelatTest, PedigreeCollapsePrintsTheSecondEntryAsAReference) {
  // Cousins marry: Eve's great-grandparents are reached through both of her parents.
  db::DatabaseBuilder b;
  const int g1 = b.person("Old", "Gus", 'M');
  const int g2 = b.person("Old", "Gert", 'F');
  const int a = b.person("Old", "Abe", 'M').parents(g1, g2);
  const int aw = b.person("Wren", "Ada", 'F');
  const int bh = b.person("Moss", "Bo", 'M');
  const int bb = b.person("Old", "Bea", 'F').parents(g1, g2);
  const int c = b.person("Old", "Cal", 'M').parents(a, aw);
  const int d = b.person("Moss", "Dee", 'F').parents(bh, bb);
  b.person("Old", "Eve", 'F').parents(c, d);
  b.finish();
  write(b);
  block_.printer_setup[0][pp::kWidth] = static_cast<char>(132);
  set_options("NNNNNNNNN", 1);
  run(build_keys(9) + "F4 \"1\" \"1\" \"N\" \"N\" \"Y\" \"3\" ENTER", 1);
  const std::string text = report();
  // Lines 6 ... : Eve, Cal, Dee, Abe, Ada, Bo, Bea, Gus (13), Gert (14), then Gus and Gert again.
  // The name field is 34 columns; the reference starts in the blank after it.
  auto reference = [](const std::string& lnum, const std::string& name, int line) {
    return lnum + "    " + name + std::string(34 - name.size(), ' ') +
           "(see prior reference on page 1 line " + std::to_string(line) + ")";
  };
  EXPECT_NE(text.find(reference("  14", "Old, Gus", 13)), std::string::npos) << text;
  EXPECT_NE(text.find(reference("  15", "Old, Gert", 14)), std::string::npos);
}

// The free format joins the ID block and the prior reference to the name without a blank.
TEST_F(RelatTest, FreeFormatJoinsIdsAndPriorReferencesToTheName) {
  db::DatabaseBuilder b;
  const int g1 = b.person("Old", "Gus", 'M');
  const int g2 = b.person("Old", "Gert", 'F');
  const int a = b.person("Old", "Abe", 'M').parents(g1, g2);
  const int bb = b.person("Old", "Bea", 'F').parents(g1, g2);
  b.person("Old", "Eve", 'F').parents(a, bb).mother_link(2);
  b.finish();
  write(b);
  block_.printer_setup[0][pp::kWidth] = static_cast<char>(132);
  set_options("YNNNNNNNN", 1);
  run(build_keys(5) + "F4 \"2\" \"1\" \"N\" \"N\" \"Y\" \"3\" ENTER", 1);
  const std::string text = report();
  EXPECT_NE(text.find("Old, Eve(RID=5,FID=3,MID=4?)"), std::string::npos) << text;
  EXPECT_NE(text.find("Old, Gus(see prior reference on page 1 line 9)"), std::string::npos) << text;
}

// Fifty generations below the base put the name column at 166 in generation order; with a
// form of 255 columns every line is built whole, in both formats.
TEST_F(RelatTest, LinesAreAsWideAsTheForm) {
  db::DatabaseBuilder b;
  int parent = 0;
  for (int g = 0; g <= 50; ++g) {
    auto p = b.person("Deep", "Gen" + std::to_string(g), 'M').born(1800 + g);
    if (parent != 0) p.parents(parent, 0);
    parent = p;
  }
  b.finish();
  write(b);
  block_.printer_setup[0][pp::kWidth] = static_cast<char>(255);
  set_options("NNNYNNNNN", 2);
  run(build_keys(1), 2);
  for (const std::string format : {"1", "2"}) {
    SCOPED_TRACE(format);
    run("F4 \"1\" \"" + format + "\" \"1\" \"N\" \"Y\" \"3\" ENTER", 2);
    const std::string text = report();
    EXPECT_NE(text.find("Deep, Gen50"), std::string::npos);
    EXPECT_NE(text.find("1850"), std::string::npos);
  }
}

// The fixed format of an ancestor report with no options, margin 8: RGL, LNUM and the two
// blanks after the (empty) indentation room take 12 columns, the entry 60, so 80 in all.
TEST_F(RelatTest, RequiredWidthCountsTheBlanksAfterTheIndentation) {
  db::DatabaseBuilder b;
  const int father = b.person("Lang", "Otto", 'M').born(1890).died(1960);
  b.person("Lang", "Ida", 'F').born(1920, 315).died(1995, 1231).parents(father, 0);
  b.finish();
  write(b);
  set_options("NNNNNNNNN", 1);
  block_.options[1][13 + 1] = 8;
  run(build_keys(2), 1);
  const std::string dialog = "F4 \"1\" \"1\" \"N\" \"N\" \"Y\" SNAP ";
  block_.printer_setup[0][pp::kWidth] = static_cast<char>(79);
  tav::test::SuiteResult r = run(dialog + "\"Y\" \"3\" ENTER", 1);
  EXPECT_NE(r.row(1, 25).find("Current FORM WIDTH is  79;  80 is required...continue? (Y/N)"),
            std::string::npos)
      << r.row(1, 25);
  block_.printer_setup[0][pp::kWidth] = static_cast<char>(80);
  r = run(dialog + "\"3\" ENTER", 1);
  EXPECT_EQ(r.row(1, 25).find("Current FORM WIDTH"), std::string::npos);
  EXPECT_NE(report().find("31 Dec 1995 \r"), std::string::npos) << report();
}

// Gil is the base's grandfather and a half-brother of the base's father; his first entry in
// the file is the uncle's, yet he is named by the closer relationship.
TEST_F(RelatTest, APersonReachedTwiceIsNamedByTheClosestRelationship) {
  db::DatabaseBuilder b = rel::test::collapse_family();
  write(b);
  block_.printer_setup[0][pp::kWidth] = static_cast<char>(132);
  set_options("NNNYNNNNN", 3);
  run(build_keys(rel::test::kCollapseBase) + "F4 \"1\" \"1\" \"1\" \"N\" \"1\" \"Y\" \"3\" ENTER",
      3);
  const std::string text = report();
  const size_t gil = text.find("Pratt, Gil");
  ASSERT_NE(gil, std::string::npos) << text;
  const size_t start = text.rfind('\n', gil) + 1;
  const std::string line = text.substr(start, gil - start);
  EXPECT_NE(line.find("gFather"), std::string::npos) << text;
  EXPECT_EQ(text.find("Uncle"), std::string::npos) << text;
}

int16_t word(const std::string& bytes, size_t at) {
  return static_cast<int16_t>(static_cast<uint8_t>(bytes[at]) |
                              (static_cast<uint8_t>(bytes[at + 1]) << 8));
}

TEST_F(RelatTest, TheReferenceFileRecordsPageAndLineOfEveryPrinting) {
  db::DatabaseBuilder b = db::demo_family();
  write(b);
  block_.printer_setup[0][pp::kWidth] = static_cast<char>(132);
  run(build_keys(39), 1);
  // Ancestor report of Dorothy: nine persons, each printed once.
  run("F4 \"1\" \"1\" \"N\" \"Y\" \"Y\" \"3\" ENTER", 1);
  const std::string ref = dir_.read("REPINDEX.REF");
  ASSERT_EQ(ref.size(), 20u + 9 * 10);
  EXPECT_EQ(word(ref, 13), 9) << "entry count";
  EXPECT_EQ(word(ref, 17), 1) << "last page";
  // First entry: Dorothy, kind 0, subject the base, page 1, line 6 (after the heading).
  EXPECT_EQ(word(ref, 20), 39);
  EXPECT_EQ(word(ref, 22), 0);
  EXPECT_EQ(word(ref, 24), 39);
  EXPECT_EQ(word(ref, 26), 1);
  EXPECT_EQ(word(ref, 28), 6);
  // The last: Margaret (ID 2), lineage 17, on line 14.
  EXPECT_EQ(word(ref, 20 + 80), 2);
  EXPECT_EQ(word(ref, 20 + 88), 14);
}

TEST_F(RelatTest, AnAdoptedChildIsLeftOutWhenAdoptiveLinksAreExcluded) {
  db::DatabaseBuilder b = db::demo_family();
  write(b);
  block_.printer_setup[0][pp::kWidth] = static_cast<char>(132);
  set_options("NNNNNNNNN", 2);
  run(build_keys(5, "N") + "F4 \"1\" \"1\" \"1\" \"N\" \"Y\" \"3\" ENTER", 2);
  EXPECT_EQ(report().find("Fenwick, Mary"), std::string::npos);
  run(build_keys(5, "Y") + "F4 \"1\" \"1\" \"1\" \"N\" \"Y\" \"3\" ENTER", 2);
  EXPECT_NE(report().find("Fenwick, Mary"), std::string::npos);
}

TEST_F(RelatTest, OnTheScreenTheReportEndsAfterAKey) {
  db::DatabaseBuilder b = db::demo_family();
  write(b);
  run(build_keys(39), 1);
  tav::test::SuiteResult r = run("F4 \"1\" \"1\" \"N\" \"N\" \"Y\" \"1\" SPACE SNAP", 1);
  EXPECT_EQ(r.tones, 0);
  EXPECT_EQ(r.text_at(0, 3, 21, 37), "* * *  Ancestor Report Program  * * *");
  EXPECT_FALSE(dir_.exists("REPORT.FIL"));
}

TEST_F(RelatTest, EscapeWhilePrintingEndsTheReport) {
  db::DatabaseBuilder b = db::demo_family();
  write(b);
  block_.printer_setup[0][pp::kWidth] = static_cast<char>(132);
  run(build_keys(1), 2);
  // A key typed ahead pauses the report at the first line; Escape at the pause stops it.
  run("F4 \"1\" \"1\" \"1\" \"N\" \"Y\" \"3\" ENTER @SPACE ESC", 2);
  EXPECT_TRUE(dir_.exists("REPORT.FIL"));
  EXPECT_EQ(report().find("Halvorsen, Samuel"), std::string::npos) << "the first descendant";
}

TEST_F(RelatTest, TheLimitsAreEditedWithTheFileNames) {
  db::DatabaseBuilder b = db::demo_family();
  write(b);
  // Descendants of Ezra down to his grandchildren only.
  tav::test::SuiteResult r =
      run("F1 TAB TAB TAB TAB \" 2\" F1 SNAP " + build_keys(1) + "F5 ESC SNAP", 2);
  EXPECT_EQ(r.text_at(1, 10, 8, 13), "MAX GEN #:  2");
  EXPECT_EQ(r.text_at(2, 12, 7, 36), "BASE RECORD ID:    1  # GENERATIONS=");
  EXPECT_EQ(r.text_at(2, 12, 43, 3), "  2");
}

}  // namespace
}  // namespace tav::tavrelat::test
