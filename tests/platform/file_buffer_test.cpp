// The buffer of sequential files (common/platform/host_file.cpp), on real files: every byte
// arrives once and in order across many buffers, whatever calls wrote it; on a real small
// disk that fills, a caller that tries the same call again after room is made loses nothing
// and one that gives up keeps the start of the file; a kill at the n-th write leaves the
// same bytes on every run.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <optional>
#include <string>

#include "common/platform/host.h"
#include "common/platform/host_internal.h"
#include "tests/platform/platform_test_util.h"
#include "tests/support/small_disk.h"

namespace tav {
namespace {

namespace fs = std::filesystem;
using host_internal::kFileBufferBytes;
using testing::ScopedEnv;
using testing::TempDir;

// The i-th line of a report-like text: lengths vary, so that lines straddle the buffers.
std::string line(int i) {
  return std::string(static_cast<size_t>(i % 150), static_cast<char>('a' + i % 26)) +
         std::to_string(i);
}

std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Whether `part` is how `whole` begins.
bool starts(const std::string& whole, const std::string& part) {
  return part.size() <= whole.size() && whole.compare(0, part.size(), part) == 0;
}

TEST(FileBuffer, EveryByteOnceAndInOrderAcrossBuffers) {
  TempDir d;
  ScopedEnv drive_c("TAVRENNA_DRIVE_C", d.path());
  Host h;
  std::string want;
  for (OpenMode mode : {OpenMode::kCreate, OpenMode::kAppend}) {
    SCOPED_TRACE(mode == OpenMode::kCreate ? "created" : "appended to");
    std::unique_ptr<HostFile> f;
    ASSERT_TRUE(h.open("C:R.FIL", mode, &f).ok());
    const size_t end = want.size() + 4 * kFileBufferBytes;
    for (int i = 0; want.size() < end; ++i) {
      const std::string text = line(i);
      bool second_failed = false;
      int written = 0;
      if (i % 9000 == 4500) {  // larger than a buffer: written at once, after what is pending
        const std::string big(kFileBufferBytes + static_cast<size_t>(i), 'B');
        ASSERT_TRUE(f->write(big.data(), big.size()).ok());
        want += big;
      } else if (i % 3 == 0) {
        ASSERT_TRUE(f->write(text.data(), text.size()).ok());
        want += text;
      } else if (i % 3 == 1) {
        ASSERT_TRUE(f->write_two(text, "\r\n", &second_failed).ok());
        want += text + "\r\n";
      } else {
        ASSERT_TRUE(f->write_repeated("\r\n", i % 7, &written).ok());
        ASSERT_EQ(written, i % 7);
        for (int k = 0; k < i % 7; ++k) want += "\r\n";
      }
      if (i % 5000 == 0) {  // the size counts what is still on its way
        uint64_t size = 0;
        ASSERT_TRUE(f->size(&size).ok());
        ASSERT_EQ(size, want.size());
      }
    }
    f.reset();
    ASSERT_TRUE(d.read("R.FIL") == want);
  }
}

// The disk has room for a buffer and a half: the second buffer is written in part, and the
// write that needed it pushed out fails, taking none of its own bytes.
TEST(FileBuffer, ADiskThatFillsLosesNothing) {
  for (const bool make_room : {true, false}) {
    SCOPED_TRACE(make_room ? "room made, the same call tried again"
                           : "given up with the disk full");
    TempDir d;
    test::SmallDisk disk(fs::path(d.path()) / "disk", 6144);
    if (!disk.mounted()) GTEST_SKIP() << "cannot mount a tmpfs here (needs root): " << disk.why();
    ASSERT_TRUE(disk.leave_free(kFileBufferBytes * 3 / 2));
    ScopedEnv drive_d("TAVRENNA_DRIVE_D", disk.path().string());
    Host h;
    std::unique_ptr<HostFile> f;
    ASSERT_TRUE(h.open("D:R.FIL", OpenMode::kCreate, &f).ok());
    std::string want;
    int errors = 0;
    bool gave_up = false;
    for (int i = 0; want.size() < 4 * kFileBufferBytes && !gave_up; ++i) {
      const std::string text = line(i);
      bool end_failed = false;
      Status s = f->write_two(text, "\r\n", &end_failed);
      while (!s.ok() && !gave_up) {
        ++errors;
        EXPECT_EQ(s.number(), kErrDiskFull);
        const std::string on_disk = read_file(disk.path() / "R.FIL");
        EXPECT_GT(on_disk.size(), kFileBufferBytes);  // the first buffer, and part of the next
        EXPECT_LT(on_disk.size(), want.size());
        EXPECT_TRUE(starts(want, on_disk));
        uint64_t size = 0;
        EXPECT_TRUE(f->size(&size).ok());
        EXPECT_EQ(size, want.size() + (end_failed ? text.size() : 0));  // none of the failed
        if (make_room) {
          fs::remove(disk.path() / "FILLER");
          // As a report does: the line end alone when only it failed, else both.
          s = end_failed ? f->write("\r\n", 2) : f->write_two(text, "\r\n", &end_failed);
        } else {
          gave_up = true;
        }
      }
      if (!gave_up) want += text + "\r\n";
    }
    f.reset();
    const std::string on_disk = read_file(disk.path() / "R.FIL");
    EXPECT_EQ(errors, 1);
    if (make_room) {
      EXPECT_TRUE(on_disk == want);
    } else {
      EXPECT_GT(on_disk.size(), kFileBufferBytes);
      EXPECT_TRUE(starts(want, on_disk));
    }
  }
}

// A flush that fills the disk writes what fits and keeps the rest; after room is made the
// next flush sends the rest, after what was written.
TEST(FileBuffer, AFlushThatFillsTheDiskKeepsTheRest) {
  TempDir d;
  test::SmallDisk disk(fs::path(d.path()) / "disk", 4096);
  if (!disk.mounted()) GTEST_SKIP() << "cannot mount a tmpfs here (needs root): " << disk.why();
  ASSERT_TRUE(disk.leave_free(kFileBufferBytes / 2));
  ScopedEnv drive_d("TAVRENNA_DRIVE_D", disk.path().string());
  Host h;
  std::unique_ptr<HostFile> f;
  ASSERT_TRUE(h.open("D:R.FIL", OpenMode::kCreate, &f).ok());
  std::string want;
  for (int i = 0; want.size() < kFileBufferBytes * 3 / 4; ++i) {  // more than the disk holds
    const std::string text = line(i) + "\r\n";
    ASSERT_TRUE(f->write(text.data(), text.size()).ok());
    want += text;
  }

  EXPECT_EQ(f->flush().number(), kErrDiskFull);
  const std::string part = read_file(disk.path() / "R.FIL");
  EXPECT_GT(part.size(), 0u);
  EXPECT_TRUE(starts(want, part) && part.size() < want.size());
  EXPECT_EQ(f->flush().number(), kErrDiskFull);  // still full: tried again, fails again

  fs::remove(disk.path() / "FILLER");
  ASSERT_TRUE(f->flush().ok());
  EXPECT_TRUE(read_file(disk.path() / "R.FIL") == want);
}

// TAVRENNA_KILL_AT_WRITE=3 with writes of half a buffer each: the third write of the file
// is the third buffer, so the file holds exactly two buffers.
TEST(FileBufferDeathTest, AKillAtTheThirdWriteLeavesTwoBuffers) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The child process runs this test again from its start: it writes into the parent's folder.
  std::optional<TempDir> dir;
  if (!getenv("TAV_TEST_KILL_FOLDER")) {
    dir.emplace();
    setenv("TAV_TEST_KILL_FOLDER", dir->path().c_str(), 1);
  }
  const std::string folder = getenv("TAV_TEST_KILL_FOLDER");
  auto half = [](int k) {
    std::string h(kFileBufferBytes / 2, static_cast<char>('a' + k));
    h.replace(0, 3, std::to_string(100 + k));
    return h;
  };

  EXPECT_EXIT(
      {
        setenv("TAVRENNA_KILL_AT_WRITE", "3", 1);
        setenv("TAVRENNA_DRIVE_C", folder.c_str(), 1);
        Host h;
        std::unique_ptr<HostFile> f;
        if (!h.open("C:R.FIL", OpenMode::kCreate, &f).ok()) _exit(2);
        for (int k = 0; k < 10; ++k) {
          const std::string bytes = half(k);
          if (!f->write(bytes.data(), bytes.size()).ok()) _exit(3);
        }
        _exit(0);
      },
      ::testing::KilledBySignal(SIGKILL), "");
  unsetenv("TAV_TEST_KILL_FOLDER");

  EXPECT_TRUE(read_file(fs::path(folder) / "R.FIL") == half(0) + half(1) + half(2) + half(3));
}

}  // namespace
}  // namespace tav
