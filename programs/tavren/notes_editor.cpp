/*
 * Edits a note as one running string and converts it to and from records of fixed width. edit_note
 * reads the stored form, joins it with running_note, lets edit_note_text change it, and writes
 * what stored_note makes of the result. The editor wraps the whole text again for each key, so the
 * cursor is kept as one index into the text and its line and column are derived from that. Screen
 * and storage share wrap_words and kNoteWidth, so the lines seen are the records written.
 */
#include "programs/tavren/notes_editor.h"

#include <algorithm>

#include "common/database/family_edit.h"
#include "common/frame/attributes.h"
#include "common/frame/frame_box.h"
#include "common/frame/status_line.h"
#include "programs/tavren/person_actions.h"
#include "programs/tavren/screens.h"

namespace tav::tavren {

namespace {

constexpr int kTop = 5;
constexpr int kRows = 16;
constexpr int kLeft = 21;

struct Cursor {
  size_t line = 0, column = 0;
};

Cursor cursor_of(const std::vector<TextLine>& lines, size_t at) {
  // A cursor on the blank where a line breaks stands at that line's end; one where a long
  // word was cut stands at the start of the next line.
  for (size_t i = 0; i + 1 < lines.size(); ++i)
    if (at <= lines[i].end && at < lines[i + 1].begin) return {i, at - lines[i].begin};
  return {lines.size() - 1, std::min(at, lines.back().end) - lines.back().begin};
}

// Both parts are clamped, so a page down may aim past the last line and a long column lands at the
// end of a shorter line.
size_t index_of(const std::vector<TextLine>& lines, size_t line, size_t column) {
  const TextLine& l = lines[std::min(line, lines.size() - 1)];
  return l.begin + std::min(column, l.end - l.begin);
}

void draw(Context& ctx, std::string_view text, const std::vector<TextLine>& lines, size_t top,
          Cursor c) {
  Screen& screen = ctx.console.screen();
  set_slot(ctx, slot::kField);
  for (int r = 0; r < kRows; ++r) {
    const size_t i = top + size_t(r);
    std::string shown;
    if (i < lines.size())
      shown = std::string(text.substr(lines[i].begin, lines[i].end - lines[i].begin));
    shown.resize(kNoteWidth, ' ');
    screen.write_at(kTop + r, kLeft, shown);
  }
  set_slot(ctx, slot::kText);
  // The caller's clamp of `top` keeps c.line - top between 0 and kRows - 1; without it the cursor
  // would leave the text area.
  screen.locate(kTop + int(c.line - top), kLeft + int(c.column));
}

}  // namespace

std::vector<TextLine> wrap_words(std::string_view text, size_t width) {
  std::vector<TextLine> lines;
  size_t begin = 0;
  while (text.size() - begin > width) {
    // A line that breaks at a blank keeps at least one blank of its record, so that only a
    // cut word fills a record to its end.
    const size_t cut = text.rfind(' ', begin + width - 1);
    // A blank at or before the line's start is no use as a break: it would make an empty line. At
    // width 5, "abcd ef" gives "abcd" and "ef", while "abcde fg" is cut into "abcde" and " fg".
    if (cut == std::string_view::npos || cut <= begin) {
      lines.push_back({begin, begin + width});  // a word longer than a line
      begin += width;
    } else {
      lines.push_back({begin, cut});
      begin = cut + 1;
    }
  }
  lines.push_back({begin, text.size()});
  return lines;
}

std::string stored_note(std::string_view text) {
  std::string out;
  for (const TextLine& l : wrap_words(text, kNoteWidth)) {
    std::string line(text.substr(l.begin, l.end - l.begin));
    line.resize(kNoteWidth, ' ');
    out += line;
  }
  // Only the last record loses its padding: a full first line and 5 letters on the second make 38
  // + 5 = 43 characters. A blank note becomes an empty string.
  const size_t end = out.find_last_not_of(' ');
  return end == std::string::npos ? "" : out.substr(0, end + 1);
}

std::string running_note(std::string_view stored) {
  std::string out;
  bool inside_word = false;
  for (size_t at = 0; at < stored.size(); at += kNoteWidth) {
    const std::string_view record = stored.substr(at, kNoteWidth);
    const size_t end = record.find_last_not_of(' ');
    if (end == std::string_view::npos) continue;
    // After a full record a leading blank is part of the text, since wrap_words cut just before
    // it; dropping it would join two words.
    const size_t start = inside_word ? 0 : record.find_first_not_of(' ');
    if (!out.empty() && !inside_word) out += ' ';
    out += record.substr(start, end + 1 - start);
    inside_word = record.size() == size_t(kNoteWidth) && end + 1 == record.size();
  }
  return out;
}

bool edit_note_text(Context& ctx, std::string_view title, std::string* text) {
  clear_frame_interior(ctx, 1, 1);
  set_slot(ctx, slot::kHilite);
  ctx.console.screen().write_at(2, centred_column(title), title);
  set_slot(ctx, slot::kText);
  show_status(ctx, kStatusColumn, "Type the note; F1 saves it, Esc leaves it as it was");
  std::string t = *text;
  size_t at = t.size(), top = 0;
  for (;;) {
    const std::vector<TextLine> lines = wrap_words(t, kNoteWidth);
    const Cursor c = cursor_of(lines, at);
    top = std::clamp(top, c.line + 1 >= size_t(kRows) ? c.line + 1 - kRows : 0, c.line);
    draw(ctx, t, lines, top, c);
    ctx.console.screen().show_cursor(true);
    const Key key = read_one_key(ctx);
    ctx.console.screen().show_cursor(false);
    if (key.is_char(keys::kEscape)) break;
    if (key == keys::F(1)) {
      *text = t;
      clear_status(ctx);
      return true;
    }
    bool ok = true;
    // Comes first, so any character key handled further down must have a code below 32.
    if (!key.extended && key.code >= 32) {
      t.insert(at++, 1, static_cast<char>(key.code));
    } else if (key.is_char(keys::kBackspace)) {
      ok = at > 0;
      if (ok) t.erase(--at, 1);
    } else if (key.is_ext(keys::kDelete)) {
      ok = at < t.size();
      if (ok) t.erase(at, 1);
    } else if (key.is_ext(keys::kCtrlEnd)) {
      t.erase(at);
    } else if (key.is_ext(keys::kLeft) || key.is_char(keys::kCursorLeft)) {
      ok = at > 0;
      if (ok) --at;
    } else if (key.is_ext(keys::kRight) || key.is_char(keys::kCursorRight)) {
      ok = at < t.size();
      if (ok) ++at;
    } else if (key.is_ext(keys::kUp) || key.is_ext(keys::kPgUp)) {
      const size_t step = key.is_ext(keys::kUp) ? 1 : kRows;
      ok = c.line > 0;
      if (ok) at = index_of(lines, c.line - std::min(step, c.line), c.column);
    } else if (key.is_ext(keys::kDown) || key.is_ext(keys::kPgDn) || key.is_char(keys::kEnter)) {
      const size_t step = key.is_ext(keys::kPgDn) ? kRows : 1;
      ok = c.line + 1 < lines.size();
      // Enter only moves to the start of the next line; it puts no break in the text.
      if (ok) at = index_of(lines, c.line + step, key.is_char(keys::kEnter) ? 0 : c.column);
    } else if (key.is_ext(keys::kHome)) {
      at = lines[c.line].begin;
    } else if (key.is_ext(keys::kEnd)) {
      at = lines[c.line].end;
    } else {
      ok = false;
    }
    if (!ok) error_tone(ctx);
  }
  clear_status(ctx);
  return false;
}

void edit_note(Context& ctx, db::Database& db, db::Owner owner, std::string_view title) {
  db::FamilyEdit edit(db);
  std::string stored;
  if (const db::EditStatus s = edit.read_note(owner, &stored); !s) return refuse(ctx, s);
  std::string text = running_note(stored);
  // Escape returns before write_note, so the edit holds nothing to commit.
  if (!edit_note_text(ctx, title, &text)) return;
  if (const db::EditStatus s = edit.write_note(owner, stored_note(text)); !s) return refuse(ctx, s);
  commit_edit(ctx, edit);
}

}  // namespace tav::tavren
