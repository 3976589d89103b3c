#include "common/database/record_file.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <utility>

namespace tav::db {

RecordFile::RecordFile(std::unique_ptr<HostFile> file, int record_length, bool writable)
    : file_(std::move(file)), length_(record_length), writable_(writable) {
  count_ = host_records();
  host_count_ = count_;
}

// The whole records the host file holds.
int RecordFile::host_records() const {
  uint64_t size = 0;
  if (!file_ || !file_->size(&size).ok()) return 0;
  const uint64_t whole = size / static_cast<uint64_t>(length_);
  return static_cast<int>(std::min<uint64_t>(whole, kMaxRecordNumber));
}

RecordFile::~RecordFile() {
  (void)close();
}

RecordFile::RecordFile(RecordFile&& other) noexcept {
  *this = std::move(other);
}

RecordFile& RecordFile::operator=(RecordFile&& other) noexcept {
  if (this != &other) {
    (void)close();
    file_ = std::move(other.file_);
    length_ = other.length_;
    writable_ = other.writable_;
    count_ = other.count_;
    host_count_ = other.host_count_;
    blocks_ = std::move(other.blocks_);
    loaded_blocks_ = std::exchange(other.loaded_blocks_, 0);
    memory_ = std::move(other.memory_);
    other.count_ = other.host_count_ = 0;
  }
  return *this;
}

Status RecordFile::open(Host& host, std::string_view dos_name, int record_length, bool writable,
                        RecordFile* out) {
  std::unique_ptr<HostFile> file;
  Status s = host.open(dos_name, writable ? OpenMode::kReadWrite : OpenMode::kRead, &file);
  if (!s.ok()) return s;
  *out = RecordFile(std::move(file), record_length, writable);
  return Status::Ok();
}

// Loads block `block_index` and, in the same host read, the unloaded blocks after it that
// the host holds (never a loaded one: it may hold unflushed writes). When that read fails,
// the block alone is read, so an error reaches the caller of the record that meets it.
Status RecordFile::load(int block_index) {
  if (loaded(block_index)) return Status::Ok();
  const int host_blocks = (host_count_ + kBlockRecords - 1) / kBlockRecords;
  const int most = std::clamp(loaded_blocks_, 1, kReadAheadBlocks);
  int run = 1;
  while (run < most && block_index + run < host_blocks && !loaded(block_index + run)) ++run;
  Status s = load_run(block_index, run);
  if (!s.ok() && run > 1) s = load_run(block_index, 1);
  return s;
}

// The block memory, not zeroed (a load writes every byte of its blocks). A file of some
// megabytes asks the host for large pages: loading it then costs a few page faults rather
// than one for every 4 KB. Not for small files, where a large page would be mostly empty.
void RecordFile::allocate_memory() {
  constexpr size_t kLargePage = size_t{2} << 20;
  const size_t bytes = (block_bytes() * kMaxBlocks + kLargePage - 1) / kLargePage * kLargePage;
  void* m = std::aligned_alloc(kLargePage, bytes);
  if (m == nullptr) throw std::bad_alloc();
  if (static_cast<uint64_t>(host_count_) * length_ >= kLargePage) {
    (void)::madvise(m, bytes, MADV_HUGEPAGE);  // a hint: no large pages is no harm
  }
  memory_.reset(static_cast<uint8_t*>(m));
}

// Reads `blocks` blocks from `block_index` in one host read: the part the host holds, zeros
// after it.
Status RecordFile::load_run(int block_index, int blocks) {
  if (!memory_) allocate_memory();
  const int first = block_index * kBlockRecords;  // 0-based record index
  const int on_host = std::clamp(host_count_ - first, 0, blocks * kBlockRecords);
  const size_t whole = block_bytes() * static_cast<size_t>(blocks);
  uint8_t* bytes = block_data(block_index);
  size_t got = 0;
  if (on_host > 0) {
    const size_t len = static_cast<size_t>(on_host) * length_;
    Status s = file_->read_at(static_cast<uint64_t>(first) * length_, bytes, len, &got);
    if (!s.ok()) return s;
  }
  std::memset(bytes + got, 0, whole - got);
  if (blocks_.size() < static_cast<size_t>(block_index + blocks)) {
    blocks_.resize(block_index + blocks);
  }
  for (int i = 0; i < blocks; ++i) blocks_[block_index + i].loaded = true;
  loaded_blocks_ += blocks;
  return Status::Ok();
}

Status RecordFile::view(int n, const uint8_t** out) {
  if (!file_ || n < 1 || n > count_) return Status::Error(kErrRecordNotThere);
  const int index = n - 1;
  const int bi = index / kBlockRecords;
  // Most reads find their block loaded already.
  if (!loaded(bi)) {
    Status s = load(bi);
    if (!s.ok()) return s;
  }
  *out = block_data(bi) + static_cast<size_t>(index % kBlockRecords) * length_;
  return Status::Ok();
}

Status RecordFile::read(int n, std::span<uint8_t> out) {
  if (out.size() < static_cast<size_t>(length_)) return Status::Error(kErrRecordNotThere);
  const uint8_t* bytes = nullptr;
  Status s = view(n, &bytes);
  if (s.ok()) std::memcpy(out.data(), bytes, static_cast<size_t>(length_));
  return s;
}

Status RecordFile::read_records(int n, int k, std::span<uint8_t> out) {
  const size_t len = static_cast<size_t>(std::max(k, 0)) * length_;
  if (!file_ || n < 1 || k < 0 || n - 1 + k > count_ || out.size() < len) {
    return Status::Error(kErrRecordNotThere);
  }
  if (n - 1 + k <= host_count_ && !changed()) {
    size_t got = 0;
    Status s = file_->read_at(static_cast<uint64_t>(n - 1) * length_, out.data(), len, &got);
    if (!s.ok()) return s;
    if (got < len) std::memset(out.data() + got, 0, len - got);
    return Status::Ok();
  }
  for (int i = 0; i < k; ++i) {
    Status s = read(n + i, out.subspan(static_cast<size_t>(i) * length_, length_));
    if (!s.ok()) return s;
  }
  return Status::Ok();
}

Status RecordFile::write(int n, std::span<const uint8_t> in) {
  if (!file_ || n < 1 || n > kMaxRecordNumber || in.size() < static_cast<size_t>(length_)) {
    return Status::Error(kErrRecordNotThere);
  }
  if (!writable_) return Status::Error(kErrWriteProtected);
  const int index = n - 1;
  const int bi = index / kBlockRecords;
  // Most writes (an import's above all) find their block loaded and no gap before it.
  if (!loaded(bi) || count_ / kBlockRecords < bi) {
    Status s = load(bi);
    if (!s.ok()) return s;
    // Blocks between the old end and this record stay zero; they are written out on flush.
    for (int gap = count_ / kBlockRecords; gap < bi; ++gap) {
      Status g = load(gap);
      if (!g.ok()) return g;
      blocks_[gap].dirty = true;
    }
  }
  std::memcpy(block_data(bi) + static_cast<size_t>(index % kBlockRecords) * length_, in.data(),
              length_);
  blocks_[bi].dirty = true;
  count_ = std::max(count_, n);
  return Status::Ok();
}

Status RecordFile::flush() {
  if (!file_) return Status::Ok();
  Status first_error = Status::Ok();
  for (size_t bi = 0; bi < blocks_.size(); ++bi) {
    Block& b = blocks_[bi];
    if (!b.dirty) continue;
    const int first = static_cast<int>(bi) * kBlockRecords;
    const int records = std::clamp(count_ - first, 0, kBlockRecords);
    Status s =
        file_->write_at(static_cast<uint64_t>(first) * length_, block_data(static_cast<int>(bi)),
                        static_cast<size_t>(records) * length_);
    if (!s.ok()) {
      if (first_error.ok()) first_error = s;
      continue;
    }
    b.dirty = false;
  }
  if (writable_) {
    Status s = file_->flush();
    if (first_error.ok() && !s.ok()) first_error = s;
  }
  if (first_error.ok()) host_count_ = count_;
  return first_error;
}

Status RecordFile::sync() {
  Status s = flush();
  if (s.ok() && writable_) s = file_->sync();
  return s;
}

bool RecordFile::changed() const {
  for (const Block& b : blocks_) {
    if (b.dirty) return true;
  }
  return false;
}

std::vector<RecordFile::Span> RecordFile::pending_spans() const {
  std::vector<Span> spans;
  for (size_t bi = 0; bi < blocks_.size(); ++bi) {
    if (!blocks_[bi].dirty) continue;
    const int first = static_cast<int>(bi) * kBlockRecords;
    const int records = std::clamp(count_ - first, 0, kBlockRecords);
    spans.push_back(
        {static_cast<uint64_t>(first) * length_, static_cast<uint64_t>(records) * length_});
  }
  return spans;
}

void RecordFile::discard() {
  blocks_.clear();  // the memory stays: a load writes every byte of its blocks
  loaded_blocks_ = 0;
  host_count_ = host_records();
  count_ = host_count_;
}

Status RecordFile::close() {
  if (!file_) return Status::Ok();
  Status s = flush();
  file_.reset();
  blocks_.clear();
  loaded_blocks_ = 0;
  memory_.reset();
  count_ = host_count_ = 0;
  return s;
}

}  // namespace tav::db
