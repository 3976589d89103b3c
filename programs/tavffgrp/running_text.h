// The running text of the free-form family group report: phrases are built piece by piece
// and poured into a text line as wide as the printer form, wrapped at blanks and
// punctuation; a wrapped line continues at the paragraph's continuation column. Columns are
// report columns (the print job adds the left margin). Every writer stops once the job is
// stopped (Escape).
#pragma once

#include <algorithm>
#include <array>
#include <string>
#include <string_view>

#include "common/database/coding.h"
#include "common/database/database.h"
#include "common/report/report_output.h"

namespace tav::tavffgrp {

inline constexpr int kTextWidth = 255;

// One phrase under construction: up to 255 characters, written at positions. After each
// piece the position moves to the end of the text written so far (the first run of blanks
// at or after the piece), so that the next piece attaches directly (gap 0) or after `gap`
// blanks. A piece with a run of blanks inside leaves the position there, and the next piece
// overwrites the rest of it.
class Phrase {
 public:
  Phrase() { text_.fill(' '); }
  void clear();
  bool empty() const { return empty_; }
  // Writes `piece` `gap` columns after the end of the text (at position 1 when the phrase
  // is empty); the end of the text is then the first run of `run` blanks from the piece.
  // (Inline: the report calls it for every piece.)
  void put(std::string_view piece, int gap = 1, int run = 3);
  // The columns written so far; all the columns after them are blank.
  std::string_view text() const { return {text_.data(), used_}; }
  // The length of text() that a flow pours: up to its first run of five blanks, or to its
  // last non-blank character.
  size_t flow_length() const;

 private:
  std::array<char, kTextWidth> text_;
  size_t used_ = 0;  // columns 1 .. used_ may hold text; the rest are blanks
  int p_ = 1;
  bool empty_ = true;
  // The columns before p_ are never written again. While every piece began with a
  // non-blank and was searched for a run of two to five blanks after a gap of at most two,
  // those columns hold no run of five blanks (each piece's part of them ends at a non-blank
  // or at the last column), so the flow searches only from p_.
  bool plain_ = true;
};

// True when `piece` is not empty, ends at a non-blank and has no two blanks in a row.
inline bool ends_at_word(std::string_view piece) {
  if (piece.empty() || piece.back() == ' ') return false;
  for (size_t i = 1; i < piece.size(); ++i) {
    if (piece[i] == ' ' && piece[i - 1] == ' ') return false;
  }
  return true;
}

inline void Phrase::put(std::string_view piece, int gap, int run) {
  const int at = empty_ ? 1 : p_ + gap;
  if (at > kTextWidth) return;
  const size_t from = static_cast<size_t>(at - 1);
  plain_ =
      plain_ && !piece.empty() && piece[0] != ' ' && gap >= 0 && gap <= 2 && run >= 2 && run <= 5;
  size_t n = piece.size();
  if (n <= text_.size() - from) {
    std::copy_n(piece.data(), n, text_.data() + from);  // a literal's length known here
  } else {
    n = text_.size() - from;  // cut at the last column
    std::copy_n(piece.data(), n, text_.data() + from);
  }
  // A piece written after the end of the text, ending at a non-blank and without two
  // blanks in a row, ends the text: the run starts right after it when it fits in the line
  // (for a literal the check is made while compiling).
  if (from + n + static_cast<size_t>(run) <= text_.size() && from + n >= used_ && run >= 2 &&
      ends_at_word(piece)) {
    used_ = from + n;
    empty_ = false;
    p_ = static_cast<int>(used_) + 1;
    return;
  }
  used_ = std::max(used_, from + n);
  empty_ = false;
  // The columns after used_ are blank, so the first run starts by then and the search
  // ends `run` columns after it.
  const size_t window =
      std::min(text_.size(), std::max(used_, from) + static_cast<size_t>(std::max(run, 0)));
  p_ = static_cast<int>(db::blank_run({text_.data(), window}, from, run)) + 1;
}

inline size_t Phrase::flow_length() const {
  const std::string_view t = text();
  const size_t length = db::blank_run(t, plain_ ? static_cast<size_t>(p_ - 1) : 0, 5);
  if (length < t.size()) return length;
  const size_t last = t.find_last_not_of(' ');
  return last == std::string_view::npos ? 0 : last + 1;
}

// Braces in comments, from BKT: 'N' leaves braced text out, 'S' keeps the text as it is,
// anything else blanks the braces themselves.
class RunningText {
 public:
  RunningText(db::Database& db, ReportOutput& out, char BKT);

  // The current and continuation columns of a paragraph.
  void start(int current, int continuation);
  int current() const { return current_; }
  // Writes the composed line (with the two top lines of a new page first) and starts the
  // next one at the continuation column.
  void end_text_line();
  // Ends the paragraph: writes the line when text is pending.
  void end_paragraph();
  // Pours `phrase` into the line from the current column, writing full lines; the last line
  // stays open. The phrase is cleared.
  void flow(Phrase& phrase);
  void flow(std::string_view text);
  // Pours the text of the comment chain that starts at record `head` after "; ".
  void flow_comments(int head);
  // Writes `text` into the open line at `column` without moving the current column.
  void place(int column, std::string_view text);
  // A line of its own, straight to the print job: `text` at column 1 (cut at the image).
  void write_line(std::string_view text);

  bool stopped() const { return out_.stopped(); }
  // The last column a wrapped piece may reach.
  int right_edge() const { return edge_; }

 private:
  void flow_text(std::string_view text);
  // Pours the first `length` columns of `text`, the length that flow_text finds.
  void pour(std::string_view text, size_t length);

  db::Database& db_;
  ReportOutput& out_;
  char bkt_;
  std::array<char, kTextWidth> line_;
  size_t line_used_ = 0;  // columns 1 .. line_used_ may hold text; the rest are blanks
  int current_ = 1;
  int continuation_ = 1;
  int edge_ = 80;
  long lines_written_ = 0;
};

// The text of a date from its first non-blank character, trailing blanks cut: "3 Feb 1850"
// (a view into `field`).
std::string_view date_text(std::string_view field);

}  // namespace tav::tavffgrp
