#include "common/database/record_file.h"

#include <algorithm>
#include <cstring>

namespace tav::db {

RecordFile::RecordFile(std::unique_ptr<HostFile> file, int record_length, bool writable)
    : file_(std::move(file)), length_(record_length), writable_(writable) {
  uint64_t size = 0;
  if (file_ && file_->size(&size).ok()) {
    const uint64_t whole = size / static_cast<uint64_t>(length_);
    count_ = static_cast<int>(std::min<uint64_t>(whole, kMaxRecordNumber));
  }
  host_count_ = count_;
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

RecordFile::Block& RecordFile::block(int block_index) {
  if (static_cast<size_t>(block_index) >= blocks_.size()) blocks_.resize(block_index + 1);
  auto& b = blocks_[block_index];
  if (!b) {
    b = std::make_unique<Block>();
    // Not zeroed here: load() writes every byte, and most come from the host.
    b->bytes =
        std::make_unique_for_overwrite<uint8_t[]>(static_cast<size_t>(kBlockRecords) * length_);
  }
  return *b;
}

// Reads the part of a block that the host holds; the rest is zero.
Status RecordFile::load(int block_index) {
  Block& b = block(block_index);
  if (b.loaded) return Status::Ok();
  const int first = block_index * kBlockRecords;  // 0-based record index
  const int on_host = std::clamp(host_count_ - first, 0, kBlockRecords);
  const size_t whole = static_cast<size_t>(kBlockRecords) * length_;
  size_t got = 0;
  if (on_host > 0) {
    const size_t len = static_cast<size_t>(on_host) * length_;
    Status s = file_->read_at(static_cast<uint64_t>(first) * length_, b.bytes.get(), len, &got);
    if (!s.ok()) return s;
  }
  std::memset(b.bytes.get() + got, 0, whole - got);
  b.loaded = true;
  return Status::Ok();
}

Status RecordFile::read(int n, std::span<uint8_t> out) {
  if (!file_ || n < 1 || n > count_ || out.size() < static_cast<size_t>(length_)) {
    return Status::Error(kErrRecordNotThere);
  }
  const int index = n - 1;
  const auto bi = static_cast<size_t>(index / kBlockRecords);
  // Most reads find their block loaded already.
  if (bi >= blocks_.size() || !blocks_[bi] || !blocks_[bi]->loaded) {
    Status s = load(static_cast<int>(bi));
    if (!s.ok()) return s;
  }
  std::memcpy(out.data(),
              blocks_[bi]->bytes.get() + static_cast<size_t>(index % kBlockRecords) * length_,
              static_cast<size_t>(length_));
  return Status::Ok();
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
  Status s = load(index / kBlockRecords);
  if (!s.ok()) return s;
  // Blocks between the old end and this record stay zero; they are written out on flush.
  for (int bi = count_ / kBlockRecords; bi < index / kBlockRecords; ++bi) {
    Status gap = load(bi);
    if (!gap.ok()) return gap;
    blocks_[bi]->dirty = true;
  }
  Block& b = *blocks_[index / kBlockRecords];
  std::memcpy(b.bytes.get() + static_cast<size_t>(index % kBlockRecords) * length_, in.data(),
              length_);
  b.dirty = true;
  count_ = std::max(count_, n);
  return Status::Ok();
}

Status RecordFile::flush() {
  if (!file_) return Status::Ok();
  Status first_error = Status::Ok();
  for (size_t bi = 0; bi < blocks_.size(); ++bi) {
    Block* b = blocks_[bi].get();
    if (!b || !b->dirty) continue;
    const int first = static_cast<int>(bi) * kBlockRecords;
    const int records = std::clamp(count_ - first, 0, kBlockRecords);
    Status s = file_->write_at(static_cast<uint64_t>(first) * length_, b->bytes.get(),
                               static_cast<size_t>(records) * length_);
    if (!s.ok()) {
      if (first_error.ok()) first_error = s;
      continue;
    }
    b->dirty = false;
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
  for (const auto& b : blocks_) {
    if (b && b->dirty) return true;
  }
  return false;
}

std::vector<RecordFile::Span> RecordFile::pending_spans() const {
  std::vector<Span> spans;
  for (size_t bi = 0; bi < blocks_.size(); ++bi) {
    const Block* b = blocks_[bi].get();
    if (!b || !b->dirty) continue;
    const int first = static_cast<int>(bi) * kBlockRecords;
    const int records = std::clamp(count_ - first, 0, kBlockRecords);
    spans.push_back(
        {static_cast<uint64_t>(first) * length_, static_cast<uint64_t>(records) * length_});
  }
  return spans;
}

void RecordFile::discard() {
  blocks_.clear();
  uint64_t size = 0;
  if (file_ && file_->size(&size).ok()) {
    const uint64_t whole = size / static_cast<uint64_t>(length_);
    host_count_ = static_cast<int>(std::min<uint64_t>(whole, kMaxRecordNumber));
  }
  count_ = host_count_;
}

Status RecordFile::close() {
  if (!file_) return Status::Ok();
  Status s = flush();
  file_.reset();
  blocks_.clear();
  count_ = host_count_ = 0;
  return s;
}

}  // namespace tav::db
