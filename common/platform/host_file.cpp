// Host files on POSIX descriptors. Sequential writes to regular files are gathered in a
// buffer; a write that cannot push the buffer out takes none of its own bytes, so the
// caller can simply try the same write again (after a printer comes back, a disk is freed).
//
// For the crash tests, TAVRENNA_KILL_AT_WRITE=n makes the process kill itself (SIGKILL) just
// before its n-th write to a regular file: a real crash at a chosen point of an update.
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "common/platform/host_internal.h"

namespace tav::host_internal {
namespace {

Status errno_status() {
  return Status::Error(error_number_from_errno(errno));
}

// The crash tests' kill point: SIGKILL before the n-th write (TAVRENNA_KILL_AT_WRITE=n).
void count_write() {
  static long kill_at = [] {
    const char* v = std::getenv("TAVRENNA_KILL_AT_WRITE");
    return v ? std::atol(v) : 0L;
  }();
  static long writes = 0;
  if (kill_at > 0 && ++writes >= kill_at) ::kill(::getpid(), SIGKILL);
}

// Writes all of buf through `put` (write or pwrite), retrying short writes and EINTR.
template <typename Put>
Status write_all(const char* buf, size_t len, Put put) {
  if (len > 0) count_write();
  size_t done = 0;
  while (done < len) {
    ssize_t n = put(buf + done, len - done, done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno_status();
    }
    if (n == 0) return Status::Error(kErrDiskFull);
    done += static_cast<size_t>(n);
  }
  return Status::Ok();
}

class FdFile final : public HostFile {
 public:
  FdFile(int fd, bool buffered)
      : fd_(fd), buffered_(buffered), buffer_(buffered ? new char[kFileBufferBytes] : nullptr) {}
  ~FdFile() override {
    (void)push();
    ::close(fd_);
  }
  FdFile(const FdFile&) = delete;
  FdFile& operator=(const FdFile&) = delete;

  Status read_at(uint64_t offset, void* buf, size_t len, size_t* got) override {
    *got = 0;
    if (Status s = push(); !s) return s;
    char* out = static_cast<char*>(buf);
    while (*got < len) {
      ssize_t n = ::pread(fd_, out + *got, len - *got, static_cast<off_t>(offset + *got));
      if (n < 0) {
        if (errno == EINTR) continue;
        return errno_status();
      }
      if (n == 0) break;
      *got += static_cast<size_t>(n);
    }
    return Status::Ok();
  }

  Status write_at(uint64_t offset, const void* buf, size_t len) override {
    if (Status s = push(); !s) return s;
    return write_all(static_cast<const char*>(buf), len, [&](const char* p, size_t n, size_t done) {
      return ::pwrite(fd_, p, n, static_cast<off_t>(offset + done));
    });
  }

  Status write(const void* buf, size_t len) override {
    const char* bytes = static_cast<const char*>(buf);
    if (!buffered_) return put(bytes, len);
    if (pending_ + len > kFileBufferBytes) {
      if (Status s = push(); !s) return s;
      if (len >= kFileBufferBytes) return put(bytes, len);
    }
    std::memcpy(buffer_.get() + pending_, bytes, len);
    pending_ += len;
    return Status::Ok();
  }

  Status write_two(std::string_view first, std::string_view second, bool* second_failed) override {
    // Both fit in the buffer: no push, so nothing can fail.
    if (buffered_ && pending_ + first.size() + second.size() <= kFileBufferBytes) {
      *second_failed = false;
      char* at = buffer_.get() + pending_;
      std::memcpy(at, first.data(), first.size());
      at += first.size();
      // The second part is mostly a line end of one or two bytes: stored, not a call.
      if (second.size() == 1) {
        at[0] = second[0];
      } else if (second.size() == 2) {
        std::memcpy(at, second.data(), 2);
      } else {
        std::memcpy(at, second.data(), second.size());
      }
      pending_ += first.size() + second.size();
      return Status::Ok();
    }
    return HostFile::write_two(first, second, second_failed);
  }

  Status write_repeated(std::string_view bytes, int count, int* written) override {
    // All of them fit in the buffer: no push, so nothing can fail.
    if (buffered_ && count > 0 &&
        pending_ + bytes.size() * static_cast<size_t>(count) <= kFileBufferBytes) {
      // The first copy, then what is there copied after itself, doubling each time.
      char* at = buffer_.get() + pending_;
      const size_t total = bytes.size() * static_cast<size_t>(count);
      std::memcpy(at, bytes.data(), bytes.size());
      for (size_t done = bytes.size(); done < total; done *= 2)
        std::memcpy(at + done, at, std::min(done, total - done));
      pending_ += total;
      *written = count;
      return Status::Ok();
    }
    return HostFile::write_repeated(bytes, count, written);
  }

  Status size(uint64_t* out) override {
    struct stat st;
    if (::fstat(fd_, &st) != 0) return errno_status();
    *out = static_cast<uint64_t>(st.st_size) + pending_;
    return Status::Ok();
  }

  Status flush() override { return push(); }

  Status sync() override {
    if (Status s = push(); !s) return s;
    while (::fsync(fd_) != 0) {
      if (errno != EINTR) return errno_status();
    }
    return Status::Ok();
  }

  Status truncate(uint64_t length) override {
    if (Status s = push(); !s) return s;
    while (::ftruncate(fd_, static_cast<off_t>(length)) != 0) {
      if (errno != EINTR) return errno_status();
    }
    return Status::Ok();
  }

  Status lock(LockKind kind) override {
    const int op = kind == LockKind::kNone     ? LOCK_UN
                   : kind == LockKind::kShared ? LOCK_SH | LOCK_NB
                                               : LOCK_EX | LOCK_NB;
    while (::flock(fd_, op) != 0) {
      if (errno == EWOULDBLOCK) return Status::Error(kErrFileAlreadyOpen);
      if (errno != EINTR) return errno_status();
    }
    return Status::Ok();
  }

 private:
  Status put(const char* bytes, size_t len) {
    return write_all(bytes, len,
                     [&](const char* p, size_t n, size_t) { return ::write(fd_, p, n); });
  }
  // Sends the buffer; on failure what could not be sent stays pending.
  Status push() {
    if (pending_ == 0) return Status::Ok();
    size_t done = 0;
    Status s = write_all(buffer_.get(), pending_, [&](const char* p, size_t n, size_t) {
      ssize_t w = ::write(fd_, p, n);
      if (w > 0) done += static_cast<size_t>(w);
      return w;
    });
    std::memmove(buffer_.get(), buffer_.get() + done, pending_ - done);
    pending_ -= done;
    return s;
  }

  int fd_;
  bool buffered_;
  std::unique_ptr<char[]> buffer_;  // kFileBufferBytes bytes when buffered
  size_t pending_ = 0;              // bytes of buffer_ not yet written
};

}  // namespace

std::unique_ptr<HostFile> make_fd_file(int fd, OpenMode mode) {
  bool sequential = mode == OpenMode::kCreate || mode == OpenMode::kAppend;
  struct stat st;
  bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  return std::make_unique<FdFile>(fd, sequential && regular);
}

}  // namespace tav::host_internal
