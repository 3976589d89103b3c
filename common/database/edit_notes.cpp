// Notes: the comment chain of a person, marriage, address or information record, 38
// characters a record, with the count in the first record and backward pointers.
#include "common/database/edit_chains.h"
#include "common/database/edit_ops.h"

namespace tav::db::edit {

EditStatus read_note(const ChangeSet& cs, Owner owner, std::string* text) {
  text->clear();
  if (!comment_owner_exists(cs, owner)) return refused(kNoRecordMessage);
  std::vector<int> recs;
  if (!comments_of(cs, owner, &recs)) return damaged();
  for (int rec : recs) {
    CommentRecord c;
    if (!cs.read_misc(rec, &c).ok()) return damaged();
    text->append(c.comment_text());
  }
  text->resize(trim_right(*text).size());
  return EditStatus::Ok();
}

EditStatus write_note(ChangeSet& cs, Owner owner, std::string_view text) {
  if (!comment_owner_exists(cs, owner)) return refused(kNoRecordMessage);
  std::vector<int> old;
  if (!comments_of(cs, owner, &old)) return damaged();
  text = trim_right(text);
  std::vector<std::string_view> pieces;
  for (size_t at = 0; at < text.size(); at += kCommentTextWidth) {
    pieces.push_back(text.substr(at, kCommentTextWidth));
  }
  // Records are reused in chain order; the rest are freed or taken new.
  std::vector<int> recs(old.begin(), old.begin() + std::min(old.size(), pieces.size()));
  for (size_t i = recs.size(); i < old.size(); ++i) cs.free_misc(old[i]);
  while (recs.size() < pieces.size()) {
    int rec = 0;
    if (!cs.new_misc(&rec).ok()) return refused(kMiscFullMessage);
    recs.push_back(rec);
  }
  const int n = static_cast<int>(recs.size());
  for (int i = 0; i < n; ++i) {
    CommentRecord c;
    c.set_prefix(kCommentType, recs[i], owner.type, owner.number);
    c.set_next(i + 1 < n ? recs[i + 1] : 0);
    c.set_back(i > 0 ? recs[i - 1] : 0);
    c.set_count(i == 0 ? n : i + 1);  // the first holds the number of records
    c.set_comment_text(pieces[i]);
    cs.write_misc(recs[i], c);
  }
  set_comment_head(cs, owner, n > 0 ? recs.front() : 0);
  return EditStatus::Ok();
}

}  // namespace tav::db::edit
