// The update layer against a full disk and against other programs: real processes of the
// suite importing onto a small tmpfs that fills up, two imports started together into one
// database, and programs that meet a database another one holds.
#include <gtest/gtest.h>
#include <sys/mount.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "common/database/database.h"
#include "common/database/demo_family.h"
#include "common/database/display.h"
#include "common/platform/script_console.h"
#include "tests/support/small_disk.h"
#include "tests/support/suite_run.h"
#include "tests/support/temp_dir.h"
#include "tests/update/suite_process.h"

namespace tav::test {
namespace {

namespace fs = std::filesystem;

constexpr std::array<const char*, 3> kFiles = {"TAVREN.NAM", "TAVREN.ADR", "TAVREN.OTH"};
const std::string kToGedcom = "F3 \"D\" \"1\" ";
const std::string kExport = kToGedcom + "F4 \"1\" \"2\" F1 \"C\" ENTER ENTER";
// The import of TRANSFER.GED into a database holding persons (as in crash_test.cpp); SNAP
// catches the first message after the import ran.
const std::string kImport = kToGedcom + "F5 ENTER ENTER ENTER \"2\" \"N\" \"N\" \"Y\" SNAP ENTER";
constexpr int kDemoPersons = 41;

std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string files_in(const fs::path& folder) {
  std::string all;
  for (const char* f : kFiles) all += read_file(folder / f) + "|";
  return all;
}

ProcessResult run_in(const TempDir& dir, const std::string& keys, std::vector<std::string> env,
                     const std::string& tag = "run") {
  return run_suite_process({.folder = dir.path(), .keys = keys, .tag = tag, .env = std::move(env)});
}

// The disk fills while the journal is written (nothing free), or while the records are
// (room for the journal only): either way the import says so and the database is unchanged.
TEST(DiskFull, ImportOntoAFullDiskIsUndone) {
  if (suite_executable().empty()) GTEST_SKIP() << "the executable is not built";
  for (const uint64_t left : {uint64_t{0}, uint64_t{8192}}) {
    SCOPED_TRACE("bytes left free: " + std::to_string(left));
    TempDir dir;
    const fs::path disk = fs::path(dir.path()) / "disk";
    test::SmallDisk small(disk, 256);
    if (!small.mounted()) GTEST_SKIP() << "cannot mount a tmpfs here (needs root): " << small.why();
    ASSERT_TRUE(db::demo_family().write(host(), db::DbFileNames{}).ok());
    for (const char* f : kFiles) fs::copy_file(f, disk / f);
    const std::vector<std::string> env = {"TAVRENNA_DRIVE_C=" + disk.string()};
    ASSERT_EQ(run_in(dir, kExport, env).exit_status, 0);
    ASSERT_TRUE(fs::exists(disk / "TRANSFER.GED"));
    const std::string before = files_in(disk);
    ASSERT_TRUE(small.leave_free(left));

    // The script ends at the first message after the import ran: the last snapshot shows it.
    const ProcessResult r =
        run_in(dir, kToGedcom + "F5 ENTER ENTER ENTER \"2\" \"N\" \"N\" \"Y\"", env);
    EXPECT_EQ(r.exit_status, 0);
    EXPECT_NE(r.log.find("Disk Full...Update Undone, Database Unchanged"), std::string::npos)
        << r.log;
    EXPECT_EQ(files_in(disk), before);
    EXPECT_FALSE(fs::exists(disk / "TAVREN.JNL"));
  }
}

// The persons of the name file by their short names, from person `first` on, `n` of them.
std::vector<std::string> names(db::Database& d, int first, int n) {
  std::vector<std::string> out;
  for (int id = first; id < first + n; ++id) {
    db::PersonRecord p;
    if (!d.read_person(id, &p).ok()) return out;
    out.push_back(db::short_name(p));
  }
  return out;
}

// Two imports of the demo family into the demo family, started together: both went in, or
// one said the database is in use and the other went in. Never one lost in silence.
TEST(TwoWriters, ImportsStartedTogether) {
  if (suite_executable().empty()) GTEST_SKIP() << "the executable is not built";
  TempDir dir;
  ASSERT_TRUE(db::demo_family().write(host(), db::DbFileNames{}).ok());
  ASSERT_EQ(run_in(dir, kExport, {}).exit_status, 0);
  const ProcessRun a{.folder = dir.path(), .keys = kImport, .tag = "a"};
  const ProcessRun b{.folder = dir.path(), .keys = kImport, .tag = "b"};
  const pid_t pa = start_suite_process(a);
  const pid_t pb = start_suite_process(b);
  const ProcessResult ra = wait_suite_process(pa, a);
  const ProcessResult rb = wait_suite_process(pb, b);
  EXPECT_EQ(ra.exit_status, 0);
  EXPECT_EQ(rb.exit_status, 0);
  const std::string in_use = "Database in Use by Another Program...Try Again? (Y/N)";
  const int refused = (ra.log.find(in_use) != std::string::npos ? 1 : 0) +
                      (rb.log.find(in_use) != std::string::npos ? 1 : 0);
  EXPECT_LE(refused, 1);

  SharedState block = initialized_block();
  ScriptConsole console("");
  Context ctx{block, console, host()};
  db::Database d(ctx, db::LayerForm::kSecond);
  ASSERT_TRUE(d.open_name_file());
  const int imports = 2 - refused;
  EXPECT_EQ(d.person_count(), kDemoPersons * (1 + imports));
  const std::vector<std::string> original = names(d, 1, kDemoPersons);
  for (int k = 1; k <= imports; ++k) {
    EXPECT_EQ(names(d, 1 + k * kDemoPersons, kDemoPersons), original) << "import " << k;
  }
}

// A validation report started together with an import never reads half of it: it reports
// on the database before or after the import, or it is told the database is in use.
TEST(TwoWriters, ValidationBesideAnImportReadsAWholeState) {
  if (suite_executable().empty()) GTEST_SKIP() << "the executable is not built";
  TempDir dir;
  ASSERT_TRUE(db::demo_family().write(host(), db::DbFileNames{}).ok());
  ASSERT_EQ(run_in(dir, kExport, {}).exit_status, 0);
  std::array<std::string, 3> before;
  for (size_t k = 0; k < kFiles.size(); ++k) before[k] = dir.read(kFiles[k]);
  const auto restore = [&] {
    for (size_t k = 0; k < kFiles.size(); ++k) dir.write(kFiles[k], before[k]);
  };
  const std::string report = "F3 \"E\" \"1\" F2 \"3\" ENTER \"N\" ENTER SPACE";
  ASSERT_EQ(run_in(dir, report, {}).exit_status, 0);
  const std::string report_before = dir.read("REPORT.FIL");
  ASSERT_EQ(run_in(dir, kImport, {}).exit_status, 0);
  ASSERT_EQ(run_in(dir, report, {}).exit_status, 0);
  const std::string report_after = dir.read("REPORT.FIL");
  ASSERT_NE(report_before, report_after);

  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    restore();
    (void)std::remove(dir.file("REPORT.FIL").c_str());
    const ProcessRun import{.folder = dir.path(), .keys = kImport, .tag = "import"};
    const ProcessRun check{.folder = dir.path(), .keys = report, .tag = "check"};
    const pid_t pi = start_suite_process(import);
    const pid_t pc = start_suite_process(check);
    const ProcessResult ri = wait_suite_process(pi, import);
    const ProcessResult rc = wait_suite_process(pc, check);
    EXPECT_EQ(ri.exit_status, 0);
    EXPECT_EQ(rc.exit_status, 0);
    const std::string in_use = "Database in Use by Another Program";
    if (rc.log.find(in_use) != std::string::npos || ri.log.find(in_use) != std::string::npos) {
      continue;  // one of them stood aside: nothing to compare
    }
    const std::string text = dir.read("REPORT.FIL");
    EXPECT_TRUE(text == report_before || text == report_after) << text;
  }
}

// A session on the script console over the demo family in a fresh folder.
struct LockSession {
  TempDir dir;
  SharedState block = initialized_block();
  ScriptConsole console{""};
  Context ctx{block, console, host()};
  LockSession() { EXPECT_TRUE(db::demo_family().write(host(), db::DbFileNames{}).ok()); }
};

// Readers share the database; a writer has it alone. Answering "N" gives up.
TEST(Lock, ReadersShareAndAWriterIsAlone) {
  struct Case {
    db::Access held, wanted;
    bool in_use;
  };
  const Case cases[] = {
      {db::Access::kRead, db::Access::kRead, false},
      {db::Access::kRead, db::Access::kReadWrite, true},
      {db::Access::kReadWrite, db::Access::kRead, true},
      {db::Access::kReadWrite, db::Access::kReadWrite, true},
  };
  for (const Case& c : cases) {
    LockSession s;
    s.console.add_keys("SNAP \"N\"");
    db::DatabaseLock other;
    db::Recovery recovery;
    ASSERT_TRUE(db::take_lock(s.ctx.host, db::db_names(s.block), c.held, &other, &recovery).ok());
    ASSERT_TRUE(other.held());
    db::DatabaseLock mine;
    EXPECT_EQ(db::lock_database(s.ctx, c.wanted, &mine), !c.in_use);
    EXPECT_EQ(mine.held(), !c.in_use);
    const bool asked =
        !s.console.snapshots().empty() &&
        s.console.snapshots()[0].find("Database in Use by Another Program") != std::string::npos;
    EXPECT_EQ(asked, c.in_use);
  }
}

// The import meets a database held by another program, is told so, and goes on once the
// other lets go and the user answers "Y".
TEST(Lock, ImportWaitsForTheOtherProgramWhenAskedTo) {
  LockSession s;
  ASSERT_EQ(run_suite_with({.program = "TAVGEDCM",
                            .keys = "F4 \"1\" \"2\" F1 \"C\" ENTER ENTER",
                            .block = initialized_block()})
                .exit_status,
            0);
  db::DatabaseLock other;
  db::Recovery recovery;
  ASSERT_TRUE(
      db::take_lock(s.ctx.host, db::db_names(s.block), db::Access::kRead, &other, &recovery).ok());
  std::thread release([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(800));
    other.release();
  });
  const SuiteResult r =
      run_suite_with({.program = "TAVGEDCM",
                      .keys = "F5 SNAP \"Y\" ENTER ENTER ENTER \"2\" \"N\" \"N\" \"Y\" ENTER",
                      .block = initialized_block()});
  release.join();
  EXPECT_NE(r.row(1, 25).find("Database in Use by Another Program...Try Again? (Y/N)"),
            std::string::npos)
      << r.row(1, 25);
  db::Database d(s.ctx, db::LayerForm::kSecond);
  ASSERT_TRUE(d.open_name_file());
  EXPECT_EQ(d.person_count(), 2 * kDemoPersons);
}

}  // namespace
}  // namespace tav::test
