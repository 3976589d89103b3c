#include "programs/tavgedcm/import_notes.h"

namespace tav::tavgedcm {
namespace {
constexpr size_t kBufferSize = 170;
constexpr size_t kRecordText = 38;
}  // namespace

NoteBuilder::NoteBuilder(ImportState& st, NoteChain& chain)
    : st_(st), chain_(chain), buf_(kBufferSize, ' ') {
  if (chain_.first != 0) {
    buf_[0] = '\\';
    pos_ = 1;
  }
}

void NoteBuilder::place(size_t at, std::string_view text) {
  if (at >= kBufferSize) return;
  const size_t n = std::min(text.size(), kBufferSize - at);
  buf_.replace(at, n, text.substr(0, n));
  for (size_t i = at + n; i < kBufferSize; ++i) buf_[i] = ' ';
  pos_ = at + n;
}

void NoteBuilder::put(std::string_view text) {
  place(pos_, text);
  split();
}

void NoteBuilder::continue_with(std::string_view value, bool conc) {
  const bool blank_first = !conc && !(value.size() > 0 && value[0] == ' ');
  place(pos_ + (blank_first ? 1 : 0), value);
  split();
}

void NoteBuilder::put_long(std::string_view text) {
  // In pieces that fit the buffer; each split writes the full records before the next. A
  // piece never ends in a blank: the split would take it for the end of the text.
  constexpr size_t kPiece = kBufferSize - 2 * kRecordText;
  do {
    size_t cut = std::min(text.size(), kPiece);
    while (cut < text.size() && cut > 1 && text[cut - 1] == ' ') --cut;
    put(text.substr(0, cut));
    text.remove_prefix(cut);
  } while (!text.empty());
}

void NoteBuilder::line_break(std::string_view value) {
  put("\\");
  put_long(value);
}

void NoteBuilder::second_note(std::string_view value) {
  place(pos_, "\\");
  place(pos_ + 1, value);
  split();
}

void NoteBuilder::split() {
  size_t run = buf_.find("   ");
  while (run == std::string::npos || run >= kRecordText) {
    emit(std::string_view(buf_).substr(0, kRecordText));
    buf_ = buf_.substr(kRecordText) + std::string(kRecordText, ' ');
    run = buf_.find("   ");
  }
  pos_ = run;
}

void NoteBuilder::emit(std::string_view text) {
  const int rec = st_.new_misc_rec();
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
  if (buf_.find_first_not_of(' ') != std::string::npos) {
    emit(std::string_view(buf_).substr(0, kRecordText));
  }
  if (chain_.first == 0) return;
  db::CommentRecord first;
  if (st_.db.read_misc(chain_.first, &first).ok()) {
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
