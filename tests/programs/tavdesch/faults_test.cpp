// Write errors while the chart prints: retried at the user's word, or given up on.
#include <string>

#include "common/platform/fault_host.h"
#include "tests/programs/tavdesch/fixture.h"

namespace tav::tavdesch::test {
namespace {

// The base is added first and so gets ID 1, the number that base_keys(1) selects in both tests.
db::DatabaseBuilder two_persons() {
  db::DatabaseBuilder b;
  const int base = b.person("Stone", "Adam", 'M');
  b.person("Stone", "Cain", 'M').parents(base, 0);
  b.finish();
  return b;
}

TEST_F(DeschTest, WriteErrorRetriedGivesTheWholeChart) {
  db::DatabaseBuilder b = two_persons();
  write(b);
  const std::string clean_keys = base_keys(1) + file_print_keys() + "ENTER";
  run(clean_keys);
  const std::string clean = report();
  FaultHost host;
  // One write fails with error 61. It comes up straight after the file name is entered, so the
  // script answers it with "x" before giving the name format and the reference file answer.
  host.fail_writes("REPORT.FIL", 61, 1);
  const tav::test::SuiteResult r = tav::test::run_suite_with(
      {.program = "TAVDESCH",
       .keys = base_keys(1) + "F4 \"3\" ENTER SNAP \"x\" \"1\" \"N\" ENTER",
       .block = block_,
       .host = &host});
  // The chart's write error stands from column 20.
  EXPECT_EQ(r.text_at(1, 25, 20, 43), "Error writing to REPORT  .FIL  ...(ERR= 61 ")
      << r.row(1, 25);
  // The retried chart must equal the undisturbed one byte for byte, so nothing may be lost or
  // written twice.
  EXPECT_EQ(report(), clean);
}

TEST_F(DeschTest, WriteErrorGivenUpOnEndsThePrint) {
  db::DatabaseBuilder b = two_persons();
  write(b);
  FaultHost host;
  // Without a count the writes go on failing. Escape at the message must lead back to the main
  // screen, which the snapshot then shows.
  host.fail_writes("REPORT.FIL", 61);
  const tav::test::SuiteResult r =
      tav::test::run_suite_with({.program = "TAVDESCH",
                                 .keys = base_keys(1) + "F4 \"3\" ENTER ESC SNAP",
                                 .block = block_,
                                 .host = &host});
  EXPECT_EQ(r.text_at(1, 3, 21, 38), "* * *  Descendant CHART Program  * * *");
}

}  // namespace
}  // namespace tav::tavdesch::test
