// RecordFile: whole records by number over a host file, buffered with write-back.
#include "common/database/record_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <memory>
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

// A view is the record where it lies: the bytes a read copies, a later write showing
// through, every view still valid after other blocks are loaded (a file of megabytes, whose
// block memory asks for large pages), and what is not there refused as by read.
TEST(RecordFile, ViewsAreTheRecordsWhereTheyLie) {
  test::TempDir dir;
  constexpr int kLength = 100;  // 3.2 MB of records
  std::string stored(static_cast<size_t>(kMaxRecordNumber) * kLength, '.');
  for (int n = 1; n <= kMaxRecordNumber; ++n) {
    const std::string number = std::to_string(n);
    stored.replace(static_cast<size_t>(n - 1) * kLength, number.size(), number);
  }
  dir.write("DATA.BIN", stored);
  Host host;
  RecordFile f;
  ASSERT_TRUE(RecordFile::open(host, "DATA.BIN", kLength, true, &f).ok());
  ASSERT_EQ(f.record_count(), kMaxRecordNumber);
  auto text = [](const uint8_t* view) {
    return std::string(reinterpret_cast<const char*>(view), kLength);
  };
  std::vector<const uint8_t*> views(kMaxRecordNumber + 1);
  for (int n = 1; n <= kMaxRecordNumber; n += 97) ASSERT_TRUE(f.view(n, &views[n]).ok());
  for (int n = 1; n <= kMaxRecordNumber; n += 97) {
    ASSERT_EQ(text(views[n]), stored.substr(static_cast<size_t>(n - 1) * kLength, kLength)) << n;
  }
  std::array<uint8_t, kLength> w;
  w.fill('w');
  ASSERT_TRUE(f.write(1, w).ok());
  EXPECT_EQ(text(views[1]), std::string(kLength, 'w'));
  const uint8_t* none = nullptr;
  for (int n : {0, -1, kMaxRecordNumber + 1}) EXPECT_TRUE(not_there(f.view(n, &none))) << n;
  EXPECT_EQ(none, nullptr);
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

// The bytes of a host file in memory, with its count of reads; every read that touches
// bytes [bad_from, bad_to) fails with a device error, as a damaged disk would.
struct MemoryDisk {
  std::string bytes;
  int reads = 0;
  uint64_t bad_from = 0, bad_to = 0;
};

class MemoryFile final : public HostFile {
 public:
  explicit MemoryFile(MemoryDisk* disk) : disk_(*disk) {}
  Status read_at(uint64_t offset, void* buf, size_t len, size_t* got) override {
    ++disk_.reads;
    *got = 0;
    if (offset < disk_.bad_to && offset + len > disk_.bad_from) {
      return Status::Error(kErrDeviceIo);
    }
    if (offset < disk_.bytes.size()) *got = std::min<size_t>(len, disk_.bytes.size() - offset);
    if (*got > 0) std::memcpy(buf, disk_.bytes.data() + offset, *got);
    return Status::Ok();
  }
  Status write_at(uint64_t offset, const void* buf, size_t len) override {
    if (disk_.bytes.size() < offset + len) disk_.bytes.resize(offset + len);
    std::memcpy(disk_.bytes.data() + offset, buf, len);
    return Status::Ok();
  }
  Status write(const void*, size_t) override { return Status::Error(kErrDeviceIo); }
  Status size(uint64_t* out) override {
    *out = disk_.bytes.size();
    return Status::Ok();
  }
  Status flush() override { return Status::Ok(); }

 private:
  MemoryDisk& disk_;
};

// Records of 10 bytes, each spelling its number, over `count` records.
std::string numbered_records(int count) {
  std::string bytes;
  for (int n = 1; n <= count; ++n) {
    char r[11];
    std::snprintf(r, sizeof r, "%10d", n);
    bytes.append(r, 10);
  }
  return bytes;
}

std::string read_text(RecordFile& f, int n) {
  auto out = rec('x');
  Status s = f.read(n, out);
  if (!s.ok()) return "error " + std::to_string(s.number());
  return std::string(out.begin(), out.end());
}

// A walk over a large file takes a handful of host reads; reading ahead never passes over a
// block with unflushed writes, and what it reads is what single reads see.
TEST(RecordFile, ReadsAheadInFewHostReadsAndKeepsUnflushedWrites) {
  const int count = 20000;  // 157 blocks of 128 records
  MemoryDisk disk{numbered_records(count)};
  std::string want = disk.bytes + std::string(30, '\0');
  RecordFile f(std::make_unique<MemoryFile>(&disk), 10, true);
  ASSERT_EQ(f.record_count(), count);
  EXPECT_EQ(read_text(f, 1), "         1");
  ASSERT_TRUE(f.write(2 * 128 + 5, rec('W')).ok());  // block 2 is loaded alone and changed
  ASSERT_TRUE(f.write(count + 3, rec('E')).ok());    // past the end: two zero records before it
  want.replace(10 * (2 * 128 + 4), 10, 10, 'W');
  want.replace(10 * (count + 2), 10, 10, 'E');
  for (int n = 1; n <= count + 3; ++n) {
    ASSERT_EQ(read_text(f, n), want.substr(10 * (n - 1), 10)) << n;
  }
  EXPECT_LE(disk.reads, 12);
  const std::vector<RecordFile::Span> spans = f.pending_spans();
  ASSERT_EQ(spans.size(), 2u) << "the changed block and the block at the end";
  EXPECT_EQ(spans[0].offset, 2u * 1280);
  EXPECT_EQ(spans[0].length, 1280u);
  ASSERT_TRUE(f.close().ok());
  EXPECT_EQ(disk.bytes, want);
}

// A read that fails within a read-ahead reaches the reader of the record that meets the
// damage, as it would without reading ahead; the records before and after it still read.
TEST(RecordFile, ReadErrorWithinAReadAheadReachesTheRecordThatMeetsIt) {
  const int count = 3000;
  MemoryDisk disk{numbered_records(count)};
  const std::string stored = disk.bytes;
  disk.bad_from = 10 * (1000 - 1);  // record 1000, in block 7
  disk.bad_to = disk.bad_from + 10;
  RecordFile f(std::make_unique<MemoryFile>(&disk), 10, false);
  for (int n = 1; n <= 896; ++n) {  // blocks 0-6: the later read-aheads reach into block 7
    ASSERT_EQ(read_text(f, n), stored.substr(10 * (n - 1), 10)) << n;
  }
  EXPECT_EQ(read_text(f, 1000), "error 57");
  EXPECT_EQ(read_text(f, 999), "error 57") << "asked again, the host is asked again";
  EXPECT_EQ(read_text(f, 1025), "      1025") << "the block after the damage reads";
  EXPECT_EQ(read_text(f, count), stored.substr(10 * (count - 1), 10));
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
