// The lines of the validation report. A line is built from items: texts stand as written,
// numbers take the suite's free form (a blank or a minus sign, the digits, a trailing blank)
// and type bytes stand as the character they hold. The checks hand finished lines to a
// ReportSink; the program's sink is the print job, the tests' sink a list of lines.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/database/display.h"

namespace tav::tavvalid {

// A stored byte written as the character it holds ("has SEX=M").
struct Ch {
  uint8_t byte;
};

class Line {
 public:
  Line& operator<<(std::string_view text) {
    text_ += text;
    return *this;
  }
  Line& operator<<(const char* text) { return *this << std::string_view(text); }
  Line& operator<<(int value) {
    text_ += db::free_number(value);
    return *this;
  }
  Line& operator<<(Ch c) {
    text_ += char(c.byte);
    return *this;
  }
  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

class ReportSink {
 public:
  virtual ~ReportSink() = default;
  virtual void line(const std::string& text) = 0;
  void line(const Line& l) { line(l.text()); }
};

// Keeps the lines (tests, and the report of a run before it is printed).
class LineList : public ReportSink {
 public:
  using ReportSink::line;
  void line(const std::string& text) override { lines.push_back(text); }
  std::vector<std::string> lines;
};

}  // namespace tav::tavvalid
