// TAVGEDCM's screens on the roads beside the plain ones: selected and indexed exports, a
// full disk, the import's refusals, and a PAF 2.0 import.
#include "common/database/new_database.h"
#include "common/platform/fault_host.h"
#include "common/report/name_index_writer.h"
#include "common/report/selection_set.h"
#include "tests/programs/tavgedcm/gedcom_fixture.h"
#include "tests/support/suite_run.h"

namespace tav::tavgedcm::test {
namespace {

void build_fixture_database() {
  db::DatabaseBuilder b;
  build_family(b);
  ASSERT_TRUE(b.write(host(), db::DbFileNames{}).ok());
}

tav::test::SuiteResult run_keys(const std::string& keys, Host* h = nullptr) {
  return tav::test::run_suite_with(
      {.program = "TAVGEDCM", .keys = keys, .block = initialized_block(), .host = h});
}

// The individual record lines "0 @I..@ INDI" followed by their REFN line's ID, in order.
std::vector<int> exported_ids(const std::string& text) {
  std::vector<int> ids;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) {
    if (l.rfind("1 REFN ", 0) == 0) ids.push_back(std::atoi(l.c_str() + 7));
  }
  return ids;
}

TEST(ProgramExport, SelectedRecordsInIndexOrder) {
  tav::test::TempDir dir;
  build_fixture_database();
  const db::Stamp stamp = db::kDefaultStamp;
  {
    ScriptConsole console("");
    SharedState block = initialized_block();
    Context ctx{block, console, host()};
    IdTable table(12, 0);
    for (int id : {1, 2, 4, 10}) table[static_cast<size_t>(id)] = static_cast<int16_t>(id);
    ASSERT_TRUE(save_selection_set(ctx, stamp, 11, table));
  }
  const std::vector<int16_t> order = {10, 4, 1, 2, 3, 5, 6, 7, 8, 9, 11};
  ASSERT_TRUE(
      write_name_index(host(), initialized_block(), "C:TAVREN  .NDX", stamp, DateTime{}, order)
          .ok());
  // SELECTed, INDEXed, header as offered, drive C, the parents-only message, the end.
  // No parents-only family among these persons: no message before the end.
  const auto r = run_keys("F4 \"2\" \"1\" F1 \"C\" ENTER");
  EXPECT_EQ(r.tones, 0);
  EXPECT_EQ(exported_ids(dir.read("TRANSFER.GED")), (std::vector<int>{10, 4, 1, 2}));
}

TEST(ProgramExport, PersonsMissingFromAnIncompleteIndexFollowInIdOrder) {
  tav::test::TempDir dir;
  build_fixture_database();
  const std::vector<int16_t> order = {10, 4, 1};
  ASSERT_TRUE(write_name_index(host(), initialized_block(), "C:TAVREN  .NDX", db::kDefaultStamp,
                               DateTime{}, order)
                  .ok());
  // ALL, INDEXed, "Y" to the incomplete index, header as offered, drive C, the message.
  const auto r = run_keys("F4 \"1\" \"1\" \"Y\" F1 \"C\" ENTER");
  EXPECT_EQ(r.tones, 1);  // the incomplete index's question
  EXPECT_EQ(exported_ids(dir.read("TRANSFER.GED")),
            (std::vector<int>{10, 4, 1, 2, 3, 5, 6, 7, 8, 9, 11}));
}

TEST(ProgramExport, TheCountersStayUntilTheFinishIsAnswered) {
  tav::test::TempDir dir;
  build_fixture_database();
  // ALL, ID order, the header as offered, drive C, the parents-only message; the script ends
  // while "Export Finished at" waits for its key (the last snapshot).
  const auto r = run_keys("F4 \"1\" \"2\" F1 \"C\" ENTER");
  EXPECT_NE(r.row(0, 25).find("Export Finished at 09:30:00..."), std::string::npos) << r.row(0, 25);
  struct Row {
    const char* name;
    int row;
    const char* shown;
  };
  const Row rows[] = {
      {"names", 14, "   11"}, {"places", 15, "    3"},           {"families", 16, "    4"},
      {"notes", 22, "    5"}, {"types never sent", 17, "     "},
  };
  for (const Row& w : rows) {
    SCOPED_TRACE(w.name);
    EXPECT_EQ(r.text_at(0, w.row, 43, 5), w.shown);
  }
}

// With more records than the counters' batch the counts still stand in full when the export
// stops at Escape and when it ends.
TEST(ProgramExport, TheCountersShowEveryRecordAtAStopAndAtTheEnd) {
  constexpr int kPersons = 150;
  struct Case {
    const char* name;
    int typed_ahead;  // keys before Escape: one is seen before each record
    const char* names;
  };
  const Case cases[] = {
      // 150 persons in the workfile build, then 100 individual records.
      {"Escape among the persons", kPersons + 100, "  100"},
      {"to the end", 0, "  150"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tav::test::TempDir dir;
    db::DatabaseBuilder b;
    for (int k = 0; k < kPersons; ++k)
      b.person("Smith", "John", 'M').born(1850).birth_place("Boston");
    ASSERT_TRUE(b.write(host(), db::DbFileNames{}).ok());
    std::string keys = "F4 \"1\" \"2\" F1 \"C\"";
    for (int k = 0; k < c.typed_ahead; ++k) keys += " @\"x\"";
    if (c.typed_ahead > 0) keys += " @ESC";
    const auto r = run_keys(keys);
    EXPECT_NE(r.row(0, 25).find("Export Finished at"), std::string::npos) << r.row(0, 25);
    EXPECT_EQ(r.text_at(0, 14, 43, 5), c.names);
    EXPECT_EQ(r.text_at(0, 15, 43, 5), c.names);  // one birth place each
  }
}

TEST(ProgramExport, QuestionsOnLine25) {
  struct Case {
    const char* name;
    int form_width;  // 0: as the block has it (132)
    const char* keys;
    const char* line25;  // shown when the script ends
    int tones;
  };
  const Case cases[] = {
      {"a drive outside A-Z sounds the tone and is asked again", 0, "F4 \"1\" \"2\" F1 \"1\"",
       "Enter Drive ID (A,B,C,...) for POINTER Workfile", 1},
      {"ALL goes on to the order question", 0, "F4 \"1\"", "Enter:  1)INDEXed   2)ID # Sequence",
       0},
      {"a narrow form asks before the listing", 60, "F6 \"3\" ENTER \"x\"",
       "Forms width is 60 but line width is 79...continue? (Y/N)", 1},
      {"N declines the narrow form", 60, "F6 \"3\" ENTER \"N\"",
       "PRESS Function Key to Select Option", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tav::test::TempDir dir;
    build_fixture_database();
    (void)run_keys("F4 \"1\" \"2\" F1 \"C\" ENTER");
    SharedState block = initialized_block();
    if (c.form_width != 0) block.printer_setup[0][2] = static_cast<char>(c.form_width);
    const auto r =
        tav::test::run_suite_with({.program = "TAVGEDCM", .keys = c.keys, .block = block});
    const std::string where =
        std::string(c.line25).rfind("PRESS", 0) == 0 ? r.row(0, 13) : r.row(0, 25);
    EXPECT_NE(where.find(c.line25), std::string::npos) << where;
    EXPECT_EQ(r.tones, c.tones);
  }
}

TEST(ProgramExport, TheWorkfileDrive) {
  struct Case {
    const char* name;
    const char* keys;
    bool workfile_fails, workfile_write_fails;
    const char* line25;  // when the script ends
    bool transfer_written;
  };
  const Case cases[] = {
      {"an unopenable workfile: any key asks for the drive again",
       "F4 \"1\" \"2\" F1 \"C\" SNAP \"x\"", true, false,
       "Enter Drive ID (A,B,C,...) for POINTER Workfile", false},
      {"an unopenable workfile: Escape ends the export", "F4 \"1\" \"2\" F1 \"C\" SNAP ESC", true,
       false, "", false},
      {"a full disk for the workfile ends the export before the header", "F4 \"1\" \"2\" F1 \"C\"",
       false, true, "Error Creating POINTER Workfile, DISK FULL", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tav::test::TempDir dir;
    build_fixture_database();
    FaultHost fault;
    if (c.workfile_fails) fault.fail_open("C:TV$PTR$", 53);
    if (c.workfile_write_fails) fault.fail_writes("C:TV$PTR$", kErrDiskFull);
    const auto r = run_keys(c.keys, &fault);
    EXPECT_NE(r.row(0, 25).find(c.line25), std::string::npos) << r.row(0, 25);
    if (c.workfile_fails) {
      EXPECT_NE(r.row(1, 25).find("Unable to OPEN C:TV$PTR$..."), std::string::npos)
          << r.row(1, 25);
    }
    EXPECT_EQ(dir.read("TRANSFER.GED").empty(), !c.transfer_written);
  }
}

// Escape typed ahead is seen between records: in the workfile build nothing is written; among
// the persons the families are skipped; among the families the rest are. The file ends as
// usual but after the build.
TEST(ProgramExport, EscapeBetweenRecords) {
  std::string eleven_keys;
  for (int k = 0; k < 11; ++k) eleven_keys += " @\"x\"";
  struct Case {
    const char* name;
    std::string keys;
    int persons, families;  // records in the file; -1: the file is empty
    const char* line25;     // when the script ends
  };
  const Case cases[] = {
      {"during the workfile build", "F4 \"1\" \"2\" F1 \"C\" @ESC", -1, 0, "PRESS Function Key"},
      {"before the first person", "F4 \"1\" \"2\" F1 \"C\" ENTER @ESC", 0, 0,
       "Export Finished at 09:30:00..."},
      {"after the first family",
       "F4 \"1\" \"2\" F1 \"C\" ENTER" + eleven_keys + " @\"x\" SNAP @ESC", 11, 1,
       "Export Finished at 09:30:00..."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tav::test::TempDir dir;
    build_fixture_database();
    const auto r = run_keys(c.keys);
    const std::string text = dir.read("TRANSFER.GED");
    const std::string shown =
        std::string(c.line25).rfind("PRESS", 0) == 0 ? r.row(0, 13) : r.row(0, 25);
    EXPECT_NE(shown.find(c.line25), std::string::npos) << shown;
    if (c.persons < 0) {
      EXPECT_EQ(text, "");
      continue;
    }
    EXPECT_EQ(exported_ids(text).size(), static_cast<size_t>(c.persons));
    size_t families = 0;
    for (size_t at = text.find("0 @F"); at != std::string::npos; at = text.find("0 @F", at + 1)) {
      ++families;
    }
    EXPECT_EQ(families, static_cast<size_t>(c.families));
    EXPECT_TRUE(text.ends_with("0 TRLR\r\n"));
    if (c.families > 0) {
      EXPECT_NE(r.row(1, 25).find("Processing Marriage Record # 1  of 4"), std::string::npos)
          << r.row(1, 25);
    }
  }
}

TEST(ProgramExport, AFullDiskIsReported) {
  tav::test::TempDir dir;
  build_fixture_database();
  FaultHost fault;
  fault.fail_writes("C:TRANSFER.GED", kErrDiskFull);
  // The script ends at the next key the program waits for: the error message.
  const auto r = run_keys("F4 \"1\" \"2\" F1 \"C\" ENTER", &fault);
  EXPECT_NE(r.row(0, 25).find("Error Creating GEDCOM File, DISK FULL"), std::string::npos)
      << r.row(0, 25);
}

TEST(ProgramImport, RefusalsBeforeAnythingIsWritten) {
  struct Case {
    const char* name;
    const char* file;  // nullptr: no transfer file
    const char* keys;
    const char* message;
  };
  const Case cases[] = {
      // Each script ends at the message or question (the last snapshot shows it).
      {"no file", nullptr, "F5", "Unable to Open C:TRANSFER.GED..."},
      {"empty file", "", "F5", "Transfer File is Empty..."},
      {"no header", "0 @I1@ INDI\r\n0 TRLR\r\n", "F5 ENTER ENTER \"2\" \"N\" \"N\"",
       "No Header Record Present...Continue (Y/N)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tav::test::TempDir dir;
    ASSERT_TRUE(db::create_database(host(), {}, db::kDefaultStamp).ok());
    if (c.file != nullptr) dir.write("TRANSFER.GED", c.file);
    const auto r = run_keys(c.keys);
    EXPECT_NE(r.row(0, 25).find(c.message), std::string::npos) << r.row(0, 25);
    EXPECT_EQ(dir.read("TAVREN.NAM").size(), 100u);  // nothing was added
  }
}

TEST(ProgramImport, PafTwoPointZeroFile) {
  tav::test::TempDir dir;
  build_fixture_database();
  (void)run_keys("F4 \"1\" \"2\" F1 \"C\" ENTER ENTER");
  std::string text = dir.read("TRANSFER.GED");
  // The same database written in the PAF 2.0 dialect: DEST set in the header panel.
  const auto w =
      run_keys("F4 \"1\" \"2\" TAB TAB TAB TAB TAB TAB \"PAF 2.0\" F1 \"C\" ENTER ENTER");
  const std::string paf20 = dir.read("TRANSFER.GED");
  ASSERT_NE(paf20.find("0 EOF \r\n"), std::string::npos) << w.log;
  for (const char* f : {"TAVREN.NAM", "TAVREN.ADR", "TAVREN.OTH"}) std::remove(dir.file(f).c_str());
  ASSERT_TRUE(db::create_database(host(), {}, db::kDefaultStamp).ok());
  (void)run_keys("F5 ENTER ENTER \"1\" \"N\" \"N\" \"Y\" ENTER");
  // Read back and written again in PAF 2.1, it is the file of the first export but for what
  // PAF 2.0 cannot carry (a confirmed date) and the wife's sex taken from her role.
  (void)run_keys("F4 \"1\" \"2\" F1 \"C\" ENTER ENTER");
  const std::string again = dir.read("TRANSFER.GED");
  EXPECT_EQ(exported_ids(again), exported_ids(text));
  EXPECT_NE(again.find("1 NAME Alexandrina Victoria Maud Lucy/Greenwood-Whitfield/"),
            std::string::npos);
}

}  // namespace
}  // namespace tav::tavgedcm::test
