// TAVREN, the data-entry program: the current person and its family on the main screen,
// moving through the family and the IDs, finding persons by ID or name, and adding,
// changing and deleting them. Every change is one update through the family-edit engine.
#include "common/database/database.h"
#include "common/database/family_edit.h"
#include "common/frame/attributes.h"
#include "common/frame/startup.h"
#include "common/frame/status_line.h"
#include "programs/tavren/family_actions.h"
#include "programs/tavren/find.h"
#include "programs/tavren/form_values.h"
#include "programs/tavren/main_screen.h"
#include "programs/tavren/notes_editor.h"
#include "programs/tavren/person_actions.h"
#include "programs/tavren/record_lists.h"
#include "programs/tavren/screens.h"

namespace tav::tavren {

namespace {

bool shows_person(db::Database& db, int id) {
  db::PersonRecord p;
  return id >= 1 && id <= db.person_count() && db.read_person(id, &p).ok() && holds_person(p);
}

// The nearest ID from `id` in direction `step` that holds a person; 0 when there is none.
int step_from(db::Database& db, int id, int step) {
  for (int next = id + step; next >= 1 && next <= db.person_count(); next += step)
    if (shows_person(db, next)) return next;
  return 0;
}

// `id` when it holds a person, else the nearest one below it, else above it, else 0.
int settle(db::Database& db, int id) {
  if (shows_person(db, id)) return id;
  if (const int below = step_from(db, id, -1)) return below;
  return step_from(db, id, 1);
}

class Program {
 public:
  Program(Context& ctx, db::Database& db) : ctx_(ctx), db_(db), screen_(ctx) {}

  Transfer run() {
    current_ = settle(db_, 1);
    redraw();
    for (;;) {
      const Key key = read_one_key(ctx_);
      if (key.function_number() == 9) return return_to_menu(ctx_);
      if (!act(key)) error_tone(ctx_);
    }
  }

 private:
  void redraw() {
    current_ = settle(db_, current_);
    if (current_ == 0 || !read_family(db_, current_, &view_)) view_ = FamilyView{};
    screen_.draw(view_);
    if (view_.id == 0) show_status(ctx_, kStatusColumn, "No persons in this database: F2 adds one");
  }
  void go(int id) {
    if (id == 0) return;
    current_ = id;
    if (!read_family(db_, current_, &view_)) view_ = FamilyView{};
    screen_.show(view_);
  }

  // Handles one key of the main screen; false for a key that does nothing here.
  bool act(const Key& key) {
    switch (key.function_number()) {
      case 1:
        if (const int id = find_person(ctx_, db_)) current_ = id;
        redraw();
        return true;
      case 2:
        current_ = add_person(ctx_, db_, current_);
        redraw();
        return true;
      case 3:
        if (view_.id == 0) return false;
        current_ = change_person(ctx_, db_, current_);
        redraw();
        return true;
      case 4:
        if (view_.id == 0) return false;
        current_ = delete_person(ctx_, db_, current_);
        redraw();
        return true;
      case 5:
      case 6:
      case 7:
      case 8:
        if (view_.id == 0) return false;
        family_action(key.function_number());
        redraw();
        return true;
      default:
        break;
    }
    clear_status(ctx_);
    if (view_.id == 0) return false;
    if (key.is_ext(keys::kPgUp) || key.is_ext(keys::kPgDn)) {
      const int id = step_from(db_, current_, key.is_ext(keys::kPgUp) ? -1 : 1);
      go(id);
      return id != 0;
    }
    if (key.is_ext(keys::kUp) || key.is_ext(keys::kDown))
      return screen_.move(key.is_ext(keys::kUp) ? -1 : 1);
    int to = 0;
    if (key.is_char(keys::kEnter)) to = screen_.chosen();
    if (key.is_char('F') || key.is_char('f')) to = view_.person.FID();
    if (key.is_char('M') || key.is_char('m')) to = view_.person.MID();
    go(to);
    return to != 0;
  }

  void family_action(int n) {
    const Selection at{current_, screen_.highlighted()};
    if (n == 5) return edit_parents(ctx_, db_, at);
    if (n == 6) return marriage_menu(ctx_, db_, at);
    if (n == 7) return child_menu(ctx_, db_, at);
    more_menu(at);
  }

  // F8: the notes and residences of the highlighted marriage, or the notes, residences and
  // information records of the current person.
  void more_menu(const Selection& at) {
    db::FamilyEdit edit(db_);
    const bool marriage = at.line.kind == LineKind::kSpouse && at.line.marriage != 0;
    const db::Owner owner = marriage ? db::Owner{db::kMarriageType, at.line.marriage}
                                     : db::Owner{db::kPersonType, current_};
    std::string whose = owner_text(edit, current_);
    if (marriage)
      whose = "the marriage with " + (at.line.person ? owner_text(edit, at.line.person)
                                                     : std::string("an unknown spouse"));
    show_status(ctx_, kStatusColumn,
                marriage ? "Marriage:  1) NOTES  2) RESIDENCES"
                         : "1) NOTES  2) RESIDENCES  3) INFORMATION");
    for (;;) {
      const Key key = read_one_key(ctx_);
      clear_status(ctx_);
      if (key.is_char(keys::kEscape)) return;
      if (key.is_char('1')) return edit_note(ctx_, db_, owner, "Note on " + whose);
      if (key.is_char('2')) return residence_list(ctx_, db_, owner, whose);
      if (key.is_char('3') && !marriage) {
        if (const int type = choose_info_type(ctx_, db_, current_))
          info_list(ctx_, db_, current_, type, whose);
        return;
      }
      error_tone(ctx_);
    }
  }

  Context& ctx_;
  db::Database& db_;
  MainScreen screen_;
  FamilyView view_;
  int current_ = 0;
};

}  // namespace

Transfer run(Context& ctx) {
  if (auto t = startup_check(ctx)) return *t;
  db::Database db(ctx, db::LayerForm::kSecond, db::Access::kReadWrite);
  if (!db.open_name_file() || !db.open_address_file() || !db.open_misc_file()) {
    (void)db.close();
    return return_to_menu(ctx);
  }
  Program program(ctx, db);
  const Transfer t = program.run();
  if (const Status s = db.close(); !s.ok()) {
    error_tone(ctx);
    show_message(ctx, kStatusColumn,
                 "Error writing to the database files... ERR=" + std::to_string(s.number()));
  }
  return t;
}

}  // namespace tav::tavren
