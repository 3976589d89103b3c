// The transfer file as a sequence of lines. The file is read in pieces of a fixed size as the
// lines are asked for (and again from a mark), so the reader's memory never grows with the file;
// only a UTF-16 file is read whole and turned into UTF-8. Lines end at CR, LF or any pair of them,
// empty lines are passed over and a UTF-8 byte-order mark is removed. Each line is converted to
// code page 437 from the file's character set (a NUL byte becomes a blank) before it is taken
// apart; a line no conversion changes is taken apart where it lies in the buffer. Very long
// lines are cut.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "common/platform/host.h"
#include "programs/tavgedcm/charset.h"
#include "programs/tavgedcm/gedcom_line.h"

namespace tav::tavgedcm {

inline constexpr size_t kMaxLineLength = 4096;

class TransferReader {
 public:
  // Opens the file; the host's error number when it cannot be opened or read.
  Status open(Host& host, std::string_view dos_name);
  // For tests: the file's bytes.
  void open_bytes(std::string bytes);

  bool empty() const { return size_ == 0; }
  // The first read error after the open (the lines end there); ok when none.
  const Status& error() const { return error_; }
  bool had_byte_order_mark() const { return bom_; }
  void set_charset(Charset c) { charset_ = c; }
  Charset charset() const { return charset_; }
  // From here on the lines are UTF-8 and taken apart by the GEDCOM 7 rules (import_v7.h).
  void set_gedcom7() {
    gedcom7_ = true;
    charset_ = Charset::kUtf8;
  }
  bool gedcom7() const { return gedcom7_; }

  // The next line, converted and taken apart; end_of_file_line() once the file is used up.
  // Its pieces are views into the reader, valid until it reads on (next(), the passes over
  // lines below) or is opened again; keep_line() keeps one longer.
  GedLine next();
  // The same into *g (every field written), for the line read over and over.
  void next(GedLine* g);
  // The next line's text as code page 437, not taken apart (what next() takes apart, with
  // the same life); false once the file is used up. Not for GEDCOM 7 lines, whose rules
  // next() applies.
  bool next_text(std::string_view* text);
  // Passes over the next line, unread, when it cannot be a level-0 line (its level begins
  // with a digit 1 to 9); false, passing over nothing, when it might be one.
  bool pass_over_deeper_line();
  // Passes over every line up to the next that might be a level-0 line.
  void pass_over_deeper_lines();
  // Back to the first line (the quick scan reads the file once before the import).
  void rewind() {
    pos_ = start_;
    line_number_ = 0;
  }
  long line_number() const { return line_number_; }
  // A place in the file to come back to (a record read ahead).
  struct Mark {
    size_t pos;
    long line;
  };
  Mark mark() const { return Mark{pos_, line_number_}; }
  void seek(const Mark& m) {
    pos_ = m.pos;
    line_number_ = m.line;
  }

 private:
  void prepare();
  // Makes the bytes from pos_ on, up to `want` of them, present in buf_ (fewer at the end of
  // the file).
  void fill(size_t want) {
    if (!holds(want)) read_piece(want);
  }
  bool holds(size_t want) const {
    return !file_ || (pos_ >= buf_at_ && std::min<uint64_t>(pos_ + want, size_) <= buf_at_ + held_);
  }
  void read_piece(size_t want);
  // holds(kMaxLineLength + 1), from what held_changed() noted: whether a whole line from
  // pos_ on is present (the test made before every line).
  bool holds_line() const { return pos_ >= buf_at_ && pos_ + kMaxLineLength + 1 <= line_limit_; }
  // Notes what holds_line() needs after buf_at_, held_, size_ or file_ changed.
  void held_changed() {
    const bool to_the_end = !file_ || buf_at_ + held_ >= size_;
    line_limit_ = to_the_end ? UINT64_MAX : buf_at_ + held_;
  }
  // Passes the line ends before the next line and makes it present in buf_ (or its first
  // kMaxLineLength bytes and more): its first byte, null at the end of the file.
  const char* begin_line();
  // The next line when the buffer holds it and its end not far from pos_ (the usual line):
  // its text, whether a conversion may change it, and where the line after it begins.
  struct NearLine {
    std::string_view text;
    bool odd = false;
    uint64_t next = 0;
  };
  bool find_near_line(NearLine* line) const;
  // Passes over the rest of a line longer than what fill() brought in.
  void skip_rest_of_line();
  // The raw line as code page 437: itself, or a converted copy in converted_. `maybe_odd`
  // false: the line is known to hold nothing a conversion changes.
  std::string_view cp437_text(std::string_view raw, bool maybe_odd);

  std::unique_ptr<HostFile> file_;  // none: every byte is in buf_
  uint64_t size_ = 0;               // the bytes of the file (or of buf_)
  std::string buf_;                 // the bytes from buf_at_ on, held_ of them (it never shrinks)
  size_t held_ = 0;
  uint64_t buf_at_ = 0;
  uint64_t line_limit_ = 0;  // (held_changed())
  std::string cut_;          // the head of a line longer than buf_ held
  std::string converted_;    // a line the conversion changed
  std::string made_xref_;    // the cross-reference the GEDCOM 7 rules gave a record
  Status error_;
  size_t start_ = 0;
  size_t pos_ = 0;
  long line_number_ = 0;
  bool bom_ = false;
  bool gedcom7_ = false;
  Charset charset_ = Charset::kCp437;
};

}  // namespace tav::tavgedcm
