#include "programs/tavgedcm/transfer_reader.h"

#include <iconv.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cerrno>
#include <cstring>
#include <vector>

#include "programs/tavgedcm/import_v7.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tav::tavgedcm {
namespace {

// A whole UTF-16 file as UTF-8 (bad sequences are skipped).
std::string utf16_to_utf8(std::string_view bytes, const char* from) {
  iconv_t cd = iconv_open("UTF-8", from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return std::string();
  std::vector<char> src(bytes.begin(), bytes.end());
  char* inp = src.data();
  size_t inleft = src.size();
  std::string out;
  std::array<char, 8192> buf;
  while (inleft > 0) {
    char* outp = buf.data();
    size_t outleft = buf.size();
    const size_t r = iconv(cd, &inp, &inleft, &outp, &outleft);
    out.append(buf.data(), buf.size() - outleft);
    if (r == static_cast<size_t>(-1) && errno != E2BIG) {
      const size_t skip = inleft >= 2 ? 2 : inleft;
      inp += skip;
      inleft -= skip;
    }
  }
  iconv_close(cd);
  return out;
}

// A piece of the file read at once: large enough that the reads cost little, small enough
// that it never counts in the job's memory.
constexpr size_t kPiece = 256 * 1024;

bool is_line_end(char c) {
  return c == '\r' || c == '\n';
}

// The first CR or LF from p on (e when none), eight bytes at a time. The lowest bit that
// bytes_equal() sets is the first such byte's (the bits above it may be wrong).
const char* find_line_end(const char* p, const char* e) {
  for (; e - p >= 8; p += 8) {
    uint64_t w;
    std::memcpy(&w, p, 8);
    if (const uint64_t ends = bytes_equal(w, '\r') | bytes_equal(w, '\n'); ends != 0) {
      if constexpr (std::endian::native == std::endian::little) {
        return p + std::countr_zero(ends) / 8;
      }
      break;
    }
  }
  while (p < e && !is_line_end(*p)) ++p;
  return p;
}

// find_line_end() that also tells whether the bytes before the end hold a NUL or (with
// `highs` all 0x80s) a byte above 127. Below the lowest bit bytes_equal() sets for a line end
// or a NUL, its bits are right, so the bytes before the end are told exactly.
const char* find_line_end_noting(const char* p, const char* e, uint64_t highs, bool* odd) {
  if constexpr (std::endian::native == std::endian::little) {
    uint64_t seen = 0;
    for (; e - p >= 8; p += 8) {
      uint64_t w;
      std::memcpy(&w, p, 8);
      const uint64_t odd_bytes = bytes_equal(w, '\0') | (w & highs);
      if (const uint64_t ends = bytes_equal(w, '\r') | bytes_equal(w, '\n'); ends != 0) {
        *odd = (seen | (odd_bytes & ((ends & (~ends + 1)) - 1))) != 0;
        return p + std::countr_zero(ends) / 8;
      }
      seen |= odd_bytes;
    }
    bool any = seen != 0;
    for (; p < e && !is_line_end(*p); ++p) {
      any = any || *p == '\0' || (highs != 0 && static_cast<unsigned char>(*p) >= 0x80);
    }
    *odd = any;
    return p;
  }
  const char* end = find_line_end(p, e);
  *odd = true;  // told by holds_nul_or_high() then
  return end;
}

// The 64 bytes from p, bit i for byte i.
struct Block64 {
  uint64_t ends = 0;    // the byte ends a line (CR or LF)
  uint64_t deeper = 0;  // it is a digit 1 to 9 (a line beginning with it is no level-0 line)
};
Block64 block64(const char* p) {
  Block64 b;
#if defined(__SSE2__)
  for (int k = 0; k < 4; ++k) {
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * k));
    const __m128i ends = _mm_or_si128(_mm_cmpeq_epi8(v, _mm_set1_epi8('\r')),
                                      _mm_cmpeq_epi8(v, _mm_set1_epi8('\n')));
    // (Bytes above 127 are negative here, so never digits.)
    const __m128i digits =
        _mm_and_si128(_mm_cmpgt_epi8(v, _mm_set1_epi8('0')), _mm_cmplt_epi8(v, _mm_set1_epi8(':')));
    b.ends |= static_cast<uint64_t>(static_cast<uint16_t>(_mm_movemask_epi8(ends))) << (16 * k);
    b.deeper |= static_cast<uint64_t>(static_cast<uint16_t>(_mm_movemask_epi8(digits))) << (16 * k);
  }
#else
  for (int i = 0; i < 64; ++i) {
    b.ends |= static_cast<uint64_t>(is_line_end(p[i])) << i;
    b.deeper |= static_cast<uint64_t>(p[i] >= '1' && p[i] <= '9') << i;
  }
#endif
  return b;
}

// The 16 bytes from p, bit i for byte i: the line ends (CR or LF), the NULs and the bytes
// above 127.
struct Block16 {
  uint32_t ends = 0, nuls = 0, highs = 0;
};
Block16 block16(const char* p) {
  Block16 b;
#if defined(__SSE2__)
  const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
  b.ends = static_cast<uint16_t>(_mm_movemask_epi8(_mm_or_si128(
      _mm_cmpeq_epi8(v, _mm_set1_epi8('\r')), _mm_cmpeq_epi8(v, _mm_set1_epi8('\n')))));
  b.nuls = static_cast<uint16_t>(_mm_movemask_epi8(_mm_cmpeq_epi8(v, _mm_setzero_si128())));
  b.highs = static_cast<uint16_t>(_mm_movemask_epi8(v));
#else
  for (int i = 0; i < 16; ++i) {
    b.ends |= static_cast<uint32_t>(is_line_end(p[i])) << i;
    b.nuls |= static_cast<uint32_t>(p[i] == '\0') << i;
    b.highs |= static_cast<uint32_t>(static_cast<unsigned char>(p[i]) >= 0x80) << i;
  }
#endif
  return b;
}

bool is_ascii(std::string_view text) {
  unsigned char any = 0;
  for (const char c : text) any |= static_cast<unsigned char>(c);
  return any < 0x80;
}

// Whether `text` holds a NUL, or (with `high_too`) a byte above 127, eight bytes at a time
// (the last eight may overlap the ones before).
bool holds_nul_or_high(std::string_view text, bool high_too) {
  const uint64_t highs = high_too ? 0x8080808080808080 : 0;
  const auto odd = [highs](const char* at) {
    uint64_t w;
    std::memcpy(&w, at, 8);
    return (bytes_equal(w, '\0') | (w & highs)) != 0;
  };
  const char* p = text.data();
  const char* const e = p + text.size();
  if (e - p < 8) {
    for (; p < e; ++p) {
      if (*p == '\0' || (high_too && static_cast<unsigned char>(*p) >= 0x80)) return true;
    }
    return false;
  }
  for (; e - p > 8; p += 8) {
    if (odd(p)) return true;
  }
  return odd(e - 8);
}

}  // namespace

Status TransferReader::open(Host& host, std::string_view dos_name) {
  std::unique_ptr<HostFile> file;
  if (Status s = host.open(dos_name, OpenMode::kRead, &file); !s.ok()) return s;
  uint64_t size = 0;
  if (Status s = file->size(&size); !s.ok()) return s;
  std::string head(static_cast<size_t>(std::min<uint64_t>(size, 3)), '\0');
  size_t got = 0;
  if (Status s = file->read_at(0, head.data(), head.size(), &got); !s.ok()) return s;
  head.resize(got);
  const bool utf16 =
      head.size() >= 2 &&
      ((static_cast<uint8_t>(head[0]) == 0xFF && static_cast<uint8_t>(head[1]) == 0xFE) ||
       (static_cast<uint8_t>(head[0]) == 0xFE && static_cast<uint8_t>(head[1]) == 0xFF));
  file_ = std::move(file);
  size_ = size;
  buf_.clear();
  held_ = 0;
  buf_at_ = 0;
  error_ = Status::Ok();
  if (!utf16) {
    buf_ = std::move(head);
    held_ = buf_.size();
    prepare();
    return Status::Ok();
  }
  // A UTF-16 file is turned into UTF-8 whole, before the lines are split.
  pos_ = 0;
  fill(static_cast<size_t>(size));
  file_.reset();
  held_changed();
  if (!error_.ok()) return error_;
  buf_.resize(held_);
  open_bytes(std::move(buf_));
  return Status::Ok();
}

void TransferReader::open_bytes(std::string bytes) {
  file_.reset();
  buf_ = std::move(bytes);
  buf_at_ = 0;
  size_ = held_ = buf_.size();
  error_ = Status::Ok();
  prepare();
}

// Looks at the first bytes, which buf_ holds from offset 0.
void TransferReader::prepare() {
  bom_ = false;
  gedcom7_ = false;
  start_ = 0;
  if (!file_ && held_ >= 2 && static_cast<uint8_t>(buf_[0]) == 0xFF &&
      static_cast<uint8_t>(buf_[1]) == 0xFE) {
    buf_ = utf16_to_utf8(std::string_view(buf_).substr(2), "UTF-16LE");
    size_ = held_ = buf_.size();
    bom_ = true;
    charset_ = Charset::kUtf8;
  } else if (!file_ && held_ >= 2 && static_cast<uint8_t>(buf_[0]) == 0xFE &&
             static_cast<uint8_t>(buf_[1]) == 0xFF) {
    buf_ = utf16_to_utf8(std::string_view(buf_).substr(2), "UTF-16BE");
    size_ = held_ = buf_.size();
    bom_ = true;
    charset_ = Charset::kUtf8;
  } else if (held_ >= 3 && buf_.compare(0, 3, "\xEF\xBB\xBF") == 0) {
    start_ = 3;
    bom_ = true;
    charset_ = Charset::kUtf8;
  }
  held_changed();
  rewind();
}

void TransferReader::read_piece(size_t want) {
  // The bytes from pos_ that buf_ holds already move to its front; the rest is read.
  size_t kept = 0;
  if (pos_ >= buf_at_ && pos_ < buf_at_ + held_) {
    kept = static_cast<size_t>(buf_at_ + held_ - pos_);
    std::memmove(buf_.data(), buf_.data() + (pos_ - buf_at_), kept);
  }
  buf_at_ = pos_;
  const size_t total =
      static_cast<size_t>(std::min<uint64_t>(std::max(want, kPiece), size_ - pos_));
  if (buf_.size() < total) buf_.resize(total);
  size_t done = kept;
  while (done < total) {
    size_t got = 0;
    if (Status s = file_->read_at(buf_at_ + done, buf_.data() + done, total - done, &got);
        !s.ok()) {
      error_ = s;
      got = 0;
    }
    if (got == 0) break;
    done += got;
  }
  // A file that ended early (or failed) ends here.
  held_ = done;
  if (done < total) size_ = buf_at_ + done;
  held_changed();
}

void TransferReader::skip_rest_of_line() {
  for (;;) {
    fill(1);  // reads on only once what buf_ holds is used up
    if (pos_ >= size_) return;
    const char* from = buf_.data() + (pos_ - buf_at_);
    const char* e = buf_.data() + held_;
    const char* end = find_line_end(from, e);
    pos_ += static_cast<size_t>(end - from);
    if (end != e) return;
  }
}

const char* TransferReader::begin_line() {
  if (holds_line() && pos_ < size_) {
    // The usual case: the buffer holds the next line whole.
    const char* p = buf_.data() + (pos_ - buf_at_);
    const char* e = buf_.data() + held_;
    const char* q = p;
    while (q < e && is_line_end(*q)) ++q;
    pos_ += static_cast<size_t>(q - p);
    if (q < e && holds_line()) return q;
  }
  for (;;) {
    fill(kMaxLineLength + 1);
    if (pos_ >= size_) return nullptr;
    const char* p = buf_.data() + (pos_ - buf_at_);
    const char* e = buf_.data() + held_;
    const char* q = p;
    while (q < e && is_line_end(*q)) ++q;
    pos_ += static_cast<size_t>(q - p);
    // The line is there as fill() brings it in (or the buffer is read on from it).
    if (q < e && holds(kMaxLineLength + 1)) return q;
  }
}

bool TransferReader::pass_over_deeper_line() {
  if (NearLine l; find_near_line(&l)) {
    if (l.text.empty() || l.text[0] < '1' || l.text[0] > '9') return false;
    ++line_number_;
    pos_ = l.next;
    return true;
  }
  const char* p = begin_line();
  if (p == nullptr || *p < '1' || *p > '9') return false;
  ++line_number_;
  skip_rest_of_line();
  return true;
}

void TransferReader::pass_over_deeper_lines() {
  do {
    // The lines the buffer holds, 64 bytes at a time: a line begins at a byte that follows
    // a line end (or at pos_, which is at a line end or a line's first byte) and is none
    // itself; the first that does not begin with a digit 1 to 9 might be a level-0 line.
    // pass_over_deeper_line() takes the line that runs past the bytes looked at (it reads
    // on), and the last bytes of the file.
    if (pos_ < buf_at_ || pos_ > buf_at_ + held_) continue;
    const char* const base = buf_.data();
    const char* p = base + (pos_ - buf_at_);
    const char* last_start = nullptr;  // the last line begun, not yet passed over
    bool after_end = true;             // the byte before p ends a line
    for (; base + held_ - p >= 64; p += 64) {
      const Block64 b = block64(p);
      const uint64_t starts = ~b.ends & ((b.ends << 1) | static_cast<uint64_t>(after_end));
      after_end = (b.ends >> 63) != 0;
      if (starts == 0) continue;
      if (const uint64_t level0 = starts & ~b.deeper; level0 != 0) {
        const int at = std::countr_zero(level0);
        line_number_ += std::popcount(starts & ((uint64_t{1} << at) - 1));
        pos_ = buf_at_ + static_cast<size_t>(p + at - base);
        return;
      }
      line_number_ += std::popcount(starts);
      last_start = p + 63 - std::countl_zero(starts);
    }
    if (last_start != nullptr) {
      --line_number_;  // counted, but passed over below
      pos_ = buf_at_ + static_cast<size_t>(last_start - base);
    }
  } while (pass_over_deeper_line());
}

// The line as code page 437: the bytes as they are when no conversion changes them (the
// file's own code page, or ASCII), else a converted copy. A NUL would end a text in the
// suite's records, or stay there unseen: it is a blank.
std::string_view TransferReader::cp437_text(std::string_view raw, bool maybe_odd) {
  if (!maybe_odd || !holds_nul_or_high(raw, charset_ != Charset::kCp437)) return raw;
  if (charset_ == Charset::kCp437 || is_ascii(raw)) {
    converted_.assign(raw);
  } else {
    converted_ = to_cp437(raw, charset_);
  }
  std::replace(converted_.begin(), converted_.end(), '\0', ' ');
  return converted_;
}

// The usual line, whose end lies in the buffer not far on: found 16 bytes at a time, with
// the line ends after it as far as those bytes show them. False for any other line.
[[gnu::always_inline]] inline bool TransferReader::find_near_line(NearLine* line) const {
  if (pos_ < buf_at_ || pos_ >= buf_at_ + held_) return false;
  const char* p = buf_.data() + (pos_ - buf_at_);
  const char* const e = buf_.data() + held_;
  while (p < e && is_line_end(*p)) ++p;
  const bool high_is_odd = charset_ != Charset::kCp437;
  uint32_t odd = 0;
  for (size_t off = 0; off < kMaxLineLength && e - p - static_cast<ptrdiff_t>(off) >= 16;
       off += 16) {
    const Block16 b = block16(p + off);
    const uint32_t odd_bytes = b.nuls | (high_is_odd ? b.highs : 0);
    if (b.ends == 0) {
      odd |= odd_bytes;
      continue;
    }
    const int at = std::countr_zero(b.ends);
    line->text = std::string_view(p, off + static_cast<size_t>(at));
    if (line->text.size() > kMaxLineLength) return false;
    line->odd = (odd | (odd_bytes & ((uint32_t{1} << at) - 1))) != 0;
    const size_t ends_after = static_cast<size_t>(std::countr_zero(~(b.ends >> at)));
    line->next = buf_at_ + static_cast<size_t>(p - buf_.data()) + line->text.size() + ends_after;
    return true;
  }
  return false;
}

bool TransferReader::next_text(std::string_view* text) {
  if (NearLine l; find_near_line(&l)) {
    ++line_number_;
    pos_ = l.next;
    *text = l.odd ? cp437_text(l.text, true) : l.text;
    return true;
  }
  const char* p = begin_line();
  if (p == nullptr) return false;
  const char* e = buf_.data() + held_;
  bool odd = true;
  const char* end =
      find_line_end_noting(p, e, charset_ != Charset::kCp437 ? 0x8080808080808080 : 0, &odd);
  std::string_view raw(p, std::min<size_t>(static_cast<size_t>(end - p), kMaxLineLength));
  ++line_number_;
  pos_ += static_cast<size_t>(end - p);
  if (raw.size() < static_cast<size_t>(end - p)) odd = true;  // cut: told on what is kept
  if (end == e) {
    // The buffer does not hold the line's end: its head is kept apart while the rest of the
    // line is passed over (which may read on into the buffer).
    cut_.assign(raw);
    raw = cut_;
    odd = true;
    skip_rest_of_line();
  }
  *text = odd ? cp437_text(raw, true) : raw;
  return true;
}

GedLine TransferReader::next() {
  GedLine g;
  next(&g);
  return g;
}

void TransferReader::next(GedLine* g) {
  std::string_view text;
  if (!next_text(&text)) {
    *g = end_of_file_line();
    return;
  }
  parse_gedcom_line(text, g);
  if (gedcom7_) apply_v7_line_rules(*g, line_number_, &made_xref_);
}

}  // namespace tav::tavgedcm
