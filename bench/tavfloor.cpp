// tavfloor: the floors bench/run holds each job against, as whole processes timed the same
// way as the jobs. Each does only the unavoidable part of a job's work, in plain C calls:
//
//   tavfloor read FILE...      reads every file once, whole (what a job over the database
//                              cannot do without)
//   tavfloor lines FILE        reads the file and finds every line end (the least a
//                              transfer-file reader does)
//   tavfloor write FROM TO     writes the bytes of FROM to a new file TO (what a report job
//                              must write)
//
// Prints a number derived from the bytes seen, so the work cannot be optimised away.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr size_t kChunk = 1 << 16;

int fail(const std::string& what) {
  std::fprintf(stderr, "tavfloor: %s\n", what.c_str());
  return 1;
}

// Calls `take` with each chunk of the file; false when it cannot be read.
template <typename Take>
bool read_chunks(const char* path, Take take) {
  const int fd = open(path, O_RDONLY);
  if (fd < 0) return false;
  std::vector<char> buffer(kChunk);
  for (;;) {
    const ssize_t n = read(fd, buffer.data(), buffer.size());
    if (n < 0) {
      close(fd);
      return false;
    }
    if (n == 0) break;
    if (!take(buffer.data(), static_cast<size_t>(n))) {
      close(fd);
      return false;
    }
  }
  close(fd);
  return true;
}

int read_files(int count, char** paths) {
  unsigned long sum = 0;
  for (int i = 0; i < count; ++i) {
    const bool ok = read_chunks(paths[i], [&](const char* bytes, size_t n) {
      sum += static_cast<unsigned char>(bytes[0]) + static_cast<unsigned char>(bytes[n - 1]) + n;
      return true;
    });
    if (!ok) return fail(std::string("cannot read ") + paths[i]);
  }
  std::printf("%lu\n", sum);
  return 0;
}

int count_lines(const char* path) {
  unsigned long lines = 0;
  const bool ok = read_chunks(path, [&](const char* bytes, size_t n) {
    for (const char* p = bytes;
         (p = static_cast<const char*>(std::memchr(p, '\n', n - static_cast<size_t>(p - bytes)))) !=
         nullptr;
         ++p) {
      ++lines;
    }
    return true;
  });
  if (!ok) return fail(std::string("cannot read ") + path);
  std::printf("%lu\n", lines);
  return 0;
}

int write_copy(const char* from, const char* to) {
  const int out = open(to, O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (out < 0) return fail(std::string("cannot create ") + to);
  unsigned long written = 0;
  const bool ok = read_chunks(from, [&](const char* bytes, size_t n) {
    if (write(out, bytes, n) != static_cast<ssize_t>(n)) return false;
    written += n;
    return true;
  });
  if (close(out) != 0 || !ok) return fail(std::string("cannot copy ") + from);
  std::printf("%lu\n", written);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (mode == "read" && argc > 2) return read_files(argc - 2, argv + 2);
  if (mode == "lines" && argc == 3) return count_lines(argv[2]);
  if (mode == "write" && argc == 4) return write_copy(argv[2], argv[3]);
  return fail("usage: tavfloor read FILE... | tavfloor lines FILE | tavfloor write FROM TO");
}
