// The notes editor: the comment chain of a person, a marriage, a residence or an information
// record edited as one running text of any length. The text is shown in lines of 38
// characters, the width of a comment record, wrapped at words; each line is stored as one
// record, so a word is never cut between two records. Typing inserts at the cursor,
// Backspace and Delete remove, the arrows, Home, End, PgUp and PgDn move, Ctrl+End clears to
// the end; F1 saves, Escape leaves the note as it was.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/database/builder.h"
#include "common/database/database.h"
#include "common/frame/program.h"

namespace tav::tavren {

inline constexpr int kNoteWidth = 38;

// A line of wrapped text: the characters [begin, end) of the text.
struct TextLine {
  size_t begin = 0, end = 0;
};
// The lines of `text` wrapped at words to `width`: a line breaks at its last blank before
// its last column (the blank is dropped), so that only a word longer than a line, which is
// cut, fills a line. An empty text is one empty line.
std::vector<TextLine> wrap_words(std::string_view text, size_t width);

// The stored form of a note: each wrapped line padded to a record's width.
std::string stored_note(std::string_view text);
// The running text of a stored note: its records without their trailing blanks, joined by
// one blank (directly where a full record ends inside a word).
std::string running_note(std::string_view stored);

// Edits `*text` under `title`; true after F1 (the text changed in place), false after Escape.
bool edit_note_text(Context& ctx, std::string_view title, std::string* text);

// The note of `owner`, read, edited and written as one update.
void edit_note(Context& ctx, db::Database& db, db::Owner owner, std::string_view title);

}  // namespace tav::tavren
