/*
 * Mounts a tmpfs of a set size and can fill it to a chosen remainder. A failed mount does not
 * throw: mounted_ stays false, why_ holds the system's reason, and the destructor then has nothing
 * to unmount.
 */
#include "tests/support/small_disk.h"

#include <sys/mount.h>
#include <sys/statvfs.h>

#include <cerrno>
#include <cstring>
#include <fstream>

namespace tav::test {

SmallDisk::SmallDisk(const std::filesystem::path& at, int kib) : at_(at) {
  std::filesystem::create_directories(at_);
  const std::string options = "size=" + std::to_string(kib) + "k";
  mounted_ = ::mount("tavrenna-test", at_.c_str(), "tmpfs", 0, options.c_str()) == 0;
  if (!mounted_) why_ = std::strerror(errno);
}

SmallDisk::~SmallDisk() {
  // MNT_DETACH takes the mount out of the tree at once, even while a file on it is still open.
  if (mounted_) (void)::umount2(at_.c_str(), MNT_DETACH);
}

bool SmallDisk::leave_free(uint64_t bytes) const {
  struct statvfs st {};
  if (::statvfs(at_.c_str(), &st) != 0) return false;
  const uint64_t free = uint64_t{st.f_bavail} * st.f_frsize;
  if (free < bytes) return false;
  std::ofstream filler(at_ / "FILLER", std::ios::binary);
  // Real bytes are needed, as a sparse file would take up no pages. With 65536 free and 8192
  // wanted, 57344 are written.
  const std::string block(free - bytes, 'x');
  filler.write(block.data(), static_cast<std::streamsize>(block.size()));
  return static_cast<bool>(filler.flush());
}

}  // namespace tav::test
