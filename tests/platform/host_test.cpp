/*
 * Drives Host and HostFile against the real file system, devices and child processes of a POSIX
 * machine. Tests point variables such as TAVRENNA_DRIVE_C or TAVRENNA_LPT1 at a temporary folder,
 * a /dev node or a command, open a DOS-style name through a Host, and check the error number or
 * the bytes on disk. A drive file buffers what write() takes, so tests flush or reset it before
 * reading the disk. Environment, current folder, standard input and file size limit belong to the
 * whole process, so helpers change them for one scope and put them back. FaultHost, Alt scan codes
 * and the errno table are checked here too.
 */
#include "common/platform/host.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>

#include "common/platform/fault_host.h"
#include "common/platform/host_internal.h"
#include "common/platform/keys.h"
#include "tests/platform/platform_test_util.h"

namespace tav {
namespace {

using testing::ScopedCwd;
using testing::ScopedEnv;
using testing::TempDir;

// Runs `write` with files limited to 40 bytes and SIGXFSZ ignored, so that a write past the
// limit fails as on a full disk; the limit and the signal are restored before returning.
template <class Write>
Status with_full_disk(Write write) {
  struct rlimit old {};
  EXPECT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
  struct rlimit small = old;
  // Only the soft limit drops. An unprivileged process may raise that again up to the hard limit,
  // whereas a lowered hard limit could not be undone for the tests that follow.
  small.rlim_cur = 40;
  // The default action of SIGXFSZ ends the process, so it must be ignored before the limit drops.
  // The write then fails with EFBIG, which error_number_from_errno maps to the same number as
  // ENOSPC.
  auto old_handler = signal(SIGXFSZ, SIG_IGN);
  EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  // `write` must return rather than throw, since the calls after it are what lifts the limit for
  // the rest of the process.
  Status s = write();
  setrlimit(RLIMIT_FSIZE, &old);
  signal(SIGXFSZ, old_handler);
  return s;
}

// Reads the whole file from offset 0, sized by size(), and cuts the string to the count read_at()
// reports. A short read therefore shows as a shorter string and cannot pass for zero bytes in the
// file.
std::string read_all(HostFile& f) {
  uint64_t size = 0;
  EXPECT_TRUE(f.size(&size).ok());
  std::string out(size, '\0');
  size_t got = 0;
  EXPECT_TRUE(f.read_at(0, out.data(), out.size(), &got).ok());
  out.resize(got);
  return out;
}

TEST(HostPath, MapsDosNames) {
  TempDir c, a;
  c.write("tavren.nam", "x");
  std::filesystem::create_directory(a.file("Sub"));
  a.write("Sub/Desc.Org", "y");
  ScopedEnv drive_c("TAVRENNA_DRIVE_C", c.path());
  // Drive A ends in a slash and drive C does not, while the wanted paths have a single slash in
  // both cases, so joining folder and name must not double it.
  ScopedEnv drive_a("TAVRENNA_DRIVE_A", a.path() + "/");
  // Unset on purpose: a value inherited from the caller's environment would change the result of
  // the B: case.
  ScopedEnv drive_b("TAVRENNA_DRIVE_B", std::nullopt);
  struct Case {
    const char* name;
    std::string dos, want;
  } cases[] = {
      {"blanks removed, existing file matched case-blind", "C:TAVREN  .NAM", c.file("tavren.nam")},
      {"lower-case drive letter", "c:tavren.NAM", c.file("tavren.nam")},
      {"new file kept as written", "C:NEW   .DAT", c.file("NEW.DAT")},
      {"backslash is a folder separator", "A:Sub\\NEW.ORG", a.file("Sub/NEW.ORG")},
      {"every part matched case-blind", "A:SUB\\DESC.ORG", a.file("Sub/Desc.Org")},
      {"unset drive is the current folder", "B:SELECT  .WRK  ", "SELECT.WRK"},
      {"no drive is the current folder", "REPORT  .FIL  ", "REPORT.FIL"},
  };
  Host h;
  for (const Case& t : cases) {
    SCOPED_TRACE(t.name);
    EXPECT_EQ(h.host_path(t.dos), t.want);
  }
}

TEST(HostOpen, ReportsErrorsInTheSuitesNumbering) {
  TempDir d;
  std::filesystem::create_directory(d.file("folder"));
  ScopedEnv drive_c("TAVRENNA_DRIVE_C", d.path());
  ScopedEnv drive_z("TAVRENNA_DRIVE_Z", "/dev");
  struct Case {
    const char* name;
    // A std::string with an explicit length carries the NUL case: "C:A", the NUL and "B.DAT" make
    // 3 + 1 + 5 = 9 bytes. Built from the bare literal, the name would end after "C:A".
    std::string dos;
    OpenMode mode;
    int want;
  } cases[] = {
      {"missing file read", "C:NONE.DAT", OpenMode::kRead, kErrFileNotFound},
      {"missing folder", "C:NOWHERE\\X.DAT", OpenMode::kCreate, kErrPathNotFound},
      {"a folder is not a file", "C:folder", OpenMode::kRead, kErrPathFileAccess},
      {"blank name", "      ", OpenMode::kCreate, kErrBadFileName},
      {"drive only", "C:", OpenMode::kCreate, kErrBadFileName},
      {"NUL byte in the name", std::string("C:A\0B.DAT", 9), OpenMode::kCreate, kErrBadFileName},
      {"screen device is not a file", "SCRN:", OpenMode::kCreate, kErrDeviceUnavailable},
  };
  Host h;
  for (const Case& t : cases) {
    SCOPED_TRACE(t.name);
    std::unique_ptr<HostFile> f;
    Status s = h.open(t.dos, t.mode, &f);
    EXPECT_EQ(s.number(), t.want);
    // A failed open must hand out no file along with the error.
    EXPECT_EQ(f, nullptr);
  }
}

TEST(HostOpen, WriteToAFullDeviceGivesDiskFull) {
  // On Linux /dev/full can be opened but refuses each write with ENOSPC, so with drive Z mapped to
  // /dev the name Z:full is a disk without room for a single byte.
  ScopedEnv drive_z("TAVRENNA_DRIVE_Z", "/dev");
  Host h;
  std::unique_ptr<HostFile> f;
  ASSERT_TRUE(h.open("Z:full", OpenMode::kCreate, &f).ok());
  // The error is expected from write() itself, with no flush in between, unlike a regular file,
  // whose buffered write succeeds and fails only at the flush.
  EXPECT_EQ(f->write("abc", 3).number(), kErrDiskFull);
  EXPECT_EQ(f->write_at(0, "abc", 3).number(), kErrDiskFull);
}

TEST(HostOpen, ModesCreateTruncateAndAppend) {
  TempDir d;
  ScopedEnv drive_c("TAVRENNA_DRIVE_C", d.path());
  Host h;
  std::unique_ptr<HostFile> f;
  ASSERT_TRUE(h.open("C:A.TXT", OpenMode::kCreate, &f).ok());
  ASSERT_TRUE(f->write("hello", 5).ok());
  ASSERT_TRUE(f->flush().ok());
  f.reset();
  // The lower-case name finds the existing A.TXT, and writing goes on after the 5 bytes already
  // there, which makes 11 in all.
  ASSERT_TRUE(h.open("c:a.txt", OpenMode::kAppend, &f).ok());
  ASSERT_TRUE(f->write(" world", 6).ok());
  f.reset();  // closing pushes the buffer out
  EXPECT_EQ(d.read("A.TXT"), "hello world");

  ASSERT_TRUE(h.open("C:A.TXT", OpenMode::kReadWrite, &f).ok());
  // Offsets count from 0, so 6 is the "w" of "world".
  ASSERT_TRUE(f->write_at(6, "W", 1).ok());
  // The text fills offsets 0 to 10. Writing at 13 leaves 11 and 12 as the hole and makes the file
  // 14 bytes long.
  ASSERT_TRUE(f->write_at(13, "!", 1).ok());  // past the end: a hole of zero bytes
  EXPECT_EQ(read_all(*f), std::string("hello World\0\0!", 14));
  char buf[8];
  // Starts at a count that no read below can give, so the checks show that read_at() stores one.
  size_t got = 99;
  // Eight bytes are asked for at offset 12 of 14, so only offsets 12 and 13 are left to read.
  ASSERT_TRUE(f->read_at(12, buf, sizeof buf, &got).ok());
  EXPECT_EQ(got, 2u);  // short at the end of the file
  // Starting beyond the end is a success with a count of zero, not an error.
  ASSERT_TRUE(f->read_at(100, buf, sizeof buf, &got).ok());
  EXPECT_EQ(got, 0u);
  f.reset();

  // Opening an existing file with kCreate empties it, even when nothing is written afterwards.
  ASSERT_TRUE(h.open("C:A.TXT", OpenMode::kCreate, &f).ok());
  f.reset();
  EXPECT_EQ(d.read("A.TXT"), "");
  // kReadWrite creates a file that is not there, where kRead reports kErrFileNotFound. The
  // lower-case lookup then finds it.
  ASSERT_TRUE(h.open("C:NEW.DAT", OpenMode::kReadWrite, &f).ok());
  EXPECT_TRUE(h.exists("C:new.dat"));
}

// A file size limit makes the buffered write fail at flush time like a full disk; the data
// stays pending, so a flush after room is made writes everything.
TEST(HostFile, FlushReportsDiskFullAndKeepsTheData) {
  TempDir d;
  ScopedEnv drive_c("TAVRENNA_DRIVE_C", d.path());
  Host h;
  std::unique_ptr<HostFile> f;
  ASSERT_TRUE(h.open("C:R.FIL", OpenMode::kCreate, &f).ok());
  std::string line(100, 'x');
  ASSERT_TRUE(f->write(line.data(), line.size()).ok());

  // Only the flush runs under the limit. The kernel may take the first 40 of the 100 bytes before
  // it refuses the rest, so the comparison at the end would show a lost tail as well as a
  // beginning written twice.
  Status full = with_full_disk([&] { return f->flush(); });

  EXPECT_EQ(full.number(), kErrDiskFull);
  ASSERT_TRUE(f->flush().ok());
  f.reset();
  EXPECT_EQ(d.read("R.FIL"), line);
}

// write_two() is two writes in one call: at a full disk the part that failed says so, and
// what the file holds is what two writes would have left (the first part when only the
// second failed; neither when the first failed). The buffer, nearly full, makes the
// part that does not fit push it out into a file size limit.
TEST(HostFile, WriteTwoFailsAsTwoWrites) {
  struct Case {
    size_t first, second;
    bool second_failed;
  };
  const size_t kBuffer = host_internal::kFileBufferBytes;
  // With 3 bytes free in the buffer, {2, 3} places the first part, leaves 1 byte free and fails on
  // the second. {4, 1} fails on the first part already, and the second, though it would fit, must
  // not be written either.
  for (const Case& c : {Case{2, 3, true}, Case{4, 1, false}}) {
    TempDir d;
    ScopedEnv drive_c("TAVRENNA_DRIVE_C", d.path());
    Host h;
    std::unique_ptr<HostFile> f;
    ASSERT_TRUE(h.open("C:R.FIL", OpenMode::kCreate, &f).ok());
    const std::string before(kBuffer - 3, 'x');
    ASSERT_TRUE(f->write(before.data(), before.size()).ok());
    const std::string first(c.first, 'a'), second(c.second, 'b');
    // Starts as the opposite of the wanted value, so the check passes only if write_two() sets it.
    bool second_failed = !c.second_failed;

    Status full = with_full_disk([&] { return f->write_two(first, second, &second_failed); });

    EXPECT_EQ(full.number(), kErrDiskFull) << c.first;
    EXPECT_EQ(second_failed, c.second_failed) << c.first;
    // The limit is lifted by now, so this brings the bytes that were accepted to disk. The refused
    // part must not turn up among them.
    ASSERT_TRUE(f->flush().ok());
    f.reset();
    EXPECT_EQ(d.read("R.FIL"), c.second_failed ? before + first : before) << c.first;
  }
}

// write_repeated() likewise: the copies that fit in the buffer are written, the first that
// needs the buffer pushed out into a file size limit fails, and *written counts the others.
TEST(HostFile, WriteRepeatedFailsAsSeparateWrites) {
  TempDir d;
  ScopedEnv drive_c("TAVRENNA_DRIVE_C", d.path());
  Host h;
  std::unique_ptr<HostFile> f;
  ASSERT_TRUE(h.open("C:R.FIL", OpenMode::kCreate, &f).ok());
  // Leaves 5 bytes free. Two copies of the 2-byte line end take 4 of them, and the third copy no
  // longer fits in the last one, hence the count of 2 below.
  const std::string before(host_internal::kFileBufferBytes - 5, 'x');
  ASSERT_TRUE(f->write(before.data(), before.size()).ok());
  int written = -1;

  Status full = with_full_disk([&] { return f->write_repeated("\r\n", 5, &written); });

  EXPECT_EQ(full.number(), kErrDiskFull);
  EXPECT_EQ(written, 2);
  // The caller resumes by asking for 5 - 2 = 3 more. The file then holds exactly five line ends,
  // so the failed copy left nothing behind, not even a lone CR.
  ASSERT_TRUE(f->write_repeated("\r\n", 3, &written).ok());  // room again: the rest
  EXPECT_EQ(written, 3);
  f.reset();
  EXPECT_EQ(d.read("R.FIL"), before + "\r\n\r\n\r\n\r\n\r\n");
}

TEST(HostFile, WriteTwoInTheBufferIsBothParts) {
  TempDir d;
  ScopedEnv drive_c("TAVRENNA_DRIVE_C", d.path());
  Host h;
  std::unique_ptr<HostFile> f;
  ASSERT_TRUE(h.open("C:R.FIL", OpenMode::kCreate, &f).ok());
  std::string want;
  bool second_failed = true;
  for (int i = 0; want.size() < 3 * host_internal::kFileBufferBytes; ++i) {  // several buffers
    // Lengths run from 0 to 149, so the seam between text and line end meets the buffer's end at
    // changing places, and an empty first part occurs too. The changing letter makes lost or
    // swapped lines show.
    const std::string line(static_cast<size_t>(i % 150), static_cast<char>('a' + i % 26));
    ASSERT_TRUE(f->write_two(line, "\r\n", &second_failed).ok());
    want += line + "\r\n";
  }
  f.reset();
  // Comparing inside EXPECT_TRUE keeps a failure from printing both strings, each several buffers
  // long.
  EXPECT_TRUE(d.read("R.FIL") == want);
}

TEST(HostFile, RemoveAndRename) {
  TempDir d;
  d.write("old.dat", "1");
  ScopedEnv drive_c("TAVRENNA_DRIVE_C", d.path());
  Host h;
  // The old name is matched case-blind and finds old.dat, while the new one, which matches
  // nothing, is created as written.
  ASSERT_TRUE(h.rename("C:OLD.DAT", "C:NEW.DAT").ok());
  EXPECT_EQ(d.read("NEW.DAT"), "1");
  ASSERT_TRUE(h.remove("C:new.dat").ok());
  EXPECT_FALSE(h.exists("C:NEW.DAT"));
  EXPECT_EQ(h.remove("C:NEW.DAT").number(), kErrFileNotFound);
}

TEST(HostDevice, DefaultIsAFileInTheCurrentFolderAppendedTo) {
  TempDir d;
  // Declared after the TempDir and so destroyed before it: the process leaves the folder before
  // the folder is deleted.
  ScopedCwd cwd(d.path());
  ScopedEnv lpt2("TAVRENNA_LPT2", std::nullopt);
  d.write("LPT2.PRN", "before\n");
  Host h;
  std::unique_ptr<HostFile> f;
  // On a drive file kCreate would empty what is there. A device name keeps the earlier output and
  // adds to it, as paper in a printer would.
  ASSERT_TRUE(h.open("LPT2:", OpenMode::kCreate, &f).ok());
  ASSERT_TRUE(f->write("line\r\n", 6).ok());
  f.reset();
  EXPECT_EQ(d.read("LPT2.PRN"), "before\nline\r\n");
}

TEST(HostDevice, SetToAFileOrAFullDevice) {
  TempDir d;
  ScopedEnv com1("TAVRENNA_COM1", d.file("serial.out"));
  ScopedEnv lpt1("TAVRENNA_LPT1", "/dev/full");
  Host h;
  std::unique_ptr<HostFile> f;
  ASSERT_TRUE(h.open("COM1:", OpenMode::kCreate, &f).ok());
  ASSERT_TRUE(f->write("abc", 3).ok());
  EXPECT_EQ(d.read("serial.out"), "abc");  // written at once, not buffered
  // `f` still holds COM1 here; the successful open puts the new file in its place.
  ASSERT_TRUE(h.open("LPT1:", OpenMode::kCreate, &f).ok());
  EXPECT_EQ(f->write("abc", 3).number(), kErrDiskFull);
}

TEST(HostDevice, PipeToACommandWithoutAShell) {
  TempDir d;
  // The blanks split the arguments; ";" is only a letter of an argument, never a separator.
  ScopedEnv lpt1("TAVRENNA_LPT1", "|echo x;touch " + d.file("bad"));
  Host h;
  std::unique_ptr<HostFile> f;
  ASSERT_TRUE(h.open("LPT1:", OpenMode::kCreate, &f).ok());
  (void)f->write("printed\n", 8);  // echo may have ended already: either outcome is fine
  f.reset();                       // waits for the command to end
  // Checked only after the reset has waited for the command. A shell would have run touch by then,
  // so an earlier look could miss the file.
  EXPECT_FALSE(std::filesystem::exists(d.file("bad")));
}

TEST(HostDevice, PipeErrors) {
  Host h;
  std::unique_ptr<HostFile> f;
  {
    ScopedEnv lpt1("TAVRENNA_LPT1", "|no-such-printer-command-xyz");
    // A command that cannot be started is reported by open(), before anything is written.
    EXPECT_EQ(h.open("LPT1:", OpenMode::kCreate, &f).number(), kErrDeviceUnavailable);
  }
  {
    ScopedEnv lpt1("TAVRENNA_LPT1", "|true");
    ASSERT_TRUE(h.open("LPT1:", OpenMode::kCreate, &f).ok());
    std::string big(1 << 20, 'x');  // more than a pipe holds: the ended command is noticed
    // `true` reads nothing, so the write of 1,048,576 bytes fills the pipe and then fails with
    // EPIPE once the command has ended. A short write could fit in the pipe and succeed. Getting
    // an error number back also requires that SIGPIPE does not end the process.
    EXPECT_EQ(f->write(big.data(), big.size()).number(), kErrDeviceIo);
  }
}

TEST(HostDevice, PipeToACommandReceivesTheBytes) {
  TempDir d;
  ScopedEnv lpt1("TAVRENNA_LPT1", "|dd status=none of=" + d.file("out"));
  Host h;
  std::unique_ptr<HostFile> f;
  // The device is recognised in lower case and without its colon as well.
  ASSERT_TRUE(h.open("lpt1", OpenMode::kCreate, &f).ok());
  ASSERT_TRUE(f->write("one\r\n", 5).ok());
  ASSERT_TRUE(f->write("two\r\n", 5).ok());
  // Closing waits for dd to end, so the output file is complete when it is read.
  f.reset();
  EXPECT_EQ(d.read("out"), "one\r\ntwo\r\n");
}

TEST(HostClock, FixedClockAndOffset) {
  ScopedEnv now("TAVRENNA_NOW", "2024-02-28 23:59:30");
  Host h;
  // The parentheses keep the preprocessor from taking the commas between the braces as separators
  // of macro arguments.
  EXPECT_EQ(h.now(), (DateTime{2024, 2, 28, 23, 59, 30}));
  // TAVRENNA_NOW is still set, so the clock set here must win over it for this Host. The fixed
  // clock stands still between calls, which lets the test compare whole seconds.
  ASSERT_TRUE(h.set_clock(DateTime{1992, 4, 1, 8, 0, 0}));
  EXPECT_EQ(h.now(), (DateTime{1992, 4, 1, 8, 0, 0}));
  EXPECT_FALSE(h.set_clock(DateTime{1992, 2, 30, 8, 0, 0}));
  EXPECT_EQ(h.now(), (DateTime{1992, 4, 1, 8, 0, 0}));  // refused: unchanged
  Host other;
  EXPECT_EQ(other.now(), (DateTime{2024, 2, 28, 23, 59, 30}));  // the offset is per host
}

// The dates test the leap year rule and the limits of each field: 2000 is divisible by 400 and has
// a 29 February, 2100 is divisible by 100 but not by 400 and has none. The year 1979 is refused,
// and 2099 is accepted up to its last second.
TEST(HostClock, ValidDates) {
  struct Case {
    const char* name;
    DateTime t;
    bool valid;
  } cases[] = {
      {"leap day", {2000, 2, 29, 0, 0, 0}, true},
      {"no leap day in 1900s rule", {2100, 2, 29, 0, 0, 0}, false},
      {"not a leap year", {1993, 2, 29, 0, 0, 0}, false},
      {"30 February", {1992, 2, 30, 0, 0, 0}, false},
      {"before the PC clock", {1979, 12, 31, 0, 0, 0}, false},
      {"last second", {2099, 12, 31, 23, 59, 59}, true},
      {"hour 24", {1992, 1, 1, 24, 0, 0}, false},
      {"month 13", {1992, 13, 1, 0, 0, 0}, false},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.name);
    EXPECT_EQ(valid_date_time(t.t), t.valid);
  }
}

TEST(HostClock, BadFixedClockFallsBackToTheHostClock) {
  ScopedEnv now("TAVRENNA_NOW", "2024-02-30 10:00:00");
  EXPECT_NE(Host().now().day, 30);
}

TEST(HostProcess, ProgramsAndCommands) {
  TempDir d;
  // Not a link of the suite (the build folder, searched first, holds those).
  d.write("outsidepg", "#!/bin/sh\necho \"$TAVRENNA_BLOCK:$1\" > \"$2\"\nexit 4\n");
  // The file was written without execute permission, and the kernel requires that bit before it
  // runs the script.
  std::filesystem::permissions(d.file("outsidepg"), std::filesystem::perms::owner_all);
  ScopedEnv path("PATH", d.path() + ":/usr/bin:/bin");
  Host h;
  std::optional<std::string> found = h.find_program("OUTSIDEPG");
  ASSERT_TRUE(found);
  EXPECT_EQ(*found, d.file("outsidepg"));
  EXPECT_FALSE(h.find_program("../outsidepg"));
  EXPECT_FALSE(h.find_program("no-such-program-xyz"));

  // The script writes the added variable and its first argument to the file named by its second,
  // then exits with 4. "a b;c" arrives as one argument, which shows that no shell splits it on the
  // way.
  EXPECT_EQ(h.run_program(*found, {"a b;c", d.file("out")}, {"TAVRENNA_BLOCK=/tmp/blk"}), 4);
  EXPECT_EQ(d.read("out"), "/tmp/blk:a b;c\n");
  // -1 means that the program could not be started. Exit statuses run from 0 to 255, so the two
  // cannot be confused.
  EXPECT_EQ(h.run_program(d.file("missing"), {}, {}), -1);
  EXPECT_EQ(h.run_shell_command("exit 5"), 5);
  ScopedEnv shell("SHELL", d.file("missing-shell"));
  EXPECT_EQ(h.run_interactive_shell(), -1);
}

TEST(FaultHost, OpenFaultsAndAPrinterThatComesBack) {
  TempDir d;
  ScopedEnv drive_c("TAVRENNA_DRIVE_C", d.path());
  ScopedEnv lpt1("TAVRENNA_LPT1", d.file("printer"));
  FaultHost h;
  // The last argument is how many opens fail: the first one below gets the error and the second
  // reaches the real host. open_count() counts both and ignores case.
  h.fail_open("TAVREN.DAT", kErrWriteProtected, 1);
  std::unique_ptr<HostFile> f;
  EXPECT_EQ(h.open("TAVREN.DAT", OpenMode::kReadWrite, &f).number(), kErrWriteProtected);
  EXPECT_TRUE(h.open("TAVREN.DAT", OpenMode::kReadWrite, &f).ok());
  EXPECT_EQ(h.open_count("tavren.dat"), 2);

  h.fail_writes("LPT1:", kErrDeviceIo, 2);
  ASSERT_TRUE(h.open("LPT1:", OpenMode::kCreate, &f).ok());
  EXPECT_EQ(f->write("a", 1).number(), kErrDeviceIo);
  EXPECT_EQ(f->write("a", 1).number(), kErrDeviceIo);
  EXPECT_TRUE(f->write("a", 1).ok());
  // A single "a" shows that the two failed writes did not reach the printer file.
  EXPECT_EQ(d.read("printer"), "a");

  // The fault is set under the blank-padded spelling and hits the open without blanks. Once faults
  // are cleared, the real host answers that the file is missing.
  h.fail_open("C:TAVREN  .NAM", kErrFileAlreadyOpen);
  EXPECT_EQ(h.open("C:TAVREN.NAM", OpenMode::kRead, &f).number(), kErrFileAlreadyOpen);
  h.clear_faults();
  EXPECT_EQ(h.open("C:TAVREN.NAM", OpenMode::kRead, &f).number(), kErrFileNotFound);
}

// The table takes the first and last letter of each keyboard row, because codes run on within a
// row and jump between rows: Q to P is 16 to 25, A to L is 30 to 38, Z to M is 44 to 50. Case does
// not matter, and a digit gives 0.
TEST(Keys, AltLetterScanCodes) {
  struct Case {
    const char* name;
    char letter;
    uint8_t scan;
  } cases[] = {{"Q", 'Q', 16}, {"P", 'p', 25}, {"A", 'A', 30},   {"L", 'l', 38},
               {"Z", 'Z', 44}, {"M", 'm', 50}, {"digit", '1', 0}};
  for (const Case& t : cases) {
    SCOPED_TRACE(t.name);
    EXPECT_EQ(keys::alt_letter_scan(t.letter), t.scan);
  }
}

}  // namespace
}  // namespace tav

namespace tav {
namespace {

// Several causes share one number, and other tests rely on that: EFBIG counts as a full disk,
// which with_full_disk() needs, and EPIPE counts as a device error, which is what a printer
// command that ended early causes. Zero stays zero.
TEST(ErrorNumbers, HostErrorsMapIntoTheSuitesNumbering) {
  struct Case {
    const char* name;
    int e, want;
  } cases[] = {
      {"no file", ENOENT, 53},
      {"busy", EBUSY, 55},
      {"i/o", EIO, 57},
      {"broken pipe", EPIPE, 57},
      {"disk full", ENOSPC, 61},
      {"quota", EDQUOT, 61},
      {"file too big", EFBIG, 61},
      {"bad name", ENAMETOOLONG, 64},
      {"no device", ENXIO, 68},
      {"read-only", EROFS, 70},
      {"no permission", EACCES, 70},
      {"no medium", ENOMEDIUM, 71},
      {"a folder", EISDIR, 75},
      {"wrong mode", EBADF, 75},
      {"not a folder", ENOTDIR, 76},
      {"none", 0, 0},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.name);
    EXPECT_EQ(error_number_from_errno(t.e), t.want);
  }
}

TEST(HostOpen, WritingAFileOpenedForReadingIsAnAccessError) {
  testing::TempDir d;
  d.write("r.dat", "abc");
  testing::ScopedEnv drive_c("TAVRENNA_DRIVE_C", d.path());
  Host h;
  std::unique_ptr<HostFile> f;
  ASSERT_TRUE(h.open("C:R.DAT", OpenMode::kRead, &f).ok());
  // The open itself succeeds; the mode it was opened with is what forbids the write.
  EXPECT_EQ(f->write_at(0, "x", 1).number(), kErrPathFileAccess);
}

// Runs the interactive shell `shell` with `input` as its standard input.
int shell_with_input(const std::string& shell, const std::string& input) {
  ScopedEnv shell_env("SHELL", shell);
  int fds[2];
  // -2 marks a failed setup, apart from the -1 of a shell that could not be started and from exit
  // statuses.
  if (::pipe(fds) != 0) return -2;
  // The input goes in before there is a reader, so it must fit in the pipe, as the few bytes used
  // here do. Closing the write end afterwards lets the shell see the end of its input.
  const ssize_t written = ::write(fds[1], input.data(), input.size());
  ::close(fds[1]);
  // Descriptor 0 belongs to the whole test process, so a copy is kept and put back after the shell
  // has ended.
  const int saved = ::dup(0);
  ::dup2(fds[0], 0);
  ::close(fds[0]);
  const int status = written < 0 ? -2 : Host().run_interactive_shell();
  ::dup2(saved, 0);
  ::close(saved);
  return status;
}

TEST(HostProcess, ExitInCapitalsLeavesTheShell) {
  for (const char* shell : {"/bin/sh", "/bin/bash", "/bin/dash"}) {
    if (!std::filesystem::exists(shell)) continue;
    SCOPED_TRACE(shell);
    // A shell that took EXIT for an unknown command would go on to the next line and end with 3,
    // so 7 proves that the capitals worked.
    EXPECT_EQ(shell_with_input(shell, "EXIT 7\nexit 3\n"), 7);
    EXPECT_EQ(shell_with_input(shell, "exit 4\n"), 4);
  }
}

TEST(HostProcess, TheDateCalculatorsShellFindsTheSuitesLinks) {
  // The executable's own folder (the build folder, where the dayspanr link is) comes first
  // on the PATH of the shell, whatever PATH the suite was started with.
  TempDir d;
  ScopedEnv path("PATH", "/usr/bin:/bin");
  Host h;
  const std::string out = d.file("out");
  // From 3 February 1850 to the same day in 1872 is 22 * 365 + 5 leap days = 8035 days. The other
  // 130 days lead across 29 February 1872 to 12 June.
  EXPECT_EQ(h.run_shell_command("dayspanr 1850-02-03 +8165 > " + out), 0);
  EXPECT_EQ(d.read("out"), "1872-06-12\n");
  // A refused date ends with status 2 and its message on standard error, hence "2>". The
  // redirection empties the file first, so the earlier result is gone.
  EXPECT_EQ(h.run_shell_command("dayspanr 1850-02-30 +1 2> " + out), 2);
  EXPECT_EQ(d.read("out"), "dayspanr: not a date of the years 1 to 9999: 1850-02-30\n");
}

}  // namespace
}  // namespace tav
