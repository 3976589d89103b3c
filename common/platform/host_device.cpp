// The character devices LPT1:, LPT2:, COM1:, COM2:. Each is set by TAVRENNA_<DEVICE>: a
// file path (appended to), or "|command args" (a pipe into a command started without a
// shell, split on blanks). Unset, the device is the file LPT1.PRN (and so on) in the current
// folder. Writes go straight through so a failing printer shows at the line that failed.
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>

#include "common/platform/host_internal.h"

namespace tav::host_internal {
namespace {

// A pipe into a running command; closing waits for the command to end.
class PipeDevice final : public HostFile {
 public:
  PipeDevice(int fd, pid_t pid) : fd_(fd), pid_(pid) {}
  ~PipeDevice() override {
    ::close(fd_);
    (void)wait_child(pid_);
  }
  PipeDevice(const PipeDevice&) = delete;
  PipeDevice& operator=(const PipeDevice&) = delete;

  Status read_at(uint64_t, void*, size_t, size_t* got) override {
    *got = 0;
    return Status::Error(kErrPathFileAccess);
  }
  Status write_at(uint64_t, const void* buf, size_t len) override { return write(buf, len); }
  Status write(const void* buf, size_t len) override {
    const char* p = static_cast<const char*>(buf);
    while (len > 0) {
      ssize_t n = ::write(fd_, p, len);
      if (n < 0) {
        if (errno == EINTR) continue;
        return Status::Error(error_number_from_errno(errno));
      }
      p += n;
      len -= static_cast<size_t>(n);
    }
    return Status::Ok();
  }
  Status size(uint64_t* out) override {
    *out = 0;
    return Status::Ok();
  }
  Status flush() override { return Status::Ok(); }

 private:
  int fd_;
  pid_t pid_;
};

Status open_pipe(const std::string& command_line, std::unique_ptr<HostFile>* out) {
  std::vector<std::string> argv = split_blanks(command_line);
  if (argv.empty()) return Status::Error(kErrDeviceUnavailable);
  int fds[2];
  if (::pipe2(fds, O_CLOEXEC) != 0) return Status::Error(error_number_from_errno(errno));
  int null_fd = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
  // A command that has gone away must give a write error, not end the suite.
  ::signal(SIGPIPE, SIG_IGN);
  pid_t pid = spawn(argv, {}, true, fds[0], null_fd, null_fd);
  ::close(fds[0]);
  if (null_fd >= 0) ::close(null_fd);
  if (pid < 0) {
    ::close(fds[1]);
    return Status::Error(kErrDeviceUnavailable);
  }
  *out = std::make_unique<PipeDevice>(fds[1], pid);
  return Status::Ok();
}

}  // namespace

std::vector<std::string> split_blanks(const std::string& text) {
  std::vector<std::string> words;
  std::string word;
  for (char c : text) {
    if (c == ' ' || c == '\t') {
      if (!word.empty()) words.push_back(std::move(word));
      word.clear();
    } else {
      word.push_back(c);
    }
  }
  if (!word.empty()) words.push_back(std::move(word));
  return words;
}

std::string device_of(std::string_view dos_name) {
  std::string n;
  for (char c : dos_name) {
    if (c != ' ') n.push_back(static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c));
  }
  if (!n.empty() && n.back() == ':') n.pop_back();
  for (const char* d : {"LPT1", "LPT2", "COM1", "COM2"}) {
    if (n == d) return n;
  }
  return "";
}

Status open_device(const std::string& device, std::unique_ptr<HostFile>* out) {
  const char* setting = std::getenv(("TAVRENNA_" + device).c_str());
  std::string target = setting && *setting ? setting : device + ".PRN";
  if (target[0] == '|') return open_pipe(target.substr(1), out);
  int fd;
  do {
    fd = ::open(target.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0666);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) {
    int number = error_number_from_errno(errno);
    // A printer that is not there is "device unavailable", whatever the path said.
    return Status::Error(
        number == kErrFileNotFound || number == kErrPathNotFound ? kErrDeviceUnavailable : number);
  }
  // Devices take every write at once (no buffering), so open them as random access.
  *out = make_fd_file(fd, OpenMode::kReadWrite);
  return Status::Ok();
}

}  // namespace tav::host_internal
