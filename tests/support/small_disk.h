// A real small disk for the disk-full tests: a tmpfs of a few KiB mounted for the life of the
// object (needs root; a test skips with why() when it cannot be mounted).
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

namespace tav::test {

class SmallDisk {
 public:
  // Mounts a tmpfs of `kib` KiB at `at` (created when missing).
  SmallDisk(const std::filesystem::path& at, int kib);
  ~SmallDisk();  // unmounts
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;

  bool mounted() const { return mounted_; }
  const std::string& why() const { return why_; }
  const std::filesystem::path& path() const { return at_; }
  // Fills the disk with a file until `bytes` (whole pages) are left free; false when fewer
  // are free already.
  bool leave_free(uint64_t bytes) const;

 private:
  std::filesystem::path at_;
  bool mounted_ = false;
  std::string why_;
};

}  // namespace tav::test
