// A host for tests that behaves like the real one except where a test asks for a fault:
// opening a given file or device fails with a given number (70 for a write-protected disk,
// which a test running as root cannot make for real), or writes to it fail a given number of
// times and then succeed (a printer that goes off line and comes back, a disk that fills).
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "common/platform/host.h"

namespace tav {

class FaultHost : public Host {
 public:
  // Opening `dos_name` fails with `number`, `times` times (-1: always).
  void fail_open(std::string_view dos_name, int number, int times = -1);
  // Writes (write, write_at, flush, sync) to files opened by `dos_name` fail with `number`
  // `times` times (-1: always), then go through. The count holds across reopenings.
  void fail_writes(std::string_view dos_name, int number, int times = -1);
  // Removes every fault.
  void clear_faults();
  // How many opens of `dos_name` were attempted (faulted ones included).
  int open_count(std::string_view dos_name) const;

  Status open(std::string_view dos_name, OpenMode mode, std::unique_ptr<HostFile>* out) override;

  struct Fault {
    int number = 0;
    int times = 0;  // -1: always
    bool fire();
  };

 private:
  static std::string key_of(std::string_view dos_name);

  std::map<std::string, Fault> open_faults_;
  std::map<std::string, std::shared_ptr<Fault>> write_faults_;
  std::map<std::string, int> opens_;
};

}  // namespace tav
