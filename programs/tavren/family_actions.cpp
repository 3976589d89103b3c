#include "programs/tavren/family_actions.h"

#include "common/database/display.h"
#include "common/database/family_edit.h"
#include "common/frame/attributes.h"
#include "common/frame/status_line.h"
#include "programs/tavren/family_screens.h"
#include "programs/tavren/family_view.h"
#include "programs/tavren/find.h"
#include "programs/tavren/form_values.h"
#include "programs/tavren/person_actions.h"
#include "programs/tavren/person_form.h"
#include "programs/tavren/screens.h"

namespace tav::tavren {

namespace {

constexpr std::string_view kChooseMarriage =
    "Choose a marriage (Up/Down) first, or add one with F6";
constexpr std::string_view kChooseChild = "Choose a child (Up/Down) first";

void say(Context& ctx, std::string_view text) {
  error_tone(ctx);
  show_message(ctx, kStatusColumn, text);
}

// Runs `op` and commits; says why when it is refused or cannot be written.
template <typename Op>
void apply(Context& ctx, db::FamilyEdit& edit, Op op) {
  // A refused operation returns before commit_edit, so whatever it had already changed in the edit
  // is not committed.
  if (const db::EditStatus s = op(); !s) {
    refuse(ctx, s);
    return;
  }
  commit_edit(ctx, edit);
}

// A one-key question on line 25; the key made capital, or 0 after Escape.
char ask(Context& ctx, std::string_view text, std::string_view accepted) {
  show_status(ctx, kStatusColumn, text);
  for (;;) {
    const Key key = read_one_key(ctx);
    if (key.is_char(keys::kEscape)) break;
    // Clearing bit 32 makes a letter capital: 'y' is 121, and 121 & 95 is 89, 'Y'. Extended keys
    // become 0, which the test below rejects with a tone.
    const char c = static_cast<char>(key.extended ? 0 : (key.code & 95));
    if (c != 0 && accepted.find(c) != std::string_view::npos) {
      clear_status(ctx);
      return c;
    }
    error_tone(ctx);
  }
  clear_status(ctx);
  return 0;
}

bool confirmed(Context& ctx, const std::string& question) {
  return ask(ctx, question + " (Y/N)", "YN") == 'Y';
}

std::string surname_of(db::FamilyEdit& edit, int id) {
  db::PersonRecord p;
  return id != 0 && edit.read_person(id, &p) ? trimmed(p.SURNAME()) : "";
}

// The marriage form; the spouse field only when `adding`. True with *f after F1.
bool marriage_form(Context& ctx, db::Database& db, db::FamilyEdit& edit, int person, bool adding,
                   db::MarriageFields* f) {
  Form form{.title = adding ? Layout(kAddMarriageTitle) : Layout(kChangeMarriageTitle),
            .items = kMarriageForm,
            .area = kMarriageArea,
            .displays = 1,
            .prompt = "Type the marriage, then press F1 to save (Esc cancels)"};
  db::PersonRecord p;
  (void)edit.read_person(person, &p);
  form.key = id_field_keys(ctx, db, edit,
                           {.fields = {0}, .sexes = {p.SEX() == 'F' ? 'M' : 'F'}, .surname = ""});
  // The form fills this copy, so *f changes only when run_form succeeds, and fields the form does
  // not set keep their old values.
  db::MarriageFields taken = *f;
  form.read = [&](const std::vector<std::string>& v) -> std::optional<FormFault> {
    const std::optional<int> spouse = read_id(edit, v[0]);
    if (!spouse) return FormFault{0, no_person_message(v[0])};
    // The spouse of an existing marriage is fixed here: the same ID passes and another one is
    // refused.
    if (!adding && *spouse != f->spouse)
      return FormFault{0, "To marry another spouse, remove this marriage and add one"};
    const std::optional<db::Date> date = read_date(ctx, v[1]), end = read_date(ctx, v[4]);
    if (!date) return FormFault{1, std::string(kDateMessage)};
    if (!end) return FormFault{4, std::string(kDateMessage)};
    taken.spouse = *spouse;
    taken.date = *date;
    taken.place = trimmed(v[2]);
    taken.relationship = trimmed(v[3]);
    taken.end = *end;
    taken.end_reason = trimmed(v[5]);
    taken.end_place = trimmed(v[6]);
    return std::nullopt;
  };
  // The order must match the v[] indexes in form.read, shifted by one for the owner's line: the
  // date is v[1] there and stands at index 2 here. A spouse of 0 is shown blank.
  const std::vector<std::string> values = {owner_text(edit, person),
                                           f->spouse ? std::to_string(f->spouse) : "",
                                           date_field(f->date),
                                           f->place,
                                           f->relationship,
                                           date_field(f->end),
                                           f->end_reason,
                                           f->end_place};
  if (!run_form(ctx, form, values)) return false;
  *f = taken;
  return true;
}

void add_marriage(Context& ctx, db::Database& db, int person) {
  db::FamilyEdit edit(db);
  db::MarriageFields f;
  if (!marriage_form(ctx, db, edit, person, true, &f)) return;
  int rec = 0;
  apply(ctx, edit, [&] { return edit.add_marriage(person, f, &rec); });
}

void change_marriage(Context& ctx, db::Database& db, int person, int rec) {
  db::FamilyEdit edit(db);
  db::MarriageFields f;
  // Loads the current values for the form; a record that cannot be read ends the action, since the
  // form would otherwise offer blanks to save over it.
  if (!edit.read_marriage_fields(rec, person, &f)) return say(ctx, db::kNoRecordMessage);
  if (!marriage_form(ctx, db, edit, person, false, &f)) return;
  apply(ctx, edit, [&] { return edit.change_marriage(rec, f); });
}

// A new person on the person form, made a child of marriage `rec`.
void add_new_child(Context& ctx, db::Database& db, int person, int rec) {
  db::FamilyEdit edit(db);
  db::MarriageRecord m;
  if (!edit.read_marriage(rec, &m)) return say(ctx, db::kNoRecordMessage);
  db::PersonFields f;
  // The form is offered the surname of the marriage's first spouse, or of the selected person when
  // that place is 0.
  f.surname = surname_of(edit, m.spouse1() != 0 ? m.spouse1() : person);
  if (!edit_person_form(ctx, kAddPersonTitle, edit.change_set().person_count() + 1, &f)) return;
  int child = 0;
  // Both steps run in one edit, so a refused add_child also leaves the new person unwritten;
  // add_child needs the ID that add_person puts in `child`.
  apply(ctx, edit, [&] {
    db::EditStatus s = edit.add_person(f, &child);
    return s ? edit.add_child(rec, child) : s;
  });
}

void add_existing_child(Context& ctx, db::Database& db, int rec) {
  const int child = find_person(ctx, db);
  if (child == 0) return;
  db::FamilyEdit edit(db);
  apply(ctx, edit, [&] { return edit.add_child(rec, child); });
}

}  // namespace

void edit_parents(Context& ctx, db::Database& db, const Selection& at) {
  db::FamilyEdit edit(db);
  db::PersonRecord child;
  if (!edit.read_person(at.person, &child)) return say(ctx, db::kNoPersonMessage);
  Form form{.title = kParentsTitle,
            .items = kParentsForm,
            .area = kParentsArea,
            .displays = 1,
            .prompt = "Type the parents' IDs, then press F1 to save (Esc cancels)"};
  // Fields 0 and 2 take the father's and mother's IDs, with 'M' and 'F' as the wanted sexes; 1 and
  // 3 are the link markers.
  form.key = id_field_keys(
      ctx, db, edit, {.fields = {0, 2}, .sexes = {'M', 'F'}, .surname = trimmed(child.SURNAME())});
  form.read = [&](const std::vector<std::string>& v) -> std::optional<FormFault> {
    const std::optional<int> father = read_id(edit, v[0]), mother = read_id(edit, v[2]);
    const std::optional<int> flink = read_link(v[1]), mlink = read_link(v[3]);
    // The four fields are checked before either parent is set, so a typing error changes nothing
    // in the edit.
    if (!father) return FormFault{0, no_person_message(v[0])};
    if (!flink) return FormFault{1, "Link must be blank, * (adoptive) or ? (second marker)"};
    if (!mother) return FormFault{2, no_person_message(v[2])};
    if (!mlink) return FormFault{3, "Link must be blank, * (adoptive) or ? (second marker)"};
    // Compared with the edit's present state, not with `child`, because an earlier try may have
    // set the father before the mother was refused. If father 12 became 15 then, typing 12 again
    // must set it back.
    db::PersonRecord now;
    (void)edit.read_person(at.person, &now);
    if (*father != now.FID() || *flink != now.father_link())
      if (const db::EditStatus s = edit.set_father(at.person, *father, *flink); !s)
        return FormFault{0, s.message()};
    if (*mother != now.MID() || *mlink != now.mother_link())
      if (const db::EditStatus s = edit.set_mother(at.person, *mother, *mlink); !s)
        return FormFault{2, s.message()};
    return std::nullopt;
  };
  const std::vector<std::string> values = {owner_text(edit, at.person),
                                           child.FID() ? std::to_string(child.FID()) : "",
                                           std::string(1, link_char(child.father_link())),
                                           child.MID() ? std::to_string(child.MID()) : "",
                                           std::string(1, link_char(child.mother_link()))};
  // Parents set by form.read exist only in this edit until here; Escape leaves them uncommitted.
  if (run_form(ctx, form, values)) commit_edit(ctx, edit);
}

void marriage_menu(Context& ctx, db::Database& db, const Selection& at) {
  const int rec = at.line.marriage;
  const char c = ask(ctx, "Marriage:  A)dd  C)hange  R)emove  U)p  D)own", "ACRUD");
  if (c == 0) return;
  // Adding needs no chosen marriage, so it comes before the rec test.
  if (c == 'A') return add_marriage(ctx, db, at.person);
  if (rec == 0) return say(ctx, kChooseMarriage);
  if (c == 'C') return change_marriage(ctx, db, at.person, rec);
  db::FamilyEdit edit(db);
  if (c == 'R') {
    const std::string spouse =
        at.line.person ? owner_text(edit, at.line.person) : "an unknown spouse";
    if (!confirmed(ctx, "Remove the marriage with " + spouse + "?")) return;
    return apply(ctx, edit, [&] { return edit.remove_marriage(rec); });
  }
  apply(ctx, edit, [&] { return edit.move_marriage(at.person, rec, c == 'U' ? -1 : 1); });
}

void child_menu(Context& ctx, db::Database& db, const Selection& at) {
  const int rec = at.line.marriage;
  const char c = ask(ctx, "Child:  A)dd new  E)xisting person  R)emove  U)p  D)own", "AERUD");
  if (c == 0) return;
  if (c == 'A' || c == 'E') {
    // A new or existing child needs a marriage to be joined to, but no chosen child, so this comes
    // before the child test.
    if (rec == 0) return say(ctx, kChooseMarriage);
    return c == 'A' ? add_new_child(ctx, db, at.person, rec) : add_existing_child(ctx, db, rec);
  }
  if (at.line.kind != LineKind::kChild) return say(ctx, kChooseChild);
  db::FamilyEdit edit(db);
  const int child = at.line.person;
  if (c == 'R') {
    // Removing detaches the child from marriage `rec`, so it needs one; moving, below, goes by
    // person and child alone and skips this test.
    if (rec == 0) return say(ctx, kChooseMarriage);
    if (!confirmed(ctx, "Remove " + owner_text(edit, child) + " as a child of this marriage?"))
      return;
    return apply(ctx, edit, [&] { return edit.remove_child(rec, child); });
  }
  apply(ctx, edit, [&] { return edit.move_child(at.person, child, c == 'U' ? -1 : 1); });
}

}  // namespace tav::tavren
