// Real processes of the suite killed (SIGKILL) at their n-th write during an import and
// during a pointer validation with corrections: whichever program opens the database next
// finds it byte for byte as before the job or as after it, and the pointer validation reports
// what it reports on that state. Kills use TAVRENNA_KILL_AT_WRITE (common/platform/host_file.cpp).
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "common/database/builder.h"
#include "common/database/demo_family.h"
#include "common/database/journal.h"
#include "common/platform/host.h"
#include "tests/support/temp_dir.h"
#include "tests/update/suite_process.h"

namespace tav::test {
namespace {

constexpr std::array<const char*, 3> kFiles = {"TAVREN.NAM", "TAVREN.ADR", "TAVREN.OTH"};
using State = std::array<std::string, 3>;

// From the menu to the GEDCOM program, or to the pointer validation.
const std::string kToGedcom = "F3 \"D\" \"1\" ";
const std::string kToValidation = "F3 \"E\" \"1\" ";
// Export everything in ID order to TRANSFER.GED, drive C, as offered.
const std::string kExport = kToGedcom + "F4 \"1\" \"2\" F1 \"C\" ENTER ENTER";
// Import TRANSFER.GED into a database that holds persons: the ID message, both maximums as
// found, PAF 2.1, no printing, no long places, continue, the finish message.
const std::string kImport = kToGedcom + "F5 ENTER ENTER ENTER \"2\" \"N\" \"N\" \"Y\" ENTER";
// A validation report to REPORT.FIL, with corrections or without; `undone` when the
// opening is to show (and wait on) the message of an update undone.
std::string validation(const char* yn, bool undone = false) {
  return kToValidation + (undone ? "SNAP ENTER " : "") + "F2 \"3\" ENTER \"" + yn +
         "\" ENTER SPACE";
}

class CrashTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (suite_executable().empty()) GTEST_SKIP() << "the executable is not built";
  }

  State state() const { return {dir_.read(kFiles[0]), dir_.read(kFiles[1]), dir_.read(kFiles[2])}; }
  void restore(const State& s) const {
    for (size_t k = 0; k < kFiles.size(); ++k) dir_.write(kFiles[k], s[k]);
  }
  ProcessResult run(const std::string& keys, std::vector<std::string> env = {}) {
    return run_suite_process({.folder = dir_.path(), .keys = keys, .env = std::move(env)});
  }
  // The validation report of the database as it stands (no corrections), and the log.
  std::string report(std::string* log = nullptr, bool undone = false) {
    const ProcessResult r = run(validation("N", undone));
    EXPECT_EQ(r.exit_status, 0) << r.log;
    if (log) *log = r.log;
    return dir_.read("REPORT.FIL");
  }

  // Runs `job` on `before` killed at each write of `kills` (ascending) until one run ends
  // without being killed; that run's result is the state after the job. After every kill
  // the validation opens the database: it must be the state before or after, with the
  // report of that state, and the journal gone. Returns how many kills left a journal.
  int kill_runs(const State& before, const std::string& job, const std::vector<int>& kills) {
    restore(before);
    const std::string report_before = report();
    restore(before);
    const ProcessResult whole = run(job);
    EXPECT_EQ(whole.exit_status, 0);
    const State after = state();
    EXPECT_NE(after, before) << "the job changed nothing";
    const std::string report_after = report();
    int journals = 0;
    for (int n : kills) {
      SCOPED_TRACE("killed at write " + std::to_string(n));
      restore(before);
      (void)std::remove(dir_.file("TAVREN.JNL").c_str());
      const ProcessResult r = run(job, {"TAVRENNA_KILL_AT_WRITE=" + std::to_string(n)});
      if (!r.killed) {
        EXPECT_EQ(r.exit_status, 0);
        EXPECT_EQ(state(), after);
        return journals;
      }
      // A journal that decodes whole is rolled back with a message; one that does not was
      // cut short by the kill and goes silently.
      db::Journal j;
      const std::string bytes = dir_.exists("TAVREN.JNL") ? dir_.read("TAVREN.JNL") : "";
      const bool journal = db::decode_journal(
          std::span(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()), &j);
      journals += journal ? 1 : 0;
      std::string log;
      const std::string text = report(&log, journal);
      EXPECT_FALSE(dir_.exists("TAVREN.JNL"));
      const State now = state();
      EXPECT_TRUE(now == before || now == after);
      EXPECT_EQ(text, now == after ? report_after : report_before);
      EXPECT_EQ(log.find("Unfinished Update Undone") != std::string::npos, journal) << log;
    }
    ADD_FAILURE() << "the job was still killed at the last write tried";
    return journals;
  }

  TempDir dir_;
};

std::vector<int> every_write(int up_to) {
  std::vector<int> n;
  for (int k = 1; k <= up_to; ++k) n.push_back(k);
  return n;
}

TEST_F(CrashTest, ImportKilledAtEveryWrite) {
  ASSERT_TRUE(db::demo_family().write(host(), db::DbFileNames{}).ok());
  ASSERT_EQ(run(kExport).exit_status, 0);
  // The demo family imported into itself again: records overwritten and appended.
  EXPECT_GT(kill_runs(state(), kImport, every_write(200)), 0);
}

// A larger database: a sample of the writes, denser at the start where the journal is.
TEST_F(CrashTest, LargerImportKilledAtASampleOfWrites) {
  db::DatabaseBuilder b;
  for (int k = 0; k < 600; ++k) {
    const int father =
        b.person("Surname" + std::to_string(k % 37), "Father", 'M').born(1800 + k % 90);
    const int mother = b.person("Maiden", "Mother " + std::to_string(k), 'F');
    b.marry(father, mother).on(1830, 101).place("Town " + std::to_string(k % 11));
    b.person("Surname" + std::to_string(k % 37), "Child", 'F')
        .parents(father, mother)
        .comment("A note long enough to take a record of its own, number " + std::to_string(k));
  }
  ASSERT_TRUE(b.write(host(), db::DbFileNames{}).ok());
  ASSERT_EQ(run(kExport).exit_status, 0);
  std::vector<int> sample;
  for (int n = 1; n < 4000; n = n < 8 ? n + 1 : n * 3 / 2) sample.push_back(n);
  EXPECT_GT(kill_runs(state(), kImport, sample), 0);
}

TEST_F(CrashTest, ValidationWithCorrectionsKilledAtEveryWrite) {
  db::DatabaseBuilder b = db::demo_family();
  b.finish();
  // Faults the corrections repair in all three files.
  b.person_record(3).set_FSIB(3);
  b.misc_record(2).set_RNO(9);
  b.address_header().set_FREECOUNT(5);
  b.misc_header().set_FREECOUNT(1);
  ASSERT_TRUE(b.write(host(), db::DbFileNames{}).ok());
  EXPECT_GT(kill_runs(state(), validation("Y"), every_write(200)), 0);
}

}  // namespace
}  // namespace tav::test
