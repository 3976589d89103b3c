/*
 * Shows the residences or information records of an owner as a list in which they can be added,
 * changed, deleted, moved and annotated. run_list holds the screen and key loop and knows nothing
 * of the record type: residence_list and info_list describe theirs in a ListKind of functions. The
 * forms and operations only put changes into the FamilyEdit they are given, and run_list commits
 * it. Each pass of the loop reads the records again, so the screen follows what was written.
 */
#include "programs/tavren/record_lists.h"

#include <algorithm>
#include <functional>

#include "common/database/chains.h"
#include "common/database/family_edit.h"
#include "common/frame/attributes.h"
#include "common/frame/frame_box.h"
#include "common/frame/status_line.h"
#include "programs/tavren/family_screens.h"
#include "programs/tavren/family_view.h"
#include "programs/tavren/form.h"
#include "programs/tavren/form_values.h"
#include "programs/tavren/main_screen.h"
#include "programs/tavren/notes_editor.h"
#include "programs/tavren/person_actions.h"
#include "programs/tavren/screens.h"

namespace tav::tavren {

namespace {

// The list fills rows 4 to 20, which leaves it clear of the legend on row 23.
constexpr int kListTop = 4;
constexpr int kListRows = 17;

// Each key stands in reverse before its meaning. The keys are tested in run_list, so a change here
// needs one there.
constexpr LayoutItem kListLegend[] = {
    {.slot = slot::kReverse, .row = 23, .column = 3, .text = "F2"},
    {.slot = slot::kText, .row = 23, .column = 6, .text = "Add"},
    {.slot = slot::kReverse, .row = 23, .column = 11, .text = "F3"},
    {.slot = slot::kText, .row = 23, .column = 14, .text = "Change"},
    {.slot = slot::kReverse, .row = 23, .column = 22, .text = "F4"},
    {.slot = slot::kText, .row = 23, .column = 25, .text = "Delete"},
    {.slot = slot::kReverse, .row = 23, .column = 33, .text = "F5"},
    {.slot = slot::kText, .row = 23, .column = 36, .text = "Note"},
    {.slot = slot::kReverse, .row = 23, .column = 42, .text = "U D"},
    {.slot = slot::kText, .row = 23, .column = 46, .text = "Move up, down"},
    {.slot = slot::kReverse, .row = 23, .column = 61, .text = "Esc"},
    {.slot = slot::kText, .row = 23, .column = 65, .text = "Back"},
};

// What a list of one kind of record does.
struct ListKind {
  // The functions take the edit as a parameter, so run_list can pass one for reading and a new one
  // for each change.
  std::string title;
  // Fills in the REC#s in the order they are shown; `chosen` in run_list is an index into that
  // order.
  std::function<db::EditStatus(db::FamilyEdit&, std::vector<int>*)> records;
  std::function<std::string(db::FamilyEdit&, int rec)> line;
  // The form of a new (rec 0) or changed record, and its operation into the edit; false
  // after Escape or a refusal (said on line 25).
  std::function<bool(db::FamilyEdit&, int rec)> form;
  // Like `move`, this only prepares the change; run_list commits it or reports the refusal.
  std::function<db::EditStatus(db::FamilyEdit&, int rec)> remove;
  std::function<db::EditStatus(db::FamilyEdit&, int rec, int delta)> move;
  int note_type = 0;  // the owner type of a record's note
};

std::string dates_text(const db::Date& from, const db::Date& to) {
  std::string s = date_field(from);
  const std::string t = date_field(to);
  if (!t.empty()) s += " - " + t;
  // The fixed width keeps the text after the dates aligned, even when both are blank. Two dates of
  // 11 characters take 11 + 3 + 11 = 25 of the 27 columns.
  return padded(s, 27);
}

void run_list(Context& ctx, db::Database& db, const ListKind& kind) {
  int chosen = 0;
  for (;;) {
    // Made anew on each pass, so the list shows the records as the last commit left them.
    db::FamilyEdit view(db);
    std::vector<int> recs;
    if (const db::EditStatus s = kind.records(view, &recs); !s) return refuse(ctx, s);
    clear_frame_interior(ctx, 1, 1);
    set_slot(ctx, slot::kHilite);
    Screen& screen = ctx.console.screen();
    screen.write_at(2, centred_column(kind.title), kind.title);
    draw_layout(ctx, kListLegend);
    const int n = static_cast<int>(recs.size());
    // Brings the highlight back into range after a delete: with index 2 chosen and two records
    // left it becomes 1. The inner max keeps the upper bound from being -1 on an empty list.
    chosen = std::clamp(chosen, 0, std::max(0, n - 1));
    // The top is derived from `chosen` alone, not remembered: with 20 chosen it is 20 - 17 + 1 =
    // 4, and the highlight stands on the bottom row.
    const int top = std::max(0, chosen - kListRows + 1);
    for (int r = 0; r < kListRows && top + r < n; ++r) {
      set_slot(ctx, top + r == chosen ? slot::kReverse : slot::kText);
      screen.write_at(kListTop + r, 3,
                      padded(kind.line(view, recs[size_t(top + r)]).substr(0, 76), 76));
    }
    set_slot(ctx, slot::kText);
    if (n == 0) screen.write_at(kListTop, 3, "(none: F2 adds one)");
    // 0 stands for an empty list. The keys that need a record test for it and end at the error
    // tone.
    const int rec = n > 0 ? recs[size_t(chosen)] : 0;
    const Key key = read_one_key(ctx);
    // The mask clears the bit that sets lower case apart, so 'u' (117) becomes 'U' (85). Extended
    // keys give 0 and match no letter.
    const char letter = static_cast<char>(key.extended ? 0 : (key.code & 95));
    if (key.is_char(keys::kEscape)) return;
    if (key.is_ext(keys::kUp) || key.is_ext(keys::kDown)) {
      const int next = chosen + (key.is_ext(keys::kUp) ? -1 : 1);
      if (next < 0 || next >= n)
        error_tone(ctx);
      else
        chosen = next;
      continue;
    }
    // One edit for each action, so a form left with Escape or a refused change carries nothing
    // over to the next.
    db::FamilyEdit edit(db);
    if (key == keys::F(2) || (key == keys::F(3) && rec != 0)) {
      // Evaluated from left to right: the form fills the edit, the commit writes it, and only then
      // does an addition move the highlight. n is the index after the old last record; the clamp
      // in the next pass keeps it in range.
      if (kind.form(edit, key == keys::F(2) ? 0 : rec) && commit_edit(ctx, edit) &&
          key == keys::F(2))
        chosen = n;
    } else if (key == keys::F(4) && rec != 0) {
      show_status(ctx, kStatusColumn, "Delete " + trimmed(kind.line(view, rec)) + "? (Y/N)");
      const Key answer = read_one_key(ctx);
      clear_status(ctx);
      if (!answer.is_char('Y') && !answer.is_char('y')) continue;
      if (const db::EditStatus s = kind.remove(edit, rec); !s)
        refuse(ctx, s);
      else
        commit_edit(ctx, edit);
    } else if (key == keys::F(5) && rec != 0) {
      // edit_note makes and commits its own edit, so nothing is committed here.
      edit_note(ctx, db, {kind.note_type, rec}, "Note: " + trimmed(kind.line(view, rec)));
    } else if ((letter == 'U' || letter == 'D') && rec != 0) {
      const int delta = letter == 'U' ? -1 : 1;
      if (chosen + delta < 0 || chosen + delta >= n) {
        error_tone(ctx);
        continue;
      }
      // The highlight follows the record only once the move is written, so pressing U again goes
      // on moving the same record.
      if (const db::EditStatus s = kind.move(edit, rec, delta); !s)
        refuse(ctx, s);
      else if (commit_edit(ctx, edit))
        chosen += delta;
    } else {
      error_tone(ctx);
    }
  }
}

std::string phone_part(int v, int digits) {
  std::string s = std::to_string(v);
  // Pads with zeros on the left: 55 in 4 digits becomes "0055". The max keeps a longer number from
  // turning into a huge unsigned count.
  return std::string(size_t(std::max(0, digits - int(s.size()))), '0') + s;
}

bool residence_form(Context& ctx, db::FamilyEdit& edit, db::Owner owner, int rec,
                    const std::string& whose) {
  db::ResidenceFields f;
  db::AddressRecord a;
  if (rec != 0 && edit.read_residence(rec, &a)) f = db::residence_fields(a);
  // With all three parts 0 the fields are left empty; otherwise each part is shown padded, so 0,
  // 555 and 12 appear as "000", "555" and "0012".
  const bool phone = f.phone_area != 0 || f.phone_exchange != 0 || f.phone_number != 0;
  Form form{.title = kResidenceTitle,
            .items = kResidenceForm,
            .area = kResidenceArea,
            .displays = 1,
            .prompt = "Type the residence, then press F1 to save (Esc cancels)"};
  // A fault can leave this partly filled, so it is used only after run_form has returned true.
  db::ResidenceFields taken;
  form.read = [&](const std::vector<std::string>& v) -> std::optional<FormFault> {
    taken.line1 = trimmed(v[0]);
    taken.line2 = trimmed(v[1]);
    taken.city = trimmed(v[2]);
    taken.state = trimmed(v[3]);
    taken.zip = trimmed(v[4]);
    const std::optional<int> area = read_number(v[5]), exch = read_number(v[6]),
                             number = read_number(v[7]);
    // A fault in any of the three parts is reported on field 5, the first of them.
    if (!area || !exch || !number) return FormFault{5, "Telephone: digits only"};
    taken.phone_area = *area;
    taken.phone_exchange = *exch;
    taken.phone_number = *number;
    const std::optional<db::Date> from = read_date(ctx, v[8]), to = read_date(ctx, v[9]);
    if (!from) return FormFault{8, std::string(kDateMessage)};
    if (!to) return FormFault{9, std::string(kDateMessage)};
    taken.from = *from;
    taken.to = *to;
    return std::nullopt;
  };
  // `whose` is the display item in front, so line1 is values[1] here but v[0] in the reader. The
  // order of the rest must match the indexes there.
  const std::vector<std::string> values = {whose,
                                           f.line1,
                                           f.line2,
                                           f.city,
                                           f.state,
                                           f.zip,
                                           phone ? phone_part(f.phone_area, 3) : "",
                                           phone ? phone_part(f.phone_exchange, 3) : "",
                                           phone ? phone_part(f.phone_number, 4) : "",
                                           date_field(f.from),
                                           date_field(f.to)};
  if (!run_form(ctx, form, values)) return false;
  int added = 0;
  // The change goes into the edit but is not written yet; run_list commits it when this returns
  // true. The new REC# in `added` is not needed, as run_list finds the record by its position.
  const db::EditStatus s =
      rec == 0 ? edit.add_residence(owner, taken, &added) : edit.change_residence(rec, taken);
  if (!s) refuse(ctx, s);
  return s.ok();
}

// Any type but the first three gets the medical form. info_name has the same default, so a new
// type needs a case in both.
Layout info_form_of(int type) {
  switch (type) {
    case db::kEducationType:
      return kEducationForm;
    case db::kOccupationType:
      return kOccupationForm;
    case db::kMilitaryType:
      return kMilitaryForm;
    default:
      return kMedicalForm;
  }
}

bool info_form(Context& ctx, db::FamilyEdit& edit, int person, int type, int rec,
               const std::string& whose) {
  db::InfoFields f;
  db::InfoRecord r;
  if (rec != 0 && edit.read_info(rec, &r)) f = db::info_fields(r);
  const size_t texts = db::info_text_fields(type).size();
  // Gives a new record as many empty texts as its type has, so that `values` has one entry for
  // each text field.
  f.texts.resize(texts);
  Form form{.title = kInfoTitle,
            .items = info_form_of(type),
            .area = kInfoArea,
            .displays = 1,
            .prompt = "Type the record, then press F1 to save (Esc cancels)"};
  db::InfoFields taken;
  form.read = [&](const std::vector<std::string>& v) -> std::optional<FormFault> {
    const std::optional<db::Date> from = read_date(ctx, v[0]), to = read_date(ctx, v[1]);
    if (!from) return FormFault{0, std::string(kDateMessage)};
    if (!to) return FormFault{1, std::string(kDateMessage)};
    taken.from = *from;
    taken.to = *to;
    // The reader can run again after a fault, and without this the texts of the earlier try would
    // stay in front.
    taken.texts.clear();
    // The two dates take v[0] and v[1], so text i is at v[2 + i]; three texts come from v[2] to
    // v[4].
    for (size_t i = 0; i < texts && 2 + i < v.size(); ++i) taken.texts.push_back(trimmed(v[2 + i]));
    return std::nullopt;
  };
  std::vector<std::string> values = {whose, date_field(f.from), date_field(f.to)};
  values.insert(values.end(), f.texts.begin(), f.texts.end());
  if (!run_form(ctx, form, values)) return false;
  int added = 0;
  const db::EditStatus s =
      rec == 0 ? edit.add_info(person, type, taken, &added) : edit.change_info(rec, taken);
  if (!s) refuse(ctx, s);
  return s.ok();
}

std::string_view info_name(int type) {
  switch (type) {
    case db::kEducationType:
      return "Education";
    case db::kOccupationType:
      return "Occupation";
    case db::kMilitaryType:
      return "Military";
    default:
      return "Medical";
  }
}

}  // namespace

void residence_list(Context& ctx, db::Database& db, db::Owner owner, const std::string& whose) {
  ListKind kind;
  kind.title = "Residences of " + whose;
  kind.records = [owner](db::FamilyEdit& e, std::vector<int>* recs) {
    return e.residences(owner, recs);
  };
  kind.line = [](db::FamilyEdit& e, int rec) {
    db::AddressRecord a;
    // A record that cannot be read gives an empty line, so the rows still match the REC#s one for
    // one.
    if (!e.read_residence(rec, &a)) return std::string();
    const db::ResidenceFields f = db::residence_fields(a);
    return dates_text(f.from, f.to) + " " + f.line1 + (f.city.empty() ? "" : ", " + f.city);
  };
  // `owner` and `whose` are copied into the function, while ctx is held by reference; it outlives
  // the list, since run_list returns before this function does.
  kind.form = [&ctx, owner, whose](db::FamilyEdit& e, int rec) {
    return residence_form(ctx, e, owner, rec, whose);
  };
  kind.remove = [](db::FamilyEdit& e, int rec) { return e.delete_residence(rec); };
  kind.move = [](db::FamilyEdit& e, int rec, int delta) { return e.move_residence(rec, delta); };
  kind.note_type = db::kAddressType;
  run_list(ctx, db, kind);
}

void info_list(Context& ctx, db::Database& db, int id, int type, const std::string& whose) {
  ListKind kind;
  kind.title = std::string(info_name(type)) + " of " + whose;
  kind.records = [id, type](db::FamilyEdit& e, std::vector<int>* recs) {
    return e.infos(id, type, recs);
  };
  kind.line = [](db::FamilyEdit& e, int rec) {
    db::InfoRecord r;
    if (!e.read_info(rec, &r)) return std::string();
    const db::InfoFields f = db::info_fields(r);
    std::string s = dates_text(f.from, f.to);
    // Empty texts are left out, so they leave no double blanks in the line.
    for (const std::string& t : f.texts)
      if (!t.empty()) s += " " + t;
    return s;
  };
  kind.form = [&ctx, id, type, whose](db::FamilyEdit& e, int rec) {
    return info_form(ctx, e, id, type, rec, whose);
  };
  kind.remove = [](db::FamilyEdit& e, int rec) { return e.delete_info(rec); };
  kind.move = [](db::FamilyEdit& e, int rec, int delta) { return e.move_info(rec, delta); };
  // The information type serves as the owner type of the note as well, where residences use one
  // fixed type.
  kind.note_type = type;
  run_list(ctx, db, kind);
}

int choose_info_type(Context& ctx, db::Database& db, int id) {
  db::FamilyEdit view(db);
  std::vector<int> kept;
  db::PersonRecord p;
  int others = 0;
  if (view.read_person(id, &p)) {
    // These records have no entry in the menu. They are counted along their own chain so that the
    // prompt can say they exist.
    db::InfoWalk walk(db, db::kInfo11Type, p.INFO(db::kInfo11Type));
    db::InfoRecord r;
    while (walk.next(&r)) ++others;
  }
  std::string prompt = "1) EDUCATION  2) OCCUPATION  3) MILITARY  4) MEDICAL";
  if (others > 0) prompt += "   (" + std::to_string(others) + " other records kept)";
  show_status(ctx, kStatusColumn, prompt);
  for (;;) {
    const Key key = read_one_key(ctx);
    if (key.is_char(keys::kEscape)) break;
    if (!key.extended && key.code >= '1' && key.code <= '4') {
      clear_status(ctx);
      // '1' to '4' become kEducationType + 0 to + 3, so '3' gives kEducationType + 2. This relies
      // on the four types being consecutive and in the order of the prompt.
      return db::kEducationType + (key.code - '1');
    }
    error_tone(ctx);
  }
  clear_status(ctx);
  // 0 means that Escape was pressed; a caller has to test for it before opening a list.
  return 0;
}

}  // namespace tav::tavren
