/*
 * Carries out the add, change and delete of a person. Each action gets its input from a form or a
 * question, puts the change into a FamilyEdit and hands that to commit_edit. A failure at any of
 * these steps is reported through refuse(), and the action returns the ID that the caller should
 * go on with.
 */
#include "programs/tavren/person_actions.h"

#include "common/database/display.h"
#include "common/frame/attributes.h"
#include "common/frame/status_line.h"
#include "common/report/name_index_update.h"
#include "programs/tavren/family_view.h"
#include "programs/tavren/find.h"
#include "programs/tavren/person_form.h"
#include "programs/tavren/screens.h"

namespace tav::tavren {

bool commit_edit(Context& ctx, db::FamilyEdit& edit) {
  const db::EditStatus s = edit.commit(ctx.host.now(), name_index_hook(ctx));
  if (s) return true;
  // The status is held in a local, so it can still be reported after the changes are dropped.
  edit.discard();
  refuse(ctx, s);
  return false;
}

void refuse(Context& ctx, const db::EditStatus& s) {
  if (s.shown()) return;  // the update layer has said it on line 25 already
  error_tone(ctx);
  std::string text = s.message();
  if (s.number() != 0) text += " ERR=" + std::to_string(s.number());
  show_message(ctx, kStatusColumn, text);
}

int add_person(Context& ctx, db::Database& db, int current) {
  // Tested before the form opens, so that nobody types a person who cannot be added.
  if (db.person_count() >= 32767) {
    refuse(ctx, db::EditStatus::Refused(std::string(db::kFullMessage)));
    return current;
  }
  db::PersonFields f;
  // The ID passed here is only for display; the one returned comes from edit.add_person.
  if (!edit_person_form(ctx, kAddPersonTitle, db.person_count() + 1, &f)) return current;
  db::FamilyEdit edit(db);
  int id = 0;
  if (const db::EditStatus s = edit.add_person(f, &id); !s) {
    refuse(ctx, s);
    return current;
  }
  // The new ID is handed on only once it is written; otherwise the caller would move to a person
  // who does not exist.
  return commit_edit(ctx, edit) ? id : current;
}

int change_person(Context& ctx, db::Database& db, int current) {
  db::FamilyEdit edit(db);
  db::PersonFields f;
  if (current == 0 || !edit.read_person_fields(current, &f)) {
    error_tone(ctx);
    return current;
  }
  if (!edit_person_form(ctx, kChangePersonTitle, current, &f)) return current;
  if (const db::EditStatus s = edit.change_person(current, f); !s) {
    refuse(ctx, s);
    return current;
  }
  commit_edit(ctx, edit);
  return current;
}

int delete_person(Context& ctx, db::Database& db, int current) {
  db::PersonRecord p;
  // The order matters: p is looked at only after the read has succeeded.
  if (current == 0 || !db.read_person(current, &p).ok() || !holds_person(p)) {
    error_tone(ctx);
    return current;
  }
  show_status(ctx, kStatusColumn,
              "Delete " + trimmed(db::short_name(p)) + " (ID=" + std::to_string(current) +
                  ") and every link to this person? (Y/N)");
  const Key key = read_one_key(ctx);
  clear_status(ctx);
  if (!key.is_char('Y') && !key.is_char('y')) return current;
  db::FamilyEdit edit(db);
  if (const db::EditStatus s = edit.delete_person(current); !s) {
    refuse(ctx, s);
    return current;
  }
  commit_edit(ctx, edit);  // the main screen moves on from the vacant ID
  return current;
}

}  // namespace tav::tavren
