// Damaged databases and failing files: pointers that lead nowhere or in circles, a name
// file cut short, a report file that cannot be written, a parameter file that cannot be
// saved. The program reports and goes on; it never crashes or hangs.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>

#include "common/database/builder.h"
#include "common/frame/state_block.h"
#include "common/platform/fault_host.h"
#include "tests/programs/tavcheck/fixture.h"
#include "tests/support/suite_run.h"

namespace tav::tavcheck::test {
namespace {

// Checks that validation ends and still reports when links or files are broken. The tests start
// from the same small family, whose persons are numbered as added: John 1, Mary 2, Tom 3, Ann 4;
// reordering them breaks the expected lines. Two tests damage links in the builder and call the
// checks directly through CheckFixture. The others use FaultRunTest, which writes the database
// through host_ and then runs the whole program from a key script on that same host. File faults
// are armed after the database is written, so that they strike the program and not the setup.
db::DatabaseBuilder family() {
  db::DatabaseBuilder b;
  int john = b.person("Smith", "John", 'M').born(1850).died(1910);
  int mary = b.person("Brown", "Mary", 'F').born(1852).died(1915);
  auto m = b.marry(john, mary).on(1875);
  m.address().from(1875);
  b.person("Smith", "Tom", 'M').born(1880).died(1950).parents(john, mary);
  b.person("Smith", "Ann", 'F').born(1882).died(1950).parents(john, mary);
  b.person(john).address().from(1870);
  b.occupation(john, "Farmer").from(1870).address().from(1871);
  b.finish();
  return b;
}

// The random test overwrites these person links and no other person fields. A link missing from
// this list keeps the value family() gave it and is never damaged there.
constexpr db::Field kPointers[] = {
    db::PersonLayout::FID,     db::PersonLayout::MID,   db::PersonLayout::FCH,
    db::PersonLayout::FSIB,    db::PersonLayout::MSIB,  db::PersonLayout::MREC,
    db::PersonLayout::ADDRREC, db::PersonLayout::INFO7, db::PersonLayout::INFO8,
    db::PersonLayout::INFO9,   db::PersonLayout::INFO10};

// Random links give no predictable report, so the findings are dropped. A round passes when
// check() returns and its own expectations hold; an endless walk would show as a hanging test, not
// as a failed comparison.
TEST(Faults, PointersToAnywhereEndEveryWalk) {
  // The fixed seed repeats the same damage in each run. The generator lives outside the loop, so a
  // late round depends on the draws of the earlier ones and cannot be reproduced alone.
  std::mt19937 random(7);
  // In a link to a person, 1 to 4 name existing persons and can form circles, while 5 and 6 lie
  // just past the last one. The others add zero, negative numbers and both ends of the 16-bit
  // range.
  const int16_t values[] = {-1, -32768, 32767, 0, 1, 2, 3, 4, 5, 6};
  for (int round = 0; round < 40; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    // A new fixture and a rebuilt family in each round keep damage and collected findings from
    // piling up.
    CheckFixture f;
    db::DatabaseBuilder b = family();
    for (int id = 1; id <= b.person_count(); ++id) {
      for (const db::Field& field : kPointers) {
        // About one link in three is replaced. The value is drawn only when the first draw hits,
        // so changing the list or the odds shifts all later damage.
        if (random() % 3 == 0)
          b.person_record(id).set_int_at(field.offset, values[random() % std::size(values)]);
      }
    }
    for (int rec = 1; rec <= b.misc_count(); ++rec) {
      for (int offset : {6, 8, 24}) {
        if (random() % 3 == 0)
          b.misc_record(rec).set_int_at(offset, values[random() % std::size(values)]);
      }
    }
    for (int rec = 1; rec <= b.address_count(); ++rec) {
      if (random() % 2 == 0)
        b.address_record(rec).set_int_at(6, values[random() % std::size(values)]);
    }
    (void)f.check(b, Parameters{});
  }
}

// The marriage record is reached from John and from Mary, so its bad date is expected once for
// each; the looped address belongs to John alone. Walking a loop twice would add a line and fail
// the exact comparison.
TEST(Faults, CyclesAreWalkedOnce) {
  CheckFixture f;
  db::DatabaseBuilder b = family();
  const int marriage = b.person_record(1).MREC();
  db::MarriageRecord m(b.misc_record(marriage).bytes());
  m.set_spouse1_next(marriage);  // John's marriage chain loops on itself
  // The second number is month times 100 plus day: 1301 is month 13, day 1, printed as 13-01-1875.
  m.set_marriage_date(1875, 1301);
  // Puts the edited bytes back into the builder's record, so that the files written by check()
  // carry both changes.
  std::copy_n(m.bytes().begin(), db::kMiscLength, b.misc_record(marriage).bytes().begin());
  const int address = b.person_record(1).ADDRREC();
  b.address_record(address).set_next(address);  // and so does his address chain
  // 1993 is one year past the current year 1992 that check() assumes by default; without month and
  // day it prints as 00-00-1993.
  b.address_record(address).set_from(1993, 0);
  EXPECT_EQ(f.check(b, only({1})),
            (std::vector<std::string>{"ID=1     Invalid Marriage Begin Date=13-01-1875",
                                      "ID=1     Invalid Personal Address Begin Date=00-00-1993",
                                      "ID=2     Invalid Marriage Begin Date=13-01-1875"}));
}

// run() does not take the resulting block back into block_, so a second run in one test starts
// from the same settings. Files in dir_ and faults left on host_ do carry over.
class FaultRunTest : public ::testing::Test {
 protected:
  FaultRunTest() {
    block_ = initialized_block();
    block_.file_names[fn::kReportFile] = "REPORT  .FIL  ";
  }
  tav::test::SuiteResult run(const std::string& keys) {
    return tav::test::run_suite_with({.program = "TAVCHECK",
                                      .keys = keys,
                                      .now = "1992-04-01 09:30:00",
                                      .block = block_,
                                      .host = &host_});
  }
  tav::test::TempDir dir_;
  FaultHost host_;
  SharedState block_;
};

TEST_F(FaultRunTest, ANameFileCutShortIsValidatedAsFarAsItGoes) {
  db::DatabaseBuilder b = family();
  ASSERT_TRUE(b.write(host_, db::DbFileNames{}).ok());
  std::string name = dir_.read("TAVREN.NAM");
  // With 100 bytes to a record the cut keeps 337 bytes, 37 of them from person 3. Only whole
  // persons count, hence "2 of 2" below although four were written.
  dir_.write("TAVREN.NAM", name.substr(0, 100 * 3 + 37));  // header, persons 1 and 2, a part
  tav::test::SuiteResult r = run("F5 \"1\" \"3\" ENTER \"N\"");
  EXPECT_NE(r.final_row(25).find("Found"), std::string::npos);
  EXPECT_NE(dir_.read("REPORT.FIL").find("(Checking 2 of 2 records)"), std::string::npos);
}

TEST_F(FaultRunTest, AFailedReportWriteIsRetriedOrAbandoned) {
  db::DatabaseBuilder b = family();
  // One bad sex code gives the report a single finding, whose line must survive both ways of
  // answering the failed write.
  b.person_record(3).set_SEX('U');
  ASSERT_TRUE(b.write(host_, db::DbFileNames{}).ok());
  // Any key writes the line again: the report is whole.
  host_.fail_writes("REPORT  .FIL  ", 61, 1);
  // SNAP stands before the answering key, so row(1, 25) shows the message while the program still
  // waits for it.
  tav::test::SuiteResult r = run("F5 \"1\" \"3\" ENTER \"N\" SNAP SPACE");
  EXPECT_NE(r.row(1, 25).find("Error writing to REPORT  .FIL  ..."), std::string::npos);
  std::string report = dir_.read("REPORT.FIL");
  EXPECT_NE(report.find("Tavrenna: Data Validation Report"), std::string::npos);
  EXPECT_NE(report.find("ID=3     has invalid SEX Code=U"), std::string::npos);
  EXPECT_NE(report.find("Found 1 possible errors for 1 name records, including:"),
            std::string::npos);
  // Escape drops the failed write (the printer's start sequences) and the summary; the
  // rest is written, and line 25 says what was found.
  host_.clear_faults();
  host_.fail_writes("REPORT  .FIL  ", 61, 1);
  r = run("F5 \"1\" \"3\" ENTER \"N\" ESC");
  report = dir_.read("REPORT.FIL");
  // The heading is 32 characters long and must open the file, because the write dropped before it
  // left nothing behind. The first run searches with find() instead, since there the start
  // sequences were written.
  EXPECT_EQ(report.substr(0, 32), "Tavrenna: Data Validation Report");
  EXPECT_NE(report.find("ID=3     has invalid SEX Code=U"), std::string::npos);
  EXPECT_EQ(report.find("Found"), std::string::npos);
  EXPECT_NE(r.final_row(25).find("Found 1 errors for 1 records..."), std::string::npos);
}

TEST_F(FaultRunTest, AParameterFileThatCannotBeWritten) {
  db::DatabaseBuilder b = family();
  ASSERT_TRUE(b.write(host_, db::DbFileNames{}).ok());
  host_.fail_open("TAVCHECK.OPT", 70);
  tav::test::SuiteResult r = run("F4 F2 SNAP SPACE F1");
  EXPECT_NE(r.row(1, 25).find("Unable to Open TAVCHECK.OPT..."), std::string::npos);
  EXPECT_EQ(r.tones, 1);
  // Leaving with F1 keeps the parameters in entry 12 even though saving them to the file failed.
  EXPECT_EQ(r.block.options[12], "YYYY X10050148021136522MF4095");
  EXPECT_FALSE(dir_.exists("TAVCHECK.OPT"));
}

}  // namespace
}  // namespace tav::tavcheck::test

namespace tav::tavcheck::test {
namespace {

TEST_F(FaultRunTest, AReportFileThatIsTheNameFileIsRefused) {
  db::DatabaseBuilder b = family();
  ASSERT_TRUE(b.write(host_, db::DbFileNames{}).ok());
  const std::string before = dir_.read("TAVREN.NAM");
  block_.file_names[fn::kReportFile] = "C:TAVREN  .NAM";
  tav::test::SuiteResult r = run("F5 \"1\" \"3\" ENTER SNAP SPACE");
  EXPECT_NE(r.row(1, 25).find("Unable to open C:TAVREN  .NAM..."), std::string::npos);
  // Comparing the whole content also catches an open that empties the file before the name is
  // refused.
  EXPECT_EQ(dir_.read("TAVREN.NAM"), before);
}

}  // namespace
}  // namespace tav::tavcheck::test
