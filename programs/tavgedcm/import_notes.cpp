/*
 * Turns note text into a doubly linked chain of comment records of up to 38 characters, kept in
 * the miscellaneous file. The put and continuation calls gather text in a buffer, append writes
 * out the full pieces, and finish writes the rest and then the chain's total. The NoteChain
 * outlives a builder, so a later note of the same owner extends the same chain. Text still in the
 * buffer is lost unless finish is called.
 */
#include "programs/tavgedcm/import_notes.h"

#include "common/platform/concat.h"

namespace tav::tavgedcm {
namespace {
constexpr size_t kRecordText = 38;

// Runs of three or more blanks become one (in place; a text without such a run, most of
// them, is left as it is).
void join_blank_runs(std::string& text) {
  // In-place copying works because out never passes i: "a    b" becomes "a b", while a run of two
  // blanks stays two.
  const size_t first = text.find("   ");  // the first such run begins here
  if (first == std::string::npos) return;
  size_t out = first;
  for (size_t i = first; i < text.size();) {
    if (text[i] != ' ') {
      text[out++] = text[i++];
      continue;
    }
    size_t run_end = i;
    while (run_end < text.size() && text[run_end] == ' ') ++run_end;
    const size_t blanks = run_end - i;
    for (size_t k = 0; k < (blanks >= 3 ? 1 : blanks); ++k) text[out++] = ' ';
    i = run_end;
  }
  text.resize(out);
}
}  // namespace

NoteBuilder::NoteBuilder(ImportState& st, NoteChain& chain) : st_(st), chain_(chain) {
  // A backslash separates this note from the ones already in the chain.
  if (chain_.first != 0) text_.assign(1, '\\');
}

void NoteBuilder::end_line() {
  while (!text_.empty() && text_.back() == ' ') text_.pop_back();
}

// Blanks at the end are held back: a CONC line may follow them, or nothing.
void NoteBuilder::append(std::string_view piece) {
  // Added only after put has trimmed the buffer, so the pending blank survives; an empty piece
  // drops it.
  if (gap_ && !piece.empty()) text_ += ' ';
  gap_ = false;
  text_ += piece;
  join_blank_runs(text_);
  const size_t last = text_.find_last_not_of(' ');
  const size_t end = last == std::string::npos ? 0 : last + 1;
  size_t done = 0;
  // With 80 characters and no trailing blanks, pieces go out at 0 and 38, and 4 characters stay.
  for (; end - done >= kRecordText; done += kRecordText) {
    emit(std::string_view(text_).substr(done, kRecordText));
  }
  text_.erase(0, done);
}

void NoteBuilder::put(std::string_view text) {
  end_line();
  append(text);
}

void NoteBuilder::continue_with(std::string_view value, bool conc) {
  if (conc) return append(value);
  end_line();
  const bool blank_first = !(value.size() > 0 && value[0] == ' ');
  append(blank_first ? concat(" ", value) : std::string(value));
}

void NoteBuilder::line_break(std::string_view value) {
  end_line();
  append(concat("\\", value));
}

void NoteBuilder::second_note(std::string_view value) {
  end_line();
  append("\\ " + std::string(value));
}

void NoteBuilder::emit(std::string_view text) {
  const int rec = st_.new_misc_rec();
  // Without a record number the piece is dropped and the chain stays as it was.
  if (rec == 0) return;
  db::CommentRecord c(ImportState::misc_template().bytes());
  c.set_prefix(db::kCommentType, rec, chain_.owner_type, chain_.owner);
  c.set_next(0);
  c.set_back(chain_.last);
  c.set_count(++chain_.count);
  c.set_comment_text(text);
  st_.note_error(st_.db.write_misc(rec, c));
  if (chain_.last != 0) {
    db::CommentRecord previous;
    if (st_.db.read_misc(chain_.last, &previous).ok()) {
      previous.set_next(rec);
      st_.note_error(st_.db.write_misc(chain_.last, previous));
    }
  }
  if (chain_.first == 0) chain_.first = rec;
  chain_.last = rec;
  st_.count(kTypeNotes);
}

void NoteBuilder::finish() {
  if (finished_) return;
  finished_ = true;
  end_line();
  if (!text_.empty()) emit(text_);
  if (chain_.first == 0) return;
  db::CommentRecord first;
  if (st_.db.read_misc(chain_.first, &first).ok()) {
    // Records are numbered 1, 2, 3 as written; the first then takes the total, here 3.
    first.set_count(chain_.count);
    st_.note_error(st_.db.write_misc(chain_.first, first));
  }
}

void write_labelled_note(ImportState& st, NoteChain& chain, std::string_view label,
                         std::string_view text) {
  NoteBuilder note(st, chain);
  note.put(std::string(label) + std::string(text));
  note.finish();
}

}  // namespace tav::tavgedcm
