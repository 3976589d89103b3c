/*
 * Turns a journal into bytes and back, and uses one found on disk to undo an interrupted update.
 * recover_journal drives the reading side: it loads the bytes, decodes them, compares stamps, puts
 * the old contents back and only then deletes the journal. Decoding checks the checksum and each
 * image's range before a database file is written, so roll_back relies on images that lie inside
 * the old lengths. No state is kept between calls.
 */
#include "common/database/journal.h"

#include <algorithm>
#include <memory>

namespace tav::db {
namespace {

constexpr char kMagic[8] = {'T', 'A', 'V', 'J', 'N', 'L', '0', '1'};
// A journal larger than this is no journal of ours: three full files are far smaller.
constexpr uint64_t kMaxJournalBytes = 64ull << 20;

uint32_t crc32(std::span<const uint8_t> bytes) {
  uint32_t c = 0xFFFFFFFFu;
  for (uint8_t b : bytes) {
    c ^= b;
    // 0u - (c & 1u) is all ones when the low bit is set and 0 otherwise, so the polynomial is
    // applied without a branch.
    for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1u)));
  }
  return ~c;
}

// Appends the low `bytes` bytes of v, lowest first: 0x1234 in 4 bytes becomes 34 12 00 00.
void put(std::vector<uint8_t>& out, uint64_t v, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

// Reads little-endian numbers from the front of the bytes; every read is bounds-checked.
class Reader {
 public:
  explicit Reader(std::span<const uint8_t> b) : b_(b) {}
  bool get(int bytes, uint64_t* v) {
    // pos_ never passes the end, so this subtraction cannot wrap; a failed read leaves pos_ and *v
    // alone.
    if (b_.size() - pos_ < static_cast<size_t>(bytes)) return false;
    *v = 0;
    for (int i = 0; i < bytes; ++i) *v |= uint64_t{b_[pos_ + i]} << (8 * i);
    pos_ += bytes;
    return true;
  }
  bool take(uint64_t n, std::span<const uint8_t>* out) {
    // Comparing with what is left, not adding n to pos_, keeps a huge n from overflowing the test.
    if (b_.size() - pos_ < n) return false;
    *out = b_.subspan(pos_, n);
    pos_ += n;
    return true;
  }
  size_t pos() const { return pos_; }

 private:
  std::span<const uint8_t> b_;
  size_t pos_ = 0;
};

Status read_all(Host& host, const std::string& name, std::vector<uint8_t>* out) {
  std::unique_ptr<HostFile> f;
  if (Status s = host.open(name, OpenMode::kRead, &f); !s) return s;
  uint64_t size = 0;
  if (Status s = f->size(&size); !s) return s;
  if (size > kMaxJournalBytes) {
    out->clear();  // too large to be ours: decodes as damaged
    return Status::Ok();
  }
  out->resize(size);
  size_t got = 0;
  if (Status s = f->read_at(0, out->data(), out->size(), &got); !s) return s;
  // After a short read only the bytes that arrived are kept, so decoding judges no zero padding.
  out->resize(got);
  return Status::Ok();
}

// The name file's stamp as it stands on disk; false when it has no header.
bool stamp_on_disk(Host& host, const std::string& name_file, Stamp* out) {
  std::unique_ptr<HostFile> f;
  if (!host.open(name_file, OpenMode::kRead, &f).ok()) return false;
  NameHeader h;
  size_t got = 0;
  if (!f->read_at(0, h.bytes().data(), h.bytes().size(), &got).ok() || got < h.bytes().size()) {
    return false;
  }
  *out = h.stamp();
  return true;
}

// A journal belongs to this database when its stamp is the name file's (no update changes
// that stamp); one of another database's files must never be written into these.
bool belongs(Host& host, const DbNames& names, const Journal& j) {
  Stamp now{};
  return stamp_on_disk(host, names[0], &now) && now == j.stamp;
}

}  // namespace

std::string journal_name(std::string_view name_file) {
  std::string name(name_file);
  const size_t dot = name.rfind('.');
  const size_t sep = name.find_last_of(":\\/");
  // A dot counts only after the last separator: "C:\A.B\NAMES" keeps its folder name and gives
  // "C:\A.B\NAMES.JNL".
  if (dot != std::string::npos && (sep == std::string::npos || dot > sep)) name.erase(dot);
  while (!name.empty() && name.back() == ' ') name.pop_back();
  return name + ".JNL";
}

std::vector<uint8_t> encode_journal(const Journal& j) {
  std::vector<uint8_t> out;
  for (char c : kMagic) out.push_back(static_cast<uint8_t>(c));
  for (uint8_t b : j.stamp) out.push_back(b);
  for (uint64_t len : j.old_length) put(out, len, 8);
  put(out, j.images.size(), 4);
  for (const Journal::Image& i : j.images) {
    put(out, static_cast<uint64_t>(i.file), 1);
    put(out, i.offset, 8);
    put(out, i.bytes.size(), 4);
    out.insert(out.end(), i.bytes.begin(), i.bytes.end());
  }
  // The checksum is computed before put appends to out, so it does not cover its own four bytes.
  put(out, crc32(out), 4);
  return out;
}

bool decode_journal(std::span<const uint8_t> bytes, Journal* out) {
  // The minimum size also keeps the subtractions of 4 below from wrapping.
  if (bytes.size() < sizeof(kMagic) + 4 ||
      !std::equal(std::begin(kMagic), std::end(kMagic), bytes.begin())) {
    return false;
  }
  const std::span<const uint8_t> body = bytes.first(bytes.size() - 4);
  Reader crc(bytes.subspan(bytes.size() - 4));
  uint64_t sum = 0;
  if (!crc.get(4, &sum) || sum != crc32(body)) return false;

  Reader r(body);
  std::span<const uint8_t> part;
  Journal j;
  if (!r.take(sizeof(kMagic), &part) || !r.take(j.stamp.size(), &part)) return false;
  std::copy(part.begin(), part.end(), j.stamp.begin());
  for (uint64_t& len : j.old_length) {
    if (!r.get(8, &len) || (len != kNotInUpdate && len > kMaxJournalBytes)) return false;
  }
  uint64_t count = 0;
  if (!r.get(4, &count)) return false;
  // Each image takes at least 13 bytes, so the count is bounded by what the journal holds.
  for (uint64_t n = 0; n < count; ++n) {
    uint64_t file = 0, offset = 0, length = 0;
    if (!r.get(1, &file) || !r.get(8, &offset) || !r.get(4, &length) || file > 2) return false;
    const uint64_t old = j.old_length[file];
    // Tested by subtraction so that offset + length cannot overflow: with old 100 and offset 90,
    // length 10 passes and 11 fails.
    if (old == kNotInUpdate || offset > old || length > old - offset) return false;
    if (!r.take(length, &part)) return false;
    j.images.push_back({static_cast<int>(file), offset, {part.begin(), part.end()}});
  }
  // Bytes left over after the last image make the journal invalid, even with a matching checksum.
  if (r.pos() != body.size()) return false;
  *out = std::move(j);
  return true;
}

Status roll_back(Host& host, const DbNames& names, const Journal& j) {
  Status first = Status::Ok();
  for (int f = 0; f < 3; ++f) {
    if (j.old_length[f] == kNotInUpdate) continue;
    std::unique_ptr<HostFile> file;
    // Never create a file here: one that went away cannot be put back.
    Status s = host.exists(names[f]) ? host.open(names[f], OpenMode::kReadWrite, &file)
                                     : Status::Error(kErrFileNotFound);
    for (const Journal::Image& i : j.images) {
      if (s.ok() && i.file == f) s = file->write_at(i.offset, i.bytes.data(), i.bytes.size());
    }
    // Cutting to the old length drops whatever the update appended; the images restore only what
    // lay inside it.
    if (s.ok()) s = file->truncate(j.old_length[f]);
    if (s.ok()) s = file->sync();
    // A failure in one file does not stop the others from being restored; the first error is the
    // one reported.
    if (first.ok()) first = s;
  }
  return first;
}

Recovery recover_journal(Host& host, const DbNames& names, Status* error) {
  *error = Status::Ok();
  const std::string jnl = journal_name(names[0]);
  if (!host.exists(jnl)) return Recovery::kNone;
  std::vector<uint8_t> bytes;
  if (Status s = read_all(host, jnl, &bytes); !s) {
    *error = s;
    return Recovery::kFailed;
  }
  Journal j;
  // The stamp is compared only after decoding succeeds, since j is unspecified otherwise.
  const bool whole = decode_journal(bytes, &j) && belongs(host, names, j);
  if (whole) {
    // On failure the journal stays. Rolling back again is harmless, because it writes the same
    // bytes and lengths each time.
    if (Status s = roll_back(host, names, j); !s) {
      *error = s;
      return Recovery::kFailed;
    }
  }
  Status s = host.remove(jnl);
  // Without syncing the folder, a crash could bring the removed journal back, and its unchanged
  // stamp would let it undo a later update.
  if (s.ok()) s = host.sync_folder(jnl);
  if (!s.ok()) {
    *error = s;
    return Recovery::kFailed;
  }
  return whole ? Recovery::kRolledBack : Recovery::kRemoved;
}

}  // namespace tav::db
