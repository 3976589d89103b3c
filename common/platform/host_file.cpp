// Host files on POSIX descriptors. Sequential writes to regular files are gathered in a
// buffer; a write that cannot push the buffer out takes none of its own bytes, so the
// caller can simply try the same write again (after a printer comes back, a disk is freed).
//
// A full buffer is handed to a writer thread of the file (write-behind): the kernel copies
// it into the page cache while the caller fills a second buffer. The caller waits for the
// writer only when it must hand over the next buffer, and before anything that needs the
// file's bytes in place (flush, close, read, write_at, size, truncate, sync). An error of
// the writer is reported by the next call that must hand over or flush, which then takes
// none of its own bytes either; the next try first sends what the failed write left, then
// goes on, so no byte is lost, doubled or reordered. Devices (printers, pipes) and random
// access files are written at once in the caller's thread, as before.
//
// For the crash tests, TAVRENNA_KILL_AT_WRITE=n makes the process kill itself (SIGKILL) just
// before its n-th write to a regular file: a real crash at a chosen point of an update. A
// hand-over counts as a write in the caller's thread, after the writer finished the one
// before, so a kill leaves the same bytes in the file on every run.
#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <condition_variable>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

#include "common/platform/host_internal.h"

namespace tav::host_internal {
namespace {

Status errno_status() {
  return Status::Error(error_number_from_errno(errno));
}

// The crash tests' kill point: SIGKILL before the n-th write (TAVRENNA_KILL_AT_WRITE=n).
// Called only from the caller's thread.
void count_write() {
  static long kill_at = [] {
    const char* v = std::getenv("TAVRENNA_KILL_AT_WRITE");
    return v ? std::atol(v) : 0L;
  }();
  static long writes = 0;
  if (kill_at > 0 && ++writes >= kill_at) ::kill(::getpid(), SIGKILL);
}

// Writes all of buf through `put` (write or pwrite), retrying short writes and EINTR; *done
// is how many bytes were written, also when it fails. Not counted as a write.
template <typename Put>
Status put_all(const char* buf, size_t len, size_t* done, Put put) {
  *done = 0;
  while (*done < len) {
    ssize_t n = put(buf + *done, len - *done, *done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno_status();
    }
    if (n == 0) return Status::Error(kErrDiskFull);
    *done += static_cast<size_t>(n);
  }
  return Status::Ok();
}

// put_all as one counted write.
template <typename Put>
Status write_all(const char* buf, size_t len, size_t* done, Put put) {
  if (len > 0) count_write();
  return put_all(buf, len, done, put);
}

// The writer thread of one file: writes one handed-over buffer at a time with write(2).
class BackgroundWriter {
 public:
  // Throws std::system_error when no thread can be started.
  explicit BackgroundWriter(int fd) : fd_(fd) {
    // Signals stay with the program's own thread: the writer starts with all of them blocked.
    sigset_t all, old;
    sigfillset(&all);
    pthread_sigmask(SIG_SETMASK, &all, &old);
    try {
      thread_ = std::thread([this] { run(); });
    } catch (...) {
      pthread_sigmask(SIG_SETMASK, &old, nullptr);
      throw;
    }
    pthread_sigmask(SIG_SETMASK, &old, nullptr);
  }
  // Only when no write is running (after finish()).
  ~BackgroundWriter() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stop_ = true;
    }
    wake_.notify_one();
    thread_.join();
  }
  BackgroundWriter(const BackgroundWriter&) = delete;
  BackgroundWriter& operator=(const BackgroundWriter&) = delete;

  // Starts writing bytes[0, len); they stay untouched until finish() returns.
  void start(const char* bytes, size_t len) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      bytes_ = bytes;
      len_ = len;
      busy_ = true;
    }
    wake_.notify_one();
  }

  // Waits for the write started last: its status; *done is how many bytes it wrote.
  Status finish(size_t* done) {
    std::unique_lock<std::mutex> lock(mutex_);
    finished_.wait(lock, [this] { return !busy_; });
    *done = done_;
    return status_;
  }

 private:
  void run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
      wake_.wait(lock, [this] { return busy_ || stop_; });
      if (stop_) return;
      const char* bytes = bytes_;
      const size_t len = len_;
      lock.unlock();
      size_t done = 0;
      Status s = put_all(bytes, len, &done,
                         [&](const char* p, size_t n, size_t) { return ::write(fd_, p, n); });
      lock.lock();
      status_ = s;
      done_ = done;
      busy_ = false;
      finished_.notify_one();
    }
  }

  const int fd_;
  std::mutex mutex_;
  std::condition_variable wake_;      // a write to start, or stop
  std::condition_variable finished_;  // the write is done
  const char* bytes_ = nullptr;
  size_t len_ = 0;
  bool busy_ = false;  // from start() until the write is done
  bool stop_ = false;
  Status status_;
  size_t done_ = 0;
  std::thread thread_;  // last: started once the fields above are there
};

class FdFile final : public HostFile {
 public:
  FdFile(int fd, bool buffered)
      : fd_(fd), buffered_(buffered), buffer_(buffered ? new char[kFileBufferBytes] : nullptr) {}
  ~FdFile() override {
    // As before write-behind: one more try at everything pending, whatever failed before.
    wait_writer();
    failed_ = Status::Ok();
    (void)push();
    writer_.reset();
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
    size_t done = 0;
    return write_all(static_cast<const char*>(buf), len, &done,
                     [&](const char* p, size_t n, size_t at) {
                       return ::pwrite(fd_, p, n, static_cast<off_t>(offset + at));
                     });
  }

  Status write(const void* buf, size_t len) override {
    const char* bytes = static_cast<const char*>(buf);
    if (!buffered_) return put(bytes, len);
    if (pending_ + len > kFileBufferBytes) {
      if (len >= kFileBufferBytes) {
        if (Status s = push(); !s) return s;
        return put(bytes, len);
      }
      if (Status s = hand_over(); !s) return s;
    }
    std::memcpy(buffer_.get() + pending_, bytes, len);
    pending_ += len;
    return Status::Ok();
  }

  Status write_two(std::string_view first, std::string_view second, bool* second_failed) override {
    // Both fit in the buffer: no push, so nothing can fail.
    if (buffered_ && pending_ + first.size() + second.size() <= kFileBufferBytes) {
      *second_failed = false;
      std::memcpy(buffer_.get() + pending_, first.data(), first.size());
      std::memcpy(buffer_.get() + pending_ + first.size(), second.data(), second.size());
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
    wait_writer();
    struct stat st;
    if (::fstat(fd_, &st) != 0) return errno_status();
    *out = static_cast<uint64_t>(st.st_size) + unsent_ + pending_;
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
    size_t done = 0;
    return write_all(bytes, len, &done,
                     [&](const char* p, size_t n, size_t) { return ::write(fd_, p, n); });
  }

  // Waits for the buffer handed to the writer. What a failed write left of it stays unsent,
  // and its error is kept for the next call that hands over or flushes.
  void wait_writer() {
    if (!in_flight_) return;
    in_flight_ = false;
    size_t done = 0;
    Status s = writer_->finish(&done);
    if (!s) {
      unsent_from_ = done;
      unsent_ = handed_ - done;
      failed_ = s;
    }
  }

  // Everything handed to the writer is written: a failure of the writer is reported once,
  // as it is; after it each call tries again to send what the failed write left.
  Status settle() {
    wait_writer();
    if (!failed_.ok()) {
      Status s = failed_;
      failed_ = Status::Ok();
      return s;
    }
    if (unsent_ == 0) return Status::Ok();
    size_t done = 0;
    Status s = write_all(sending_.get() + unsent_from_, unsent_, &done,
                         [&](const char* p, size_t n, size_t) { return ::write(fd_, p, n); });
    unsent_from_ += done;
    unsent_ -= done;
    return s;
  }

  // Writes everything pending in this thread; on failure what could not be sent stays
  // pending.
  Status push() {
    if (!buffered_) return Status::Ok();
    if (Status s = settle(); !s) return s;
    if (pending_ == 0) return Status::Ok();
    size_t done = 0;
    Status s = write_all(buffer_.get(), pending_, &done,
                         [&](const char* p, size_t n, size_t) { return ::write(fd_, p, n); });
    std::memmove(buffer_.get(), buffer_.get() + done, pending_ - done);
    pending_ -= done;
    return s;
  }

  // Hands the buffer to the writer and takes the other one to fill. Without a writer thread
  // (none could be started) the buffer is written here instead.
  Status hand_over() {
    if (Status s = settle(); !s) return s;
    if (pending_ == 0) return Status::Ok();
    if (!writer_) {
      try {
        writer_ = std::make_unique<BackgroundWriter>(fd_);
        sending_.reset(new char[kFileBufferBytes]);
      } catch (const std::system_error&) {
        writer_.reset();
        return push();
      }
    }
    count_write();
    std::swap(buffer_, sending_);
    handed_ = pending_;
    pending_ = 0;
    in_flight_ = true;
    writer_->start(sending_.get(), handed_);
    return Status::Ok();
  }

  int fd_;
  bool buffered_;
  std::unique_ptr<char[]> buffer_;  // kFileBufferBytes bytes when buffered: the one being filled
  size_t pending_ = 0;              // bytes of buffer_ not yet written
  // Write-behind, from the first hand-over on.
  std::unique_ptr<BackgroundWriter> writer_;
  std::unique_ptr<char[]> sending_;  // the buffer handed to the writer
  size_t handed_ = 0;                // bytes of sending_ handed over
  bool in_flight_ = false;           // the writer may be at sending_
  size_t unsent_from_ = 0;           // what a failed write left of sending_: from here,
  size_t unsent_ = 0;                // so many bytes
  Status failed_;                    // the writer's error, not yet reported
};

}  // namespace

std::unique_ptr<HostFile> make_fd_file(int fd, OpenMode mode) {
  bool sequential = mode == OpenMode::kCreate || mode == OpenMode::kAppend;
  struct stat st;
  bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
  return std::make_unique<FdFile>(fd, sequential && regular);
}

}  // namespace tav::host_internal
