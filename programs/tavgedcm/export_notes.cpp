// A comment chain becomes one note: the 38-character texts are joined (a text ends at its
// first run of three spaces; a record ending in a blank keeps one blank before the next),
// and the joined text is cut into lines of at most 76 characters at the last blank.
#include <string>

#include "programs/tavgedcm/export_records.h"

namespace tav::tavgedcm {
namespace {

constexpr size_t kNoteLineWidth = 76;

void emit(ExportContext& x, int level, bool* first_line, std::string_view text) {
  const int lv = *first_line || x.dialect == Dialect::kPaf20 ? level : level + 1;
  x.line(lv, *first_line ? "NOTE " : "CONT ", text);
  *first_line = false;
}

}  // namespace

void write_note(ExportContext& x, int level, int first) {
  std::string& buffer = x.note;
  buffer.clear();
  bool first_line = true;
  const int limit = x.db.misc_count() + 1;
  int rec = first;
  for (int steps = 0; rec > 0 && steps < limit; ++steps) {
    const db::CommentRecord* c = nullptr;
    if (!x.db.view_misc(rec, &c).ok()) break;
    const std::string_view text = c->comment_text();
    buffer += text;
    buffer.resize(text_end_view(buffer).size());
    if (!text.empty() && text.back() == ' ') buffer += ' ';
    x.count(kTypeNotes);
    while (buffer.size() >= kNoteLineWidth) {
      size_t cut = buffer.rfind(' ', kNoteLineWidth - 1);
      cut = cut == std::string::npos ? kNoteLineWidth : cut + 1;
      emit(x, level, &first_line, std::string_view(buffer).substr(0, cut));
      buffer.erase(0, cut);
    }
    rec = c->next();
  }
  if (!buffer.empty() && buffer.back() == ' ') buffer.pop_back();
  if (!buffer.empty()) emit(x, level, &first_line, buffer);
}

}  // namespace tav::tavgedcm
