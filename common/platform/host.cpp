// The real host: DOS-style names become host paths, files open on POSIX descriptors.
#include "common/platform/host.h"

#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "common/platform/host_internal.h"

namespace tav {
namespace {

std::string drive_folder(char letter) {
  char name[] = "TAVRENNA_DRIVE_X";
  // sizeof counts the closing NUL, so this index is the final X: letter C gives TAVRENNA_DRIVE_C.
  name[sizeof(name) - 2] = letter;
  const char* folder = std::getenv(name);
  return folder && *folder ? folder : "";
}

// The entry of `folder` equal to `leaf` without regard to case, or leaf itself.
std::string match_case_blind(const std::string& folder, const std::string& leaf) {
  std::string dir = folder.empty() ? "." : folder;
  struct stat st;
  // An exact spelling wins over other cases. lstat() also finds a symbolic link whose target is
  // missing, so such a link keeps its name.
  if (leaf == "." || leaf == ".." || ::lstat((dir + "/" + leaf).c_str(), &st) == 0) return leaf;
  DIR* d = ::opendir(dir.c_str());
  if (!d) return leaf;
  std::string found = leaf;
  while (const dirent* e = ::readdir(d)) {
    // If several entries differ only in case, the first one that readdir() returns is taken.
    if (::strcasecmp(e->d_name, leaf.c_str()) == 0) {
      found = e->d_name;
      break;
    }
  }
  ::closedir(d);
  return found;
}

// `path` with each of its parts matched without regard to case where it exists.
std::string match_path_case_blind(const std::string& path) {
  // Reads path[0] and later path.back(), so the path must not be empty; host_path() returns
  // earlier for an empty name.
  std::string out = path[0] == '/' ? "/" : "";
  size_t start = out.size();
  while (start < path.size()) {
    size_t slash = path.find('/', start);
    if (slash == std::string::npos) slash = path.size();
    std::string part = path.substr(start, slash - start);
    if (!part.empty()) {
      // Each part is looked up in the folder as already matched, so corrected spellings carry down
      // the path. Empty parts are skipped: "/srv//a" becomes "/srv/a".
      std::string folder = out.empty() ? "." : out;
      if (!out.empty() && out.back() != '/') out.push_back('/');
      out += match_case_blind(folder, part);
    }
    start = slash + 1;
  }
  // The closing slash is kept so that bad_path() can still tell that the name is a folder.
  if (path.back() == '/') out.push_back('/');
  return out;
}

bool folder_missing(const std::string& path) {
  size_t slash = path.rfind('/');
  // A bare name lies in the current folder and "/name" in the root; neither counts as missing.
  if (slash == std::string::npos || slash == 0) return false;
  struct stat st;
  return ::stat(path.substr(0, slash).c_str(), &st) != 0;
}

// Errors of open(2) in the suite's numbering: a missing folder is "path not found".
Status open_error(int e, const std::string& path) {
  if (e == ENOENT && folder_missing(path)) return Status::Error(kErrPathNotFound);
  return Status::Error(error_number_from_errno(e));
}

int open_flags(OpenMode mode) {
  switch (mode) {
    case OpenMode::kRead:
      return O_RDONLY;
    case OpenMode::kReadWrite:
      return O_RDWR | O_CREAT;
    case OpenMode::kCreate:
      return O_WRONLY | O_CREAT | O_TRUNC;
    case OpenMode::kAppend:
      return O_WRONLY | O_CREAT | O_APPEND;
  }
  return O_RDONLY;
}

// A name the host cannot hold: empty, a folder, or with a NUL byte (which would cut it).
bool bad_path(const std::string& path) {
  return path.empty() || path.back() == '/' || path.find('\0') != std::string::npos;
}

bool is_screen_device(std::string_view dos_name) {
  std::string n;
  for (char c : dos_name) {
    if (c != ' ') n.push_back(static_cast<char>(c >= 'a' && c <= 'z' ? c - 32 : c));
  }
  // The colon is required here, so "scrn :" is the screen but "SCRN" is an ordinary file name.
  // device_of() differs: it accepts its names with or without the colon.
  return n == "SCRN:";
}

std::unique_ptr<Host>& host_slot() {
  // Built on first use, so host() also works when called while other static objects are being
  // initialised.
  static std::unique_ptr<Host> h = std::make_unique<Host>();
  return h;
}

}  // namespace

std::string Host::host_path(std::string_view dos_name) const {
  std::string name;
  for (char c : dos_name) {
    if (c == ' ') continue;
    name.push_back(c == '\\' ? '/' : c);
  }
  std::string folder;
  if (name.size() >= 2 && name[1] == ':' && std::isalpha(static_cast<unsigned char>(name[0]))) {
    folder = drive_folder(static_cast<char>(std::toupper(static_cast<unsigned char>(name[0]))));
    name.erase(0, 2);
  }
  // With the drive folder "/data", "C:TAVREN  .NAM" becomes "/data/TAVREN.NAM" before case
  // matching. A bare "C:" stays empty, so that bad_path() refuses it instead of naming the folder
  // itself.
  if (!folder.empty() && !name.empty() && name[0] != '/') {
    if (folder.back() != '/') folder.push_back('/');
    name = folder + name;
  }
  if (name.empty()) return name;
  return match_path_case_blind(name);
}

Status Host::open(std::string_view dos_name, OpenMode mode, std::unique_ptr<HostFile>* out) {
  out->reset();
  // Devices are recognised before any path is built, so "LPT1:" does not end up as a file of that
  // name.
  std::string device = host_internal::device_of(dos_name);
  if (!device.empty()) return host_internal::open_device(device, out);
  // The screen device is drawn by the print job, never opened as a file.
  if (is_screen_device(dos_name)) return Status::Error(kErrDeviceUnavailable);
  std::string path = host_path(dos_name);
  if (bad_path(path)) return Status::Error(kErrBadFileName);
  int fd;
  do {
    fd = ::open(path.c_str(), open_flags(mode) | O_CLOEXEC, 0666);
  } while (fd < 0 && errno == EINTR);
  if (fd < 0) return open_error(errno, path);
  struct stat st;
  // open(2) accepts a folder when reading only, so the descriptor has to be checked afterwards and
  // closed again.
  if (::fstat(fd, &st) == 0 && S_ISDIR(st.st_mode)) {
    ::close(fd);
    return Status::Error(kErrPathFileAccess);
  }
  *out = host_internal::make_fd_file(fd, mode);
  return Status::Ok();
}

bool Host::exists(std::string_view dos_name) const {
  std::string path = host_path(dos_name);
  struct stat st;
  // Only regular files count: a folder gives false, and a link is judged by its target.
  return !bad_path(path) && ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

Status Host::remove(std::string_view dos_name) {
  std::string path = host_path(dos_name);
  if (bad_path(path)) return Status::Error(kErrBadFileName);
  if (::unlink(path.c_str()) != 0) return open_error(errno, path);
  return Status::Ok();
}

Status Host::rename(std::string_view from, std::string_view to) {
  // The new name is matched without regard to case too, so renaming to "b.nam" where only "B.NAM"
  // exists replaces that file and keeps its spelling.
  std::string a = host_path(from), b = host_path(to);
  if (bad_path(a) || bad_path(b)) return Status::Error(kErrBadFileName);
  if (::rename(a.c_str(), b.c_str()) != 0) return open_error(errno, a);
  return Status::Ok();
}

Status HostFile::write_two(std::string_view first, std::string_view second, bool* second_failed) {
  *second_failed = false;
  // *second_failed has a meaning only when an error is returned, since it is also left true after
  // both writes succeed.
  if (Status s = write(first.data(), first.size()); !s) return s;
  *second_failed = true;
  return write(second.data(), second.size());
}

Status HostFile::write_repeated(std::string_view bytes, int count, int* written) {
  // *written goes up only after a write succeeds, so after an error the caller can go on with
  // count - *written. A count of zero or less writes nothing and succeeds.
  for (*written = 0; *written < count; ++*written) {
    if (Status s = write(bytes.data(), bytes.size()); !s) return s;
  }
  return Status::Ok();
}

// Default for kinds of file that cannot be cut, such as the pipe devices; those that can must
// override it, and lock() below works the same way.
Status HostFile::truncate(uint64_t) {
  return Status::Error(kErrPathFileAccess);
}

Status HostFile::lock(LockKind) {
  return Status::Error(kErrPathFileAccess);
}

Status Host::sync_folder(std::string_view dos_name) {
  std::string path = host_path(dos_name);
  if (bad_path(path)) return Status::Error(kErrBadFileName);
  const size_t slash = path.rfind('/');
  // "A.NAM" gives ".", "/A.NAM" gives "/" and "/d/A.NAM" gives "/d".
  const std::string folder = slash == std::string::npos ? "."
                             : slash == 0               ? "/"
                                                        : path.substr(0, slash);
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  // Passes the file's path, not the folder's, because open_error() tests the parent of what it
  // gets; a missing folder is thus reported as "path not found".
  if (fd < 0) return open_error(errno, path);
  int r;
  do {
    r = ::fsync(fd);
  } while (r != 0 && errno == EINTR);
  // Saved at once because close() may overwrite errno.
  const int e = errno;
  ::close(fd);
  return r == 0 ? Status::Ok() : Status::Error(error_number_from_errno(e));
}

Host& host() {
  return *host_slot();
}

void set_host(std::unique_ptr<Host> h) {
  // The slot is never left empty, so host() can always dereference it. The old host is destroyed
  // here along with its clock offset.
  host_slot() = h ? std::move(h) : std::make_unique<Host>();
}

}  // namespace tav
