// The transfer file being written: lines are composed in place in one buffer and handed to
// the host file in large pieces. The first write error is kept and every later line is
// dropped, so a job checks the status between records and reports the error once.
#pragma once

#include <charconv>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "common/platform/host.h"

namespace tav::tavgedcm {

class GedWriter {
 public:
  // `file` may be null (the text is only collected, for tests). With `utf8` set, the code
  // page 437 text of every line is written as UTF-8.
  explicit GedWriter(HostFile* file, bool utf8 = false)
      : file_(file), utf8_(utf8), flush_at_(file != nullptr ? kFlushSize : SIZE_MAX) {}

  // Level, one space, the pieces in turn (texts, characters and numbers), CR LF; no string
  // is made for the line. Inlined at every call, so that the literal tags are copied as
  // constants.
  template <typename... Pieces>
  [[gnu::always_inline]] void line(int level, const Pieces&... pieces);
  // Text that already holds its line ends.
  void raw(std::string_view text);
  // Writes what is collected; the first error of the job.
  Status flush();
  const Status& status() const { return status_; }
  // Everything written so far when there is no file (tests).
  std::string collected() const { return text_.substr(0, used_); }

 private:
  static constexpr size_t kNumberRoom = 11;      // the digits and sign of an int
  static constexpr size_t kFlushSize = 1 << 16;  // the least piece written to the file

  // A character array is copied up to its end or its first NUL, without a call to measure
  // it (the tags are literals).
  template <size_t N>
  static size_t room_for(const char (&)[N]) {
    return N;
  }
  static size_t room_for(std::string_view piece) { return piece.size(); }
  static size_t room_for(char) { return 1; }
  static size_t room_for(int) { return kNumberRoom; }
  template <size_t N>
  static char* put(char* at, const char (&piece)[N]) {
    for (size_t i = 0; i < N && piece[i] != '\0'; ++i) *at++ = piece[i];
    return at;
  }
  static char* put(char* at, std::string_view piece) {
    std::memcpy(at, piece.data(), piece.size());
    return at + piece.size();
  }
  static char* put(char* at, char piece) {
    *at = piece;
    return at + 1;
  }
  static char* put(char* at, int n) {
    if (n >= 0 && n <= 9) {  // every level
      *at = static_cast<char>('0' + n);
      return at + 1;
    }
    return std::to_chars(at, at + kNumberRoom, n).ptr;
  }
  static void append(std::string& out, std::string_view piece) { out.append(piece); }
  static void append(std::string& out, char piece) { out += piece; }
  static void append(std::string& out, int n) {
    char digits[kNumberRoom];
    out.append(digits, put(digits, n));
  }

  // Room for `n` bytes after the text, to write a line into; end_line() takes what was
  // written.
  char* open_line(size_t n) {
    if (used_ >= flush_at_ || used_ + n > text_.size()) make_room(n);
    return text_.data() + used_;
  }
  void make_room(size_t n);
  void end_line(const char* end) { used_ = static_cast<size_t>(end - text_.data()); }
  // The UTF-8 form of a line composed in code page 437.
  void line_utf8(int level, std::string_view text);

  HostFile* file_;
  bool utf8_;
  size_t flush_at_;   // the text goes to the file once it holds this much
  std::string text_;  // its first used_ bytes: not yet written to the file (all, without one)
  size_t used_ = 0;
  std::string scratch_;  // a line being composed before its conversion to UTF-8
  Status status_;
};

template <typename... Pieces>
inline void GedWriter::line(int level, const Pieces&... pieces) {
  if (!status_.ok()) return;
  if (utf8_) {
    scratch_.clear();
    (append(scratch_, pieces), ...);
    line_utf8(level, scratch_);
    return;
  }
  char* at = open_line(kNumberRoom + 1 + (room_for(pieces) + ... + 0) + 2);
  at = put(at, level);
  *at++ = ' ';
  ((at = put(at, pieces)), ...);
  *at++ = '\r';
  *at++ = '\n';
  end_line(at);
}

}  // namespace tav::tavgedcm
