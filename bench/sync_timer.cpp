// Preloaded by bench/run into a job: adds up the wall time the process spends in fsync and
// fdatasync, and at exit writes the total in seconds to the file named by TAVBENCH_SYNC_LOG
// (only a process that synced writes it: the timing parent, preloaded too, leaves it alone).
// The time a writing job waits for the disk to take its update then shows beside the job's
// own time.
#include <dlfcn.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

namespace {

std::chrono::steady_clock::duration waited{};

int timed(const char* name, int fd) {
  using Sync = int (*)(int);
  auto real = reinterpret_cast<Sync>(dlsym(RTLD_NEXT, name));
  if (real == nullptr) return -1;
  auto start = std::chrono::steady_clock::now();
  int r = real(fd);
  waited += std::chrono::steady_clock::now() - start;
  return r;
}

struct Report {
  ~Report() {
    const char* name = std::getenv("TAVBENCH_SYNC_LOG");
    if (name == nullptr || waited == waited.zero()) return;
    if (std::FILE* f = std::fopen(name, "w")) {
      std::fprintf(f, "%.4f\n", std::chrono::duration<double>(waited).count());
      std::fclose(f);
    }
  }
} report;

}  // namespace

extern "C" int fsync(int fd) { return timed("fsync", fd); }
extern "C" int fdatasync(int fd) { return timed("fdatasync", fd); }
