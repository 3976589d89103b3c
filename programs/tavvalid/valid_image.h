// The three database files of one validation run, held in memory: every record of the name,
// address and miscellaneous file from the header to the header's COUNT. Checks and repairs
// work on this image; a run with corrections writes the records it changed back as whole
// records at the end, a run without corrections leaves the files untouched, so repairs made
// early in a run hold for the rest of it either way.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace tav::tavvalid {

enum class FileId { kName, kAddr, kMisc };

// One file's records: record n (an ID or REC#; 0 the header) at bytes n * length.
// Records beyond the end of the stored file read as zero bytes.
class RecordSet {
 public:
  RecordSet() = default;
  RecordSet(int length, int count);

  int length() const { return length_; }
  int count() const { return count_; }  // header COUNT, never below 0
  bool holds(int n) const { return n >= 0 && n <= count_; }

  std::span<uint8_t> rec(int n) { return {bytes_.data() + offset(n), size_t(length_)}; }
  std::span<const uint8_t> rec(int n) const { return {bytes_.data() + offset(n), size_t(length_)}; }
  std::span<uint8_t> rec_bytes() { return bytes_; }  // every record, the header first
  // Replaces record n by `bytes` (same length); marks it changed when a byte differs.
  void store(int n, std::span<const uint8_t> bytes);
  int16_t get16(int n, int off) const {
    const uint8_t* r = bytes_.data() + offset(n) + off;
    return int16_t(uint16_t(r[0]) | uint16_t(r[1]) << 8);
  }
  uint8_t get8(int n, int off) const { return rec(n)[off]; }
  void set16(int n, int off, int16_t v);
  void set8(int n, int off, uint8_t v);

  bool changed(int n) const { return changed_[n] != 0; }
  bool any_changed() const;

 private:
  size_t offset(int n) const { return size_t(n) * size_t(length_); }
  int length_ = 0;
  int count_ = 0;
  std::vector<uint8_t> bytes_;
  std::vector<uint8_t> changed_;
};

struct ValidImage {
  RecordSet name, addr, misc;

  RecordSet& file(FileId f) { return f == FileId::kName ? name : f == FileId::kAddr ? addr : misc; }
  int persons() const { return name.count(); }
  int addrs() const { return addr.count(); }
  int miscs() const { return misc.count(); }
};

// A stored pointer: the 16-bit field at `off` of record `rec` of file `file`.
struct Link {
  FileId file;
  int rec;
  int off;
};

inline int16_t get_link(ValidImage& db, const Link& l) {
  return db.file(l.file).get16(l.rec, l.off);
}
inline void cut_link(ValidImage& db, const Link& l) {
  db.file(l.file).set16(l.rec, l.off, 0);
}

}  // namespace tav::tavvalid
