// The transfer file as a sequence of lines. The whole file is read into memory at open
// (a large file is a few megabytes); lines end at CR, LF or any pair of them, empty lines
// are passed over, a UTF-8 byte-order mark is removed and UTF-16 files are turned into
// UTF-8. Each line is converted to code page 437 from the file's character set (a NUL byte
// becomes a blank) before it is taken apart. Very long lines are cut: the reader's memory never
// depends on the input.
#pragma once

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
  // Reads the file; the host's error number when it cannot be opened or read.
  Status open(Host& host, std::string_view dos_name);
  // For tests: the file's bytes.
  void open_bytes(std::string bytes);

  bool empty() const { return data_.empty(); }
  bool had_byte_order_mark() const { return bom_; }
  void set_charset(Charset c) { charset_ = c; }
  Charset charset() const { return charset_; }

  // The next line, converted and taken apart; end_of_file_line() once the file is used up.
  GedLine next();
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
  std::string data_;
  size_t start_ = 0;
  size_t pos_ = 0;
  long line_number_ = 0;
  bool bom_ = false;
  Charset charset_ = Charset::kCp437;
};

}  // namespace tav::tavgedcm
