/*
 * Lets the user pick a person by ID or by name and hands back the ID, with 0 for no choice. An ID
 * is checked directly against the database. A name is matched against all persons in name order,
 * and the matches go to a scrolling list even when there is only one. Refusals are shown on the
 * status line, and the prompts are cleared before a result is returned.
 */
#include "programs/tavren/find.h"

#include <algorithm>
#include <cctype>

#include "common/database/soundex.h"
#include "common/frame/attributes.h"
#include "common/frame/field_editor.h"
#include "common/frame/frame_box.h"
#include "common/frame/layout.h"
#include "common/frame/status_line.h"
#include "common/report/name_index_writer.h"
#include "programs/tavren/family_view.h"
#include "programs/tavren/main_screen.h"
#include "programs/tavren/screens.h"

namespace tav::tavren {

namespace {

constexpr int kListTop = 4;
constexpr int kListRows = 18;

// Cuts trailing blanks as well, so a padded screen field compares equal to a stored name. Only a
// to z are changed; other characters stay as they are.
std::string upper(std::string_view s) {
  std::string out = trimmed(s);
  for (char& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return out;
}

int find_by_id(Context& ctx, db::Database& db) {
  show_status(ctx, kStatusColumn, "Find ID:");
  set_field(ctx, kStatusRow, 12, 5, slot::kNumericField, "");
  const Key key = edit_row(ctx, kStatusRow, 12, 16);
  const std::string typed = trimmed(read_field(ctx, kStatusRow, 12, 5));
  clear_status(ctx);
  if (key.is_char(keys::kEscape) || typed.empty()) return 0;
  const bool digits =
      std::all_of(typed.begin(), typed.end(), [](char c) { return c >= '0' && c <= '9'; });
  // At most five digits reach std::stoi, so it can neither throw nor overflow. Anything else
  // becomes 0, which the range check below refuses with the same message as an unknown ID.
  const int id = digits && typed.size() <= 5 ? std::stoi(typed) : 0;
  db::PersonRecord p;
  // The order matters: the range is tested before the read, and the record is looked at only after
  // the read succeeded.
  if (id < 1 || id > db.person_count() || !db.read_person(id, &p).ok() || !holds_person(p)) {
    error_tone(ctx);
    show_message(
        ctx, kStatusColumn,
        "No person with ID " + typed + " (IDs 1 to " + std::to_string(db.person_count()) + ")...");
    return 0;
  }
  return id;
}

int find_by_name(Context& ctx, db::Database& db) {
  show_status(ctx, kStatusColumn, "Surname:");
  set_field(ctx, kStatusRow, 12, 20, slot::kField, "");
  ctx.console.screen().write_at(kStatusRow, 34, "Given:");
  set_field(ctx, kStatusRow, 41, 30, slot::kField, "");
  // One edit spans both fields: the surname takes columns 12 to 31 and the given names 41 to 70,
  // with the label between them.
  const Key key = edit_row(ctx, kStatusRow, 12, 70);
  const std::string surname = read_field(ctx, kStatusRow, 12, 20);
  const std::string given = read_field(ctx, kStatusRow, 41, 30);
  clear_status(ctx);
  // A surname is required, but the given names may stay blank: every name begins with an empty
  // text.
  if (key.is_char(keys::kEscape) || trimmed(surname).empty()) return 0;
  bool by_sound = false;
  const std::vector<int> found = name_matches(db, name_order(db), surname, given, &by_sound);
  if (found.empty()) {
    error_tone(ctx);
    show_message(ctx, kStatusColumn, "No person found by that name...");
    return 0;
  }
  const std::string title =
      (by_sound ? "Names that sound like " : "Persons named ") + trimmed(surname);
  return choose_from_list(ctx, db, title, found);
}

}  // namespace

bool holds_person(const db::PersonRecord& p) {
  return p.TYPE() == db::kPersonType && !p.is_vacant();
}

std::vector<int> name_order(db::Database& db) {
  std::vector<db::PersonRecord> records;
  std::vector<IndexPerson> persons;
  records.reserve(static_cast<size_t>(db.person_count()));
  for (int id = 1; id <= db.person_count(); ++id) {
    db::PersonRecord p;
    if (db.read_person(id, &p).ok() && holds_person(p)) records.push_back(p);
  }
  for (const db::PersonRecord& p : records)
    persons.push_back({static_cast<int16_t>(p.ID()), p.SURNAME(), p.GIVEN()});
  std::vector<int> ids;
  for (int16_t id : index_order(persons)) ids.push_back(id);
  return ids;
}

std::vector<int> name_matches(db::Database& db, const std::vector<int>& ordered,
                              std::string_view surname, std::string_view given, bool* by_sound) {
  const std::string want = upper(surname), start = upper(given), code = db::soundex(want);
  std::vector<int> exact, alike;
  for (int id : ordered) {
    db::PersonRecord p;
    if (!db.read_person(id, &p).ok()) continue;
    // rfind from position 0 tests only the beginning: "JO" accepts "JOHN" but not "MARY JO".
    if (upper(p.GIVEN()).rfind(start, 0) != 0) continue;
    const std::string name = upper(p.SURNAME());
    // Sound-alikes are collected only until the first exact match, because one exact match is
    // enough to discard them.
    if (name == want)
      exact.push_back(id);
    else if (exact.empty() && db::soundex(name) == code)
      alike.push_back(id);
  }
  *by_sound = exact.empty();
  // The flag is also true when both lists are empty, so a caller checks for an empty result before
  // using it, as find_by_name does.
  return exact.empty() ? alike : exact;
}

int find_person(Context& ctx, db::Database& db) {
  show_status(ctx, kStatusColumn, "Find by:  1) ID  2) NAME");
  for (;;) {
    const Key key = read_one_key(ctx);
    if (key.is_char(keys::kEscape)) {
      clear_status(ctx);
      return 0;
    }
    if (key.is_char('1')) return find_by_id(ctx, db);
    if (key.is_char('2')) return find_by_name(ctx, db);
    error_tone(ctx);
  }
}

int choose_from_list(Context& ctx, db::Database& db, std::string_view title,
                     const std::vector<int>& ids) {
  clear_frame_interior(ctx, 1, 1);
  set_slot(ctx, slot::kHilite);
  Screen& screen = ctx.console.screen();
  screen.write_at(2, centred_column(title), title);
  std::vector<std::string> lines;
  for (int id : ids) {
    db::PersonRecord p;
    // An unreadable person still gets a line, which keeps lines and ids in step; Enter uses the
    // chosen line's index to look up the ID.
    if (!db.read_person(id, &p).ok()) p = {};
    lines.push_back(person_line("", id, p).substr(9));
  }
  const int n = static_cast<int>(lines.size());
  // Leaving here also protects the clamp to n - 1 below, which needs at least one line.
  if (n == 0) return 0;
  int chosen = 0, top = 0;
  show_status(ctx, kStatusColumn, "Up/Down, PgUp/PgDn choose; Enter shows the person; Esc cancels");
  for (;;) {
    top = std::clamp(top, std::max(0, chosen - kListRows + 1), chosen);
    for (int r = 0; r < kListRows; ++r) {
      const int i = top + r;
      set_slot(ctx, i == chosen ? slot::kReverse : slot::kText);
      // Rows past the end are written as blanks, and padding wipes what a longer line left behind.
      screen.write_at(kListTop + r, 3, padded(i < n ? lines[size_t(i)] : "", kSummaryWidth));
    }
    set_slot(ctx, slot::kText);
    const Key key = read_one_key(ctx);
    int next = chosen;
    if (key.is_char(keys::kEscape)) {
      clear_status(ctx);
      return 0;
    }
    if (key.is_char(keys::kEnter)) {
      clear_status(ctx);
      return ids[size_t(chosen)];
    }
    if (key.is_ext(keys::kUp))
      next = chosen - 1;
    else if (key.is_ext(keys::kDown))
      next = chosen + 1;
    else if (key.is_ext(keys::kPgUp))
      next = chosen - kListRows;
    else if (key.is_ext(keys::kPgDn))
      next = chosen + kListRows;
    else if (key.is_ext(keys::kHome))
      next = 0;
    else if (key.is_ext(keys::kEnd))
      next = n - 1;
    next = std::clamp(next, 0, n - 1);
    if (next == chosen) error_tone(ctx);
    chosen = next;
  }
}

}  // namespace tav::tavren
