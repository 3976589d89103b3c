// RecordFile: whole records by number over a host file, buffered with write-back.
#include "common/database/record_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "common/platform/fault_host.h"
#include "tests/support/temp_dir.h"

namespace tav::db {
namespace {

std::array<uint8_t, 10> rec(char c) {
  std::array<uint8_t, 10> r;
  r.fill(static_cast<uint8_t>(c));
  return r;
}

TEST(RecordFile, ReadsRecordsByNumberAndNothingPastTheEnd) {
  test::TempDir dir;
  dir.write("DATA.BIN", "aaaaaaaaaabbbbbbbbbbccccc");  // two whole records and a part
  Host host;
  RecordFile f;
  ASSERT_TRUE(RecordFile::open(host, "DATA.BIN", 10, false, &f).ok());
  EXPECT_EQ(f.record_count(), 2);
  auto out = rec('x');
  ASSERT_TRUE(f.read(2, out).ok());
  EXPECT_EQ(out, rec('b'));
  struct Case {
    const char* name;
    int n;
  } cases[] = {{"the partial record", 3},
               {"far past the end", 500},
               {"record 0", 0},
               {"negative", -4},
               {"beyond 32768", 40000}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    out = rec('x');
    Status s = f.read(c.n, out);
    EXPECT_TRUE(not_there(s));
    EXPECT_EQ(out, rec('x')) << "the buffer must stay untouched";
  }
}

TEST(RecordFile, WritesBackOnCloseAndZeroFillsSkippedRecords) {
  test::TempDir dir;
  dir.write("DATA.BIN", "aaaaaaaaaa");
  Host host;
  {
    RecordFile f;
    ASSERT_TRUE(RecordFile::open(host, "DATA.BIN", 10, true, &f).ok());
    ASSERT_TRUE(f.write(1, rec('z')).ok());
    ASSERT_TRUE(f.write(300, rec('q')).ok());  // a later block: records 2-299 are zero
    EXPECT_EQ(f.record_count(), 300);
    auto out = rec('x');
    ASSERT_TRUE(f.read(300, out).ok());
    EXPECT_EQ(out, rec('q'));
    ASSERT_TRUE(f.close().ok());
  }
  const std::string bytes = dir.read("DATA.BIN");
  ASSERT_EQ(bytes.size(), 3000u);
  EXPECT_EQ(bytes.substr(0, 10), "zzzzzzzzzz");
  EXPECT_EQ(bytes.substr(10, 2980), std::string(2980, '\0'));
  EXPECT_EQ(bytes.substr(2990), "qqqqqqqqqq");
}

// A run of records reads what as many single reads would, with unflushed writes or without.
TEST(RecordFile, ReadsARunOfRecordsAsSingleReadsWould) {
  test::TempDir dir;
  std::string stored;
  for (char c = 'a'; c < 'a' + 20; ++c) stored += std::string(10, c);
  dir.write("DATA.BIN", stored);
  Host host;
  for (bool changed : {false, true}) {
    SCOPED_TRACE(changed ? "with an unflushed write" : "as stored");
    RecordFile f;
    ASSERT_TRUE(RecordFile::open(host, "DATA.BIN", 10, true, &f).ok());
    if (changed) {
      ASSERT_TRUE(f.write(3, rec('Z')).ok());
      ASSERT_TRUE(f.write(200, rec('Q')).ok());  // records 21-199 are zero, not on the host
    }
    std::vector<uint8_t> run(size_t(f.record_count()) * 10, 'x');
    ASSERT_TRUE(f.read_records(1, f.record_count(), run).ok());
    for (int n = 1; n <= f.record_count(); ++n) {
      auto one = rec('x');
      ASSERT_TRUE(f.read(n, one).ok());
      ASSERT_TRUE(std::equal(one.begin(), one.end(), run.begin() + (n - 1) * 10)) << n;
    }
    EXPECT_TRUE(not_there(f.read_records(f.record_count(), 2, run)));
    EXPECT_TRUE(not_there(f.read_records(0, 1, run)));
    f.discard();
  }
}

TEST(RecordFile, ReadOnlyFileRefusesWrites) {
  test::TempDir dir;
  dir.write("DATA.BIN", "aaaaaaaaaa");
  Host host;
  RecordFile f;
  ASSERT_TRUE(RecordFile::open(host, "DATA.BIN", 10, false, &f).ok());
  EXPECT_EQ(f.write(1, rec('z')).number(), kErrWriteProtected);
  ASSERT_TRUE(f.close().ok());
  EXPECT_EQ(dir.read("DATA.BIN"), "aaaaaaaaaa");
}

TEST(RecordFile, FullDiskIsReportedByCloseAndWhatWasThereSurvives) {
  test::TempDir dir;
  dir.write("DATA.BIN", "aaaaaaaaaa");
  FaultHost host;
  host.fail_writes("DATA.BIN", kErrDiskFull);
  RecordFile f;
  ASSERT_TRUE(RecordFile::open(host, "DATA.BIN", 10, true, &f).ok());
  ASSERT_TRUE(f.write(2, rec('b')).ok());
  EXPECT_EQ(f.close().number(), kErrDiskFull);
  EXPECT_EQ(dir.read("DATA.BIN"), "aaaaaaaaaa");
}

TEST(RecordFile, MissingFileIsFileNotFound) {
  test::TempDir dir;
  Host host;
  RecordFile f;
  EXPECT_EQ(RecordFile::open(host, "NONE.BIN", 10, false, &f).number(), kErrFileNotFound);
  EXPECT_FALSE(f.is_open());
}

}  // namespace
}  // namespace tav::db
