// The host layer: everything the suite needs of the machine beyond the console. DOS-style
// names ("C:TAVREN  .NAM", "LPT1:") become host paths and devices here; the clock carries
// the suite's own offset; shells and outside programs start here. Host is an interface so
// that tests can inject faults (a full disk, a printer that goes off line, a write-protected
// folder) by overriding one call of the real host.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/platform/status.h"

namespace tav {

enum class LockKind { kNone, kShared, kExclusive };

// An open host file or device. Files are random access; devices only take write().
class HostFile {
 public:
  virtual ~HostFile() = default;
  // Reads up to len bytes at offset; *got is what was read (short at the end of the file).
  virtual Status read_at(uint64_t offset, void* buf, size_t len, size_t* got) = 0;
  virtual Status write_at(uint64_t offset, const void* buf, size_t len) = 0;
  // Writes at the end of what was written so far (sequential files and devices). Sequential
  // files gather writes in a buffer; a write that fails takes none of its own bytes, so the
  // same write can simply be tried again.
  virtual Status write(const void* buf, size_t len) = 0;
  // `first` and then `second` as two calls of write() would write them, in one call (a
  // report line and its line end). When one of them fails, *second_failed says which; a
  // failed second leaves the first written.
  virtual Status write_two(std::string_view first, std::string_view second, bool* second_failed);
  // `bytes` `count` times, as `count` calls of write() would write them, in one call (the
  // blank lines that fill a page); *written is how many of them were written, also when
  // one failed.
  virtual Status write_repeated(std::string_view bytes, int count, int* written);
  virtual Status size(uint64_t* out) = 0;
  // Pushes everything written to the host; a failing flush reports the error (disk full).
  virtual Status flush() = 0;
  // Flushes and then waits until the host has the bytes on its disk (fsync): what a commit
  // relies on. Devices have nothing to wait for.
  virtual Status sync() { return flush(); }
  // Cuts (or extends with zero bytes) the file to `length` bytes.
  virtual Status truncate(uint64_t length);
  // Takes, changes or drops this open file's advisory lock without waiting (flock: held by
  // this open file until it is closed or unlocked). kErrFileAlreadyOpen when another open
  // file holds a lock that conflicts.
  virtual Status lock(LockKind kind);
};

enum class OpenMode {
  kRead,       // existing file, read only
  kReadWrite,  // random access; a missing file is created empty
  kCreate,     // created or emptied, written sequentially
  kAppend,     // created when missing, written at its end
};

struct DateTime {
  int year = 1980, month = 1, day = 1;
  int hour = 0, minute = 0, second = 0;
  friend bool operator==(const DateTime&, const DateTime&) = default;
};

// The years the suite's clock accepts, as the PC's clock did.
inline constexpr int kMinYear = 1980;
inline constexpr int kMaxYear = 2099;
// True for a real calendar date from kMinYear to kMaxYear and a time of 00:00:00-23:59:59.
bool valid_date_time(const DateTime& t);

class Host {
 public:
  virtual ~Host() = default;

  // The host path of a DOS-style name: blanks removed, "X:" mapped to the folder of
  // TAVRENNA_DRIVE_X (default: the current folder), "\" read as "/". An existing file is
  // matched without regard to case; otherwise the name is kept as written.
  virtual std::string host_path(std::string_view dos_name) const;

  // Opens a file by DOS name. Device names ("LPT1:", "LPT2:", "COM1:", "COM2:") open the
  // device set by TAVRENNA_LPT1 ... (a file appended to, or "|command" a pipe to a command
  // started without a shell; default the file LPT1.PRN ... in the current folder).
  // "SCRN:" is drawn by the print job and gives 68 here. Errors: 53 no such file, 76 no
  // such folder, 70 no permission or read-only, 61 disk full, 64 empty name, 75 a folder,
  // 68 a device that cannot be opened. kReadWrite and kAppend create a missing file.
  // Sequential writes to regular files are buffered: call flush() and check it.
  virtual Status open(std::string_view dos_name, OpenMode mode, std::unique_ptr<HostFile>* out);
  virtual bool exists(std::string_view dos_name) const;
  virtual Status remove(std::string_view dos_name);
  // Renames a file; an existing file of the new name is replaced.
  virtual Status rename(std::string_view from, std::string_view to);
  // Waits until the folder holding `dos_name` has its entries on disk (fsync of the folder),
  // so that a file just created or removed stays so after a crash.
  virtual Status sync_folder(std::string_view dos_name);

  // The suite's clock: the host clock (or TAVRENNA_NOW) plus the offset set by the menu.
  virtual DateTime now() const;
  // Makes now() answer `when` from this moment on; the host clock is never changed.
  // Refuses (false, nothing changed) a date or time that valid_date_time() rejects.
  bool set_clock(const DateTime& when);

  // An interactive shell ($SHELL, else /bin/sh); returns its exit status.
  virtual int run_interactive_shell();
  // A command line through /bin/sh -c (only for DAYSPANR), with the executable's own folder
  // first on its PATH; returns its exit status.
  virtual int run_shell_command(const std::string& command_line);
  // Path of an outside program by its name (looked up in lower case, never a path): the
  // executable's own folder first, then PATH.
  virtual std::optional<std::string> find_program(std::string_view name) const;
  // Starts a program with an argument list (never through a shell; `args` follow argv[0],
  // which is `path`) and extra environment entries ("NAME=value"); waits for it and returns
  // its exit status (128 + signal when killed), -1 when it cannot start.
  virtual int run_program(const std::string& path, const std::vector<std::string>& args,
                          const std::vector<std::string>& env);

 protected:
  long long clock_offset_seconds_ = 0;
};

// The process-wide host. Tests may install their own (fault-injecting) host; set_host(nullptr)
// puts the real one back. References taken from host() die with the host they name.
Host& host();
void set_host(std::unique_ptr<Host> h);

}  // namespace tav
