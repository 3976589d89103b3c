/*
 * Injects errors into an otherwise real host, by file name. An open first consults the open
 * faults, then goes to the real Host::open(), and the resulting file is wrapped in a FaultyFile if
 * a write fault is set for that name. The wrapper is chosen at open time, so fail_writes() must
 * come before the open it is to affect. Files share their fault's counter through a shared_ptr,
 * and those already open keep it after clear_faults().
 */
#include "common/platform/fault_host.h"

#include <cctype>

namespace tav {
namespace {

// A file whose writes go through the fault first.
class FaultyFile final : public HostFile {
 public:
  FaultyFile(std::unique_ptr<HostFile> inner, std::shared_ptr<FaultHost::Fault> fault)
      : inner_(std::move(inner)), fault_(std::move(fault)) {}

  Status read_at(uint64_t offset, void* buf, size_t len, size_t* got) override {
    return inner_->read_at(offset, buf, len, got);
  }
  Status write_at(uint64_t offset, const void* buf, size_t len) override {
    if (fault_->fire()) return Status::Error(fault_->number);
    return inner_->write_at(offset, buf, len);
  }
  Status write(const void* buf, size_t len) override {
    // The fault fires before the inner file is touched, so a failed write leaves nothing behind.
    // write_two() and write_repeated() are inherited and call this method for each piece, so each
    // piece uses up one count.
    if (fault_->fire()) return Status::Error(fault_->number);
    return inner_->write(buf, len);
  }
  Status size(uint64_t* out) override { return inner_->size(out); }
  Status flush() override {
    if (fault_->fire()) return Status::Error(fault_->number);
    return inner_->flush();
  }
  Status sync() override {
    // Calls the inner sync() directly, so one sync uses one count even if the inner file flushes
    // as part of it.
    if (fault_->fire()) return Status::Error(fault_->number);
    return inner_->sync();
  }
  Status truncate(uint64_t length) override { return inner_->truncate(length); }
  Status lock(LockKind kind) override { return inner_->lock(kind); }

 private:
  std::unique_ptr<HostFile> inner_;
  std::shared_ptr<FaultHost::Fault> fault_;
};

}  // namespace

bool FaultHost::Fault::fire() {
  // With times = 2 the calls give true, true, then false; a negative count is never lowered and so
  // never runs out.
  if (times == 0) return false;
  if (times > 0) --times;
  return true;
}

std::string FaultHost::key_of(std::string_view dos_name) {
  std::string key;
  for (char c : dos_name) {
    // Blanks and case are ignored but the colon is kept, so "lpt1 :" matches "LPT1:" while "LPT1"
    // is a separate key.
    if (c != ' ') key.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
  }
  return key;
}

void FaultHost::fail_open(std::string_view dos_name, int number, int times) {
  open_faults_[key_of(dos_name)] = Fault{number, times};
}

void FaultHost::fail_writes(std::string_view dos_name, int number, int times) {
  write_faults_[key_of(dos_name)] = std::make_shared<Fault>(Fault{number, times});
}

void FaultHost::clear_faults() {
  open_faults_.clear();
  write_faults_.clear();
}

int FaultHost::open_count(std::string_view dos_name) const {
  auto it = opens_.find(key_of(dos_name));
  return it == opens_.end() ? 0 : it->second;
}

Status FaultHost::open(std::string_view dos_name, OpenMode mode, std::unique_ptr<HostFile>* out) {
  std::string key = key_of(dos_name);
  ++opens_[key];
  if (auto it = open_faults_.find(key); it != open_faults_.end() && it->second.fire()) {
    out->reset();
    return Status::Error(it->second.number);
  }
  // The qualified call runs the base version; a plain open() would call this override again.
  Status s = Host::open(dos_name, mode, out);
  if (!s) return s;
  if (auto it = write_faults_.find(key); it != write_faults_.end()) {
    *out = std::make_unique<FaultyFile>(std::move(*out), it->second);
  }
  return s;
}

}  // namespace tav
