// TAV4PRNT through its keys over the demo family: the index of a reference file written as
// the report programs write it, to a file (golden), with and without page numbers, and the
// refusals of a missing, foreign or damaged reference file.
#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "common/database/builder.h"
#include "common/database/database.h"
#include "common/database/demo_family.h"
#include "common/frame/state_block.h"
#include "common/platform/concat.h"
#include "common/platform/host.h"
#include "common/platform/script_console.h"
#include "common/report/reference_file.h"
#include "tests/support/report_checks.h"
#include "tests/support/suite_run.h"
#include "tests/support/temp_dir.h"
#include "tests/support/watching_console.h"

namespace tav::tav4prnt {
Transfer run(Context& ctx);
namespace {

class IndexTest : public ::testing::Test {
 protected:
  IndexTest() : block_(initialized_block(false)) {
    EXPECT_TRUE(host_.set_clock(DateTime{2026, 12, 20, 3, 4, 5}));  // the file's date
    db::DatabaseBuilder b = db::demo_family();
    EXPECT_TRUE(b.write(host_, db::DbFileNames::from_block(block_)).ok());
  }

  // A reference file with `uses` {person, kind, subject, page, line}, as a report writes it.
  void write_reference(std::initializer_list<std::array<int, 5>> uses, bool page_numbers = true) {
    ScriptConsole console("");
    Context ctx{block_, console, host_};
    db::Database db(ctx, db::LayerForm::kSecond);
    ASSERT_TRUE(db.open_name_file());
    ReferenceFile ref;
    ASSERT_TRUE(open_reference_file(ctx, db.stamp(), db.person_count(), page_numbers, &ref));
    int last_page = 1;
    for (const auto& u : uses) {
      add_reference(ref, u[0], u[1], u[2], u[3], u[4]);
      last_page = u[3];
    }
    ASSERT_TRUE(close_reference_file(ref, last_page, 10));
  }

  test::SuiteResult run(const std::string& keys) {
    test::SuiteResult r =
        test::run_suite_with({.program = "TAV4PRNT", .keys = keys, .block = block_});
    block_ = r.block;
    return r;
  }
  std::string report() const {
    return dir_.exists("REPORT.FIL") ? dir_.read("REPORT.FIL") : std::string("(missing)");
  }

  test::TempDir dir_;
  Host host_;
  SharedState block_;
};

// The report with its line ends' carriage returns left out and other control bytes (the
// printer's start sequences) shown as <n>.
std::string visible(const std::string& raw) {
  std::string out;
  for (char ch : raw) {
    const auto c = static_cast<unsigned char>(ch);
    if (c == '\r') continue;
    if (c < 32 && c != '\n') {
      out += concat("<", std::to_string(c), ">");
    } else {
      out += ch;
    }
  }
  return out;
}

// F4, name format `format`, to the report file.
std::string print_keys(const std::string& format) {
  return "F4 \"" + format + "\" \"3\" ENTER SPACE SNAP ";
}

TEST_F(IndexTest, AlphabeticalIndexWithPagesAndLines) {
  // Henry Ezra Halvorsen (13) in his own group and as a child; his wives and children, and
  // Samuel (5) so often that his references take a second line on an 80-column form.
  write_reference({{13, 0, 13, 1, 7},
                   {8, 1, 13, 1, 9},
                   {19, 4, 13, 1, 20},
                   {5, 3, 13, 1, 30},
                   {5, 3, 13, 1, 30},  // the same place twice is listed once
                   {13, 3, 8, 2, 31},
                   {5, 0, 5, 3, 7},
                   {5, 3, 1, 4, 29},
                   {5, 3, 1, 5, 29},
                   {5, 3, 1, 6, 29},
                   {5, 3, 1, 7, 29},
                   {5, 3, 1, 8, 29},
                   {5, 3, 1, 9, 29},
                   {5, 3, 1, 10, 29},
                   {5, 3, 1, 11, 29},
                   {5, 3, 1, 12, 29}});
  block_.printer_setup[0][2] = static_cast<char>(80);  // fwidth 80
  const test::SuiteResult r = run("SNAP " + print_keys("1"));
  EXPECT_EQ(r.tones, 0);
  EXPECT_EQ(r.text_at(1, 3, 23, 34), "* * *  Report INDEX Program  * * *");
  EXPECT_EQ(r.text_at(1, 12, 16, 11), "20 Dec 2026");
  EXPECT_EQ(r.text_at(1, 12, 42, 5), "   16");
  EXPECT_EQ(r.text_at(2, 3, 23, 34), "* * *  Report INDEX Program  * * *") << "drawn again";
  test::expect_golden_file("tav4prnt", "index_pages.txt", visible(report()));
}

TEST_F(IndexTest, FamilyGroupNumbersAndNameFormat) {
  write_reference({{13, 0, 13, 0, 0}, {19, 4, 13, 0, 0}, {13, 3, 8, 0, 0}, {3, 0, 3, 0, 0}}, false);
  run(print_keys("4"));
  const std::string index = report();
  EXPECT_NE(index.find("Henry Ezra HALVORSEN                        13  #13  #8"),
            std::string::npos)
      << index;
  EXPECT_LT(index.find("Emily CARVER"), index.find("Henry Ezra HALVORSEN"));
  EXPECT_LT(index.find("Henry Ezra HALVORSEN"), index.find("Thomas WHITCOMBE"));
}

TEST_F(IndexTest, RefusesAMissingForeignOrDamagedFile) {
  struct Case {
    const char* name;
    std::function<void(test::TempDir&)> prepare;
    int column;
    const char* message;
  } cases[] = {
      {"missing", [](test::TempDir&) {}, 23, "Unable to Open File C:REPINDEX.REF..."},
      {"foreign",
       [](test::TempDir& d) {
         std::string f = d.read("REPINDEX.REF");
         f[4] = static_cast<char>(f[4] + 1);
         d.write("REPINDEX.REF", f);
       },
       22, "Unmatched NAME & REFERENCE Files..."},
      {"damaged",
       [](test::TempDir& d) {
         std::string f = d.read("REPINDEX.REF");
         f[20] = static_cast<char>(0xFD);  // entry 1 links back to record 3 itself
         f[21] = static_cast<char>(0xFF);
         d.write("REPINDEX.REF", f);
       },
       16, "REFERENCE File is damaged or was not finished...no INDEX"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    (void)host_.remove("REPINDEX.REF");
    if (std::string(c.name) != "missing") write_reference({{13, 0, 13, 1, 7}, {13, 3, 8, 2, 9}});
    c.prepare(dir_);
    const test::SuiteResult r = run("F4 SNAP SPACE SNAP");
    EXPECT_EQ(r.text_at(1, 25, c.column, static_cast<int>(std::string(c.message).size())),
              c.message);
    EXPECT_EQ(r.text_at(2, 12, 16, 11), "           ") << "the screen shows nothing usable";
    EXPECT_FALSE(dir_.exists("REPORT.FIL"));
  }
}

TEST_F(IndexTest, EscapeAtTheNameFormatPrintsNothingAndF9ReturnsToTheMenu) {
  write_reference({{13, 0, 13, 1, 7}});
  const test::SuiteResult r = run("F4 ESC SNAP F9");
  EXPECT_FALSE(dir_.exists("REPORT.FIL"));
  EXPECT_EQ(r.text_at(1, 18, 11, 2), "F4");
  EXPECT_EQ(r.text_at(0, 4, 35, 9), "MAIN MENU") << "F9 passed control to the menu";
}

TEST_F(IndexTest, TheReportFileIsWholeBeforeEndOfReportWaits) {
  std::initializer_list<std::array<int, 5>> many = {{13, 0, 13, 1, 7}};
  write_reference(many);
  // A long index: every person of the demo family, on many pages.
  {
    ScriptConsole console("");
    Context ctx{block_, console, host_};
    db::Database db(ctx, db::LayerForm::kSecond);
    ASSERT_TRUE(db.open_name_file());
    ReferenceFile ref;
    ASSERT_TRUE(open_reference_file(ctx, db.stamp(), db.person_count(), true, &ref));
    for (int page = 1; page <= 40; ++page)
      for (int id = 1; id <= db.person_count(); ++id) add_reference(ref, id, 3, id, page, 9);
    ASSERT_TRUE(close_reference_file(ref, 40, 9));
  }
  test::WatchingConsole console("F4 \"1\" \"3\" ENTER SPACE F9", dir_, "REPORT.FIL");
  Context ctx{block_, console, host_};
  try {
    (void)tav::tav4prnt::run(ctx);
  } catch (const ScriptEnded&) {
  }
  ASSERT_GT(report().size(), 10'000u);
  EXPECT_EQ(console.files_at("End of Report..."), std::vector<std::string>{report()})
      << "the file was not flushed before the prompt";
}

}  // namespace
}  // namespace tav::tav4prnt
