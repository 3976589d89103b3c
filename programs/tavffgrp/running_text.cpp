#include "programs/tavffgrp/running_text.h"

#include <algorithm>
#include <cstring>
#include <span>

#include "common/database/chains.h"

namespace tav::tavffgrp {

namespace {

constexpr size_t kNone = std::string::npos;

bool breaks(char c) {
  return c == ' ' || c == ',' || c == '.' || c == ';';
}

// Writes `piece` into `text` from 0-based `pos`, cut at the end of the text.
void write_at(std::span<char> text, size_t pos, std::string_view piece) {
  if (pos >= text.size()) return;
  std::memmove(text.data() + pos, piece.data(), std::min(piece.size(), text.size() - pos));
}

}  // namespace

// --- Phrase ---------------------------------------------------------------------------------

void Phrase::clear() {
  std::fill_n(text_.begin(), used_, ' ');
  used_ = 0;
  p_ = 1;
  empty_ = true;
  plain_ = true;
}

std::string_view date_text(std::string_view field) {
  size_t first = 0, end = field.size();
  while (first < end && field[first] == ' ') ++first;
  while (end > first && field[end - 1] == ' ') --end;
  return field.substr(first, end - first);
}

// --- RunningText ----------------------------------------------------------------------------

RunningText::RunningText(db::Database& db, ReportOutput& out, char BKT)
    : db_(db), out_(out), bkt_(BKT) {
  line_.fill(' ');
  edge_ = out.fwidth() - out.column_offset();
}

void RunningText::start(int current, int continuation) {
  current_ = current;
  continuation_ = continuation;
}

void RunningText::end_text_line() {
  if (!out_.stopped()) {
    while (out_.line_counter() < 2 && !out_.stopped() && !out_.abandoned()) out_.emit_line();
    if (!out_.stopped()) {
      const int n = std::clamp(current_ - 1, 0, kTextWidth);
      out_.put_text(1, n, {line_.data(), static_cast<size_t>(n)});
      out_.emit_line();
      ++lines_written_;
    }
  }
  std::fill_n(line_.begin(), line_used_, ' ');
  line_used_ = 0;
  current_ = continuation_;
}

void RunningText::end_paragraph() {
  if (current_ > continuation_) end_text_line();
}

void RunningText::place(int column, std::string_view text) {
  if (column < 1 || column > kTextWidth) return;
  const size_t from = static_cast<size_t>(column - 1);
  write_at(line_, from, text);
  line_used_ = std::max(line_used_, std::min(line_.size(), from + text.size()));
}

void RunningText::write_line(std::string_view text) {
  if (out_.stopped()) return;
  out_.put_text(1, static_cast<int>(text.size()), text);
  out_.emit_line();
}

void RunningText::flow(Phrase& phrase) {
  pour(phrase.text(), phrase.flow_length());
  phrase.clear();
}

void RunningText::flow(std::string_view text) {
  flow_text(text);
}

void RunningText::flow_text(std::string_view text) {
  // The text ends at its first run of five blanks, or at its last non-blank character.
  size_t length = db::blank_run(text, 0, 5);
  if (length == text.size()) {
    const size_t last = text.find_last_not_of(' ');
    length = last == kNone ? 0 : last + 1;
  }
  pour(text, length);
}

void RunningText::pour(std::string_view text, size_t length) {
  // A continuation column beyond the right edge (a very narrow form) still places one
  // character per line, so the flow always ends.
  const int edge = std::max(edge_, continuation_);
  while (!out_.stopped()) {
    if (current_ > edge) {
      end_text_line();
      if (out_.stopped()) return;
    }
    if (length == 0) return;
    const int L = static_cast<int>(length);
    int s = 0;  // 0-based start of the piece
    if (current_ <= continuation_) {
      while (s < L && breaks(text[static_cast<size_t>(s)])) ++s;
      if (s >= L) return;
    }
    if (current_ + (L - 1 - s) < edge) {
      place(current_, text.substr(static_cast<size_t>(s), static_cast<size_t>(L - s)));
      current_ += L - s;
      return;
    }
    int e = s + (edge - current_);
    while (e > s && !breaks(text[static_cast<size_t>(e)])) --e;
    place(current_, text.substr(static_cast<size_t>(s), static_cast<size_t>(e - s + 1)));
    current_ += e - s + 1;
    if (e == L - 1) return;
    end_text_line();
    // The rest ends where the text did: no run of five blanks starts before that end.
    text = text.substr(static_cast<size_t>(e + 1));
    length -= static_cast<size_t>(e + 1);
  }
}

void RunningText::flow_comments(int head) {
  if (head == 0) return;
  std::string work(kTextWidth, ' ');
  work[0] = ';';
  size_t q = 2;          // 0-based insertion position
  size_t brace = kNone;  // a "{" whose "}" has not come yet
  // The text before the first "\" is flowed and ends the line, repeatedly; then the rest.
  auto flow_work = [&](long lines_before) {
    for (size_t slash = work.find('\\'); slash != kNone && !out_.stopped();
         slash = work.find('\\')) {
      flow_text(work.substr(0, slash));
      if (current_ > continuation_ || lines_written_ == lines_before) end_text_line();
      std::string rest = work.substr(slash + 1);
      rest.resize(kTextWidth, ' ');
      work = rest;
    }
    if (!out_.stopped()) flow_text(work);
    work.assign(kTextWidth, ' ');
  };
  db::CommentWalk walk(db_, head);
  db::CommentRecord c;
  while (!out_.stopped() && walk.next(&c)) {
    const long lines_before = lines_written_;
    const std::string_view text = c.comment_text();
    write_at(work, q, text);
    bool pending = false;
    if (bkt_ == 'N') {
      for (;;) {
        if (brace == kNone) {
          brace = work.find('{', q);
          if (brace == kNone) break;
        }
        q = brace;
        const size_t close = work.find('}', brace);
        if (close == kNone) {
          write_at(work, brace, std::string(38, ' '));
          pending = true;
          break;
        }
        std::string after = work.substr(close + 1, 38);
        after.resize(38, ' ');
        work[brace] = ' ';
        write_at(work, brace + 1, after);
        brace = kNone;
      }
    } else if (bkt_ != 'S') {
      std::replace(work.begin(), work.end(), '{', ' ');
      std::replace(work.begin(), work.end(), '}', ' ');
    }
    if (pending) continue;  // the next record's text goes where the brace was
    flow_work(lines_before);
    q = text.size() >= 38 && text[37] == ' ' ? 1 : 0;
  }
  if (brace != kNone && !out_.stopped()) flow_work(lines_written_);
  // A chain whose text was all left out leaves no stray semicolon.
  if (current_ > 1 && line_[static_cast<size_t>(current_ - 2)] == ';') {
    line_[static_cast<size_t>(current_ - 2)] = ' ';
    --current_;
  }
}

}  // namespace tav::tavffgrp
