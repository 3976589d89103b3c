// A file of fixed-length records, read and written whole by record number (record 1 first,
// at byte 0). The records are held in memory in blocks that are loaded on first use and
// written back when the file is flushed or closed. A block is read together with the
// unloaded blocks after it, as many as the file has loaded so far (up to a limit): a walk
// over a large file costs a handful of host reads, a look at its header one block. Reading a
// record that the file does not hold reports "not there" (kErrRecordNotThere) and leaves the
// caller's buffer untouched; it never yields garbage.
#pragma once

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/platform/host.h"
#include "common/platform/status.h"

namespace tav::db {

// "Bad record number": a record that the file does not hold, or a number outside 1 ... 32768.
inline constexpr int kErrRecordNotThere = kErrBadRecordNumber;

inline bool not_there(const Status& s) {
  return s.number() == kErrRecordNotThere;
}

// Record numbers are 16-bit IDs plus one: ID 32767 is record 32768.
inline constexpr int kMaxRecordNumber = 32768;

class RecordFile {
 public:
  RecordFile() = default;
  // Takes over an open host file; `record_length` bytes per record.
  RecordFile(std::unique_ptr<HostFile> file, int record_length, bool writable);
  ~RecordFile();  // flushes; an error there is lost, so call close() to see it
  RecordFile(RecordFile&&) noexcept;
  RecordFile& operator=(RecordFile&&) noexcept;
  RecordFile(const RecordFile&) = delete;
  RecordFile& operator=(const RecordFile&) = delete;

  // Opens `dos_name` through the host: read only, or read and write (created when missing).
  static Status open(Host& host, std::string_view dos_name, int record_length, bool writable,
                     RecordFile* out);

  bool is_open() const { return file_ != nullptr; }
  int record_length() const { return length_; }
  // Number of whole records the file holds (records written but not yet flushed included).
  int record_count() const { return count_; }

  // Copies record `n` into `out` (record_length bytes). kErrRecordNotThere when the file
  // does not hold it; a host read error otherwise.
  Status read(int n, std::span<uint8_t> out);
  // Record `n` where it lies, for reading with no copy: its loaded block. Valid while the file
  // stays open (a later write of the record shows through). Not there and errors as read().
  Status view(int n, const uint8_t** out);
  // Copies records n ... n + k - 1 into `out` (k * record_length bytes), as k reads would;
  // a file without unflushed changes is read in one host read, past the blocks.
  Status read_records(int n, int k, std::span<uint8_t> out);
  // Replaces record `n` (record_length bytes from `in`). Writing past the end extends the
  // file; records skipped over are zero bytes. Fails with 70 on a read-only file.
  Status write(int n, std::span<const uint8_t> in);

  // Writes every changed block to the host and flushes it (61 when the disk is full).
  Status flush();
  // flush(), then waits until the bytes are on the disk (fsync).
  Status sync();

  // What flush() would write, for the update layer's journal: whether anything changed, and
  // the byte ranges (offset, length) it would write.
  struct Span {
    uint64_t offset;
    uint64_t length;
  };
  bool changed() const;
  std::vector<Span> pending_spans() const;
  // Forgets every change not yet flushed; reads then see the host's bytes again.
  void discard();
  // The open host file (for the update layer's size, before-images and truncation).
  HostFile& host_file() { return *file_; }
  // Flushes and closes; the file is closed even when the flush fails.
  Status close();

 private:
  // A block is the unit of writing back (and of the update layer's journal spans).
  static constexpr int kBlockRecords = 128;
  static constexpr int kMaxBlocks = kMaxRecordNumber / kBlockRecords;
  // The most blocks one host read loads.
  static constexpr int kReadAheadBlocks = 64;
  struct Block {
    bool loaded = false;  // its bytes hold the host's records (zeros after them) and writes
    bool dirty = false;
  };
  int host_records() const;
  Status load(int block_index);
  Status load_run(int block_index, int blocks);
  bool loaded(int block_index) const {
    return static_cast<size_t>(block_index) < blocks_.size() && blocks_[block_index].loaded;
  }
  size_t block_bytes() const { return static_cast<size_t>(kBlockRecords) * length_; }
  uint8_t* block_data(int block_index) {
    return memory_.get() + block_bytes() * static_cast<size_t>(block_index);
  }

  std::unique_ptr<HostFile> file_;
  int length_ = 0;
  bool writable_ = false;
  int count_ = 0;       // records held, in memory and on the host
  int host_count_ = 0;  // whole records on the host when opened or last flushed
  std::vector<Block> blocks_;
  int loaded_blocks_ = 0;  // how far the next read may read ahead
  // Room for every block the file can have, each at its place, in one allocation: the host
  // gives its pages memory only where a block is loaded.
  struct FreeMemory {
    void operator()(uint8_t* p) const { std::free(p); }
  };
  std::unique_ptr<uint8_t[], FreeMemory> memory_;
  void allocate_memory();
};

}  // namespace tav::db
