// The selection dialogue of F3, `enter_id` and the list editor.
#include "common/report/subject_selection.h"

#include <algorithm>

#include "common/database/display.h"
#include "common/frame/attributes.h"
#include "common/frame/field_editor.h"
#include "common/frame/layout.h"
#include "common/frame/panels.h"
#include "common/frame/status_line.h"
#include "common/platform/concat.h"
#include "common/relatives/relation_path.h"
#include "common/report/line_image.h"

namespace tav {

namespace ss = subject_screen;

namespace {

// Collects at the keyboard the person IDs a report will run over. select_subjects takes the
// selection type and either takes up the set already held or has start_afresh build one; types 2
// to 4 then go on to list_editor. They read IDs through enter_id, which checks a typed number and
// hands it back in s.current along with the key that ended editing. Subjects is the shared state:
// a nonzero table entry means membership, entry 0 holds the ID a walk starts at, and size, lowest
// and highest must change with the table.
constexpr char kSelectPrompt[] =
    "Select:  1)Single ID   2)ID List   3)RELATIVE File  4)SELECT File";

// The list editor's key legend on line 25.
constexpr LayoutItem kLegend[] = {
    {.slot = slot::kHilite, .row = 25, .column = 7, .text = "F1"},
    {.slot = slot::kText, .row = 25, .column = 9, .text = "END"},
    {.slot = slot::kHilite, .row = 25, .column = 12, .text = "F2"},
    {.slot = slot::kText, .row = 25, .column = 14, .text = "ID Range"},
    {.slot = slot::kHilite, .row = 25, .column = 22, .text = "F3"},
    {.slot = slot::kText, .row = 25, .column = 24, .text = "Delete"},
    {.slot = slot::kHilite, .row = 25, .column = 30, .text = "PgUp"},
    {.slot = slot::kText, .row = 25, .column = 34, .text = "Prior"},
    {.slot = slot::kHilite, .row = 25, .column = 39, .text = "PgDn"},
    {.slot = slot::kText, .row = 25, .column = 43, .text = "Next"},
    {.slot = slot::kHilite, .row = 25, .column = 47, .text = "^PgUp"},
    {.slot = slot::kText, .row = 25, .column = 52, .text = "First"},
    {.slot = slot::kHilite, .row = 25, .column = 57, .text = "^PgDn"},
    {.slot = slot::kText, .row = 25, .column = 62, .text = "Last"},
    {.slot = slot::kHilite, .row = 25, .column = 66, .text = "F10"},
    {.slot = slot::kText, .row = 25, .column = 69, .text = "SAVE"},
};

void show_legend(Context& ctx) {
  clear_status(ctx);
  draw_layout(ctx, kLegend);
  set_slot(ctx, slot::kText);
}

void show_id_field(Context& ctx, const Subjects& s, int id) {
  set_field(ctx, ss::kIdRow, ss::kIdColumn, s.id_width, slot::kNumericField,
            id_text(id, s.id_width));
}

// The caller must have checked that id is not yet in the set, since size goes up unconditionally.
// A lowest of 0 means an empty set, so the first ID becomes both bounds.
void add_id(Subjects& s, int id) {
  s.table[static_cast<size_t>(id)] = static_cast<int16_t>(id);
  ++s.size;
  if (s.lowest == 0 || id < s.lowest) s.lowest = id;
  if (id > s.highest) s.highest = id;
}

void delete_current(Context& ctx, Subjects& s) {
  const int id = s.current;
  if (!s.in_set(id)) {  // nothing to delete: the count would go wrong
    error_tone(ctx);
    return;
  }
  --s.size;
  // The entry is cleared first, then the scans below find the neighbour that takes over as bound.
  // With 3, 7 and 9 in the set, deleting 3 makes lowest 7 and leaves highest at 9.
  s.table[static_cast<size_t>(id)] = 0;
  if (id == s.lowest) s.lowest = s.next_above(id);
  if (id == s.highest) s.highest = s.next_below(id);
  if (s.size == 0) s.lowest = s.highest = 0;
  show_set_counter(ctx, s);
  s.current = s.next_above(id);
}

// F2: the range from a first to a last ID; false when Escape left it at the first prompt.
void enter_range(Context& ctx, db::Database& db, Subjects& s) {
  const int former = s.current;
  for (;;) {
    show_status(ctx, 28, "Enter FIRST ID in Range");
    if (enter_id(ctx, db, &s).is_char(keys::kEscape)) return;
    if (s.current != 0 && s.current != former) break;
    error_tone(ctx);
  }
  const int first = s.current;
  for (;;) {
    show_status(ctx, 29, "Enter LAST ID in Range");
    if (enter_id(ctx, db, &s).is_char(keys::kEscape)) {
      s.current = former;
      show_current_person(ctx, db, s, former);
      return;
    }
    // first is at least 1 here, so the 0 left by an unreadable record is turned down too. Equal
    // ends are accepted and give a range of one ID.
    if (s.current >= first) break;
    error_tone(ctx);
  }
  for (int id = first; id <= s.current; ++id) {
    // IDs already in the set are passed over so that size counts each one once: 5 to 8 on a set of
    // 3 and 7 adds 5, 6 and 8, and size goes from 2 to 5.
    if (s.table[static_cast<size_t>(id)] == 0) {
      s.table[static_cast<size_t>(id)] = static_cast<int16_t>(id);
      ++s.size;
    }
  }
  if (s.lowest == 0 || first < s.lowest) s.lowest = first;
  if (s.current > s.highest) s.highest = s.current;
  show_set_counter(ctx, s);
}

void move_to(Context& ctx, db::Database& db, Subjects& s, int id) {
  if (id == 0) {
    error_tone(ctx);
    return;
  }
  s.current = id;
  show_current_person(ctx, db, s, id);
}

// Types 2 to 4: the list editor over s->table, until F1 or Escape on an ID of the set.
void list_editor(Context& ctx, db::Database& db, Subjects& s) {
  // Every ID that enter_id accepts has its entry.
  const size_t entries = static_cast<size_t>(db.person_count()) + 1;
  if (s.table.size() < entries) s.table.resize(entries, 0);
  show_legend(ctx);
  for (;;) {
    // enter_id looks at subject: when it is 0, F2 and F10 come back without a valid ID in the
    // field, which lets a range start an empty list.
    s.subject = s.current;
    const Key key = enter_id(ctx, db, &s);
    const int f = key.function_number();
    if (s.current == 0 && f != 2) break;
    // enter_id has already made the typed number current, so F3, PgUp and PgDn act on that number
    // and not on the one shown before: typing 12 and pressing F3 deletes 12.
    if (f == 3) {
      delete_current(ctx, s);
      if (!s.in_set(s.current)) s.current = 0;
      show_current_person(ctx, db, s, s.current);
    } else if (key.is_ext(keys::kCtrlPgUp)) {
      move_to(ctx, db, s, s.lowest);
    } else if (key.is_ext(keys::kCtrlPgDn)) {
      move_to(ctx, db, s, s.highest);
    } else if (key.is_ext(keys::kPgUp)) {
      move_to(ctx, db, s, s.current > s.lowest ? s.next_below(s.current) : 0);
    } else if (key.is_ext(keys::kPgDn)) {
      move_to(ctx, db, s, s.current < s.highest ? s.next_above(s.current) : 0);
    } else if (f == 10) {
      (void)save_selection_set(ctx, db.stamp(), db.person_count(), s.table);
      show_legend(ctx);
    } else if (f == 2) {
      enter_range(ctx, db, s);
      show_legend(ctx);
    } else if ((f == 1 || key.is_char(keys::kEscape)) && s.in_set(s.current)) {
      break;
    } else if (!s.in_set(s.current)) {
      // Reached by any key not taken above, F1 included, when the number typed is not yet a
      // member.
      add_id(s, s.current);
      show_set_counter(ctx, s);
    } else {
      error_tone(ctx);
    }
  }
  // A run in ID order without a start ID begins at entry 0, so the entry must follow the changes
  // the editor made to lowest.
  if (!s.table.empty()) s.table[0] = static_cast<int16_t>(s.lowest);
  s.subject = s.current;
  clear_status(ctx);
}

// Starts the set of type `stype` afresh; false when its file could not be used (the dialogue
// starts again).
bool start_afresh(Context& ctx, db::Database& db, Subjects& s) {
  // size drops to 0 before any file is tried, so if one fails, Space at the prompt starts afresh
  // and does not take up a set again.
  s.size = 0;
  s.lowest = s.highest = 0;
  s.current = s.subject = 0;
  show_set_counter(ctx, s);
  show_current_id(ctx, s, 0, "");
  const size_t entries = static_cast<size_t>(db.person_count()) + 1;
  switch (s.stype) {
    case kSelectSingle:
      // A single subject has no set: with an empty table in_set is false for every ID, and the
      // choice lives in subject alone.
      s.table.clear();
      show_status(ctx, 25, "Enter ID for Subject of Report");
      (void)enter_id(ctx, db, &s);
      s.subject = s.current;
      clear_status(ctx);
      return true;
    case kSelectList:
      s.table.assign(entries, 0);
      break;
    case kSelectRelative: {
      rel::WorkFile file;
      rel::RelativeIndex index;
      if (!rel::build_relative_index(ctx, db, &file, &index)) return false;
      (void)file.close();
      s.table.assign(entries, 0);
      for (size_t id = 1; id < entries && id < index.first.size(); ++id) {
        // Only zero or nonzero matters for membership, so 1 serves here where the list editor
        // stores the ID itself.
        if (index.first[id] != 0) s.table[id] = 1;
      }
      s.size = index.count;
      s.lowest = index.lowest;
      s.highest = index.highest;
      s.current = s.subject = s.lowest;
      s.table[0] = static_cast<int16_t>(s.lowest);
      break;
    }
    case kSelectFile: {
      SelectionSet set;
      if (!load_selection_set(ctx, db.stamp(), db.person_count(), &set)) return false;
      s.table = std::move(set.table);
      s.table.resize(entries, 0);
      s.size = set.size;
      s.lowest = set.lowest;
      s.highest = set.highest;
      s.current = s.subject = s.next_above(0);
      s.table[0] = static_cast<int16_t>(s.current);
      break;
    }
    default:
      return true;
  }
  show_set_counter(ctx, s);
  show_current_person(ctx, db, s, s.current);
  list_editor(ctx, db, s);
  return true;
}

}  // namespace

std::string_view select_type_name(int stype) {
  switch (stype) {
    case kSelectSingle:
      return "ID  ";
    case kSelectRelative:
      return "REL ";
    case kSelectFile:
      return "FILE";
    default:
      return "LIST";
  }
}

// The scan starts past id, so id need not be a member, and passing 0 asks for the first one. 0 can
// stand for none because person IDs begin at 1.
int Subjects::next_above(int id) const {
  for (int i = id + 1; i < static_cast<int>(table.size()); ++i) {
    if (table[static_cast<size_t>(i)] != 0) return i;
  }
  return 0;
}

int Subjects::next_below(int id) const {
  // An id beyond the table is pulled back to its end: 50 on a table of 10 entries starts at 9. The
  // scan stops before entry 0, which holds the start ID and is no member.
  for (int i = std::min(id, static_cast<int>(table.size())) - 1; i > 0; --i) {
    if (table[static_cast<size_t>(i)] != 0) return i;
  }
  return 0;
}

// stype stays, so a later Space at the prompt starts a new set of the same type.
void Subjects::reset() {
  subject = current = 0;
  table.clear();
  size = lowest = highest = 0;
}

void show_select_type(Context& ctx, const Subjects& s) {
  set_field(ctx, ss::kTypeRow, ss::kTypeColumn, 4, slot::kUpperData, select_type_name(s.stype));
}

void show_set_counter(Context& ctx, const Subjects& s) {
  if (s.stype == kSelectSingle) {
    set_slot(ctx, slot::kText);
    ctx.console.screen().write_at(ss::kTypeRow, ss::kCounterColumn, std::string(14, ' '));
    return;
  }
  set_field(ctx, ss::kTypeRow, ss::kCounterColumn, 14, slot::kNumericData,
            concat("(", id_text(s.size, 4), " of ", id_text(s.highest, 4), ")"));
}

std::string id_text(int n, int width) {
  std::string digits = std::to_string(n);
  if (static_cast<int>(digits.size()) < width)
    digits.insert(0, static_cast<size_t>(width) - digits.size(), ' ');
  return digits;
}

void show_current_id(Context& ctx, const Subjects& s, int id, std::string_view name) {
  show_id_field(ctx, s, id);
  set_field(ctx, ss::kIdRow, ss::kNameColumn, db::kNameWidth, slot::kData, id == 0 ? "" : name);
}

void show_current_person(Context& ctx, db::Database& db, Subjects& s, int id) {
  s.fit_ids(db.person_count());
  db::PersonRecord p;
  const bool known = id > 0 && db.read_person(id, &p).ok();
  show_current_id(ctx, s, id, known ? db::short_name(p) : "");
}

Key enter_id(Context& ctx, db::Database& db, Subjects* s) {
  EditorOptions options;
  options.page_keys_end = true;
  s->fit_ids(db.person_count());
  for (;;) {
    const Key key =
        edit_row(ctx, ss::kIdRow, ss::kIdColumn, ss::kIdColumn + s->id_width - 1, options);
    const int value = field_number(read_field(ctx, ss::kIdRow, ss::kIdColumn, s->id_width));
    if (key.is_char(keys::kEscape)) {
      const bool same = value == s->current;
      show_current_person(ctx, db, *s, s->current);
      if (same) return key;
      continue;  // the first Escape undoes the typing, the second leaves
    }
    const int f = key.function_number();
    if ((f == 2 || f == 10) && s->subject == 0) return key;
    // This bound is what lets callers index the table with current: the table has one entry more
    // than there are persons.
    if (value < 1 || value > db.person_count()) {
      error_tone(ctx);
      continue;
    }
    db::PersonRecord p;
    if (db.read_person(value, &p).ok()) {
      s->current = value;
      show_current_id(ctx, *s, value, db::short_name(p));
    } else {
      show_message(ctx, 20, "Unable to retrieve NAME record for" + db::free_number(value) + "...");
      // The key is still returned, so callers have to test current for 0 before using it as an ID.
      s->current = 0;
      show_current_id(ctx, *s, 0, "");
    }
    return key;
  }
}

void select_subjects(Context& ctx, Subjects* s) {
  db::Database db(ctx, db::LayerForm::kFirst);
  if (!db.open_name_file()) return;
  for (;;) {
    show_status(ctx, 8, kSelectPrompt);
    bool afresh = true;
    for (;;) {
      const Key key = read_one_key(ctx);
      if (key.is_char(keys::kEscape)) {
        clear_status(ctx);
        return;
      }
      if (key.is_char(' ')) {
        // Space keeps the present type and takes up a nonempty set again; with type 1 or a size of
        // 0 there is no set to edit, and it starts afresh. The digits start afresh even for the
        // type already chosen.
        afresh = !(s->stype != kSelectSingle && s->size > 0);
        break;
      }
      if (!key.extended && key.code >= '1' && key.code <= '4') {
        s->stype = key.code - '0';
        show_select_type(ctx, *s);
        break;
      }
      error_tone(ctx);
    }
    if (!afresh) {
      // A run moves current along its candidates, so editing resumes at subject instead.
      s->current = s->subject;
      show_current_person(ctx, db, *s, s->current);
      list_editor(ctx, db, *s);
      return;
    }
    if (start_afresh(ctx, db, *s)) return;
  }
}

}  // namespace tav
