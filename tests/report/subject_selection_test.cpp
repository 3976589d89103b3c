/*
 * Drives the choice of report subjects with key scripts and compares the resulting set, the screen
 * and the number of tones. The tests follow the path of a report: select_subjects fills a
 * Subjects, choose_processing_order settles the order, SubjectCursor walks the set in that order,
 * and run_subject_loop asks about a subject and hands it to the print hook. Tests of the later
 * steps build their set directly with set_of instead of typing it. The World's database must exist
 * before any of this, so its constructor writes it; the keys are used up in order across all calls
 * made in one World.
 */
#include "common/report/subject_selection.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "common/database/builder.h"
#include "common/frame/state_block.h"
#include "common/platform/concat.h"
#include "common/platform/fault_host.h"
#include "common/platform/script_console.h"
#include "common/report/report_output.h"
#include "tests/support/temp_dir.h"

namespace tav {
namespace {

// A database of `persons` persons named P1, P2, ... in a temporary folder, and the script
// console running `script`.
struct World {
  explicit World(std::string_view script, int persons = 30) : console(script) {
    host.set_clock(DateTime{2026, 12, 20, 3, 4, 5});
    db::DatabaseBuilder b;
    for (int i = 1; i <= persons; ++i) b.person("Person", concat("P", std::to_string(i)), 'M');
    // The folder member is already set up when the constructor body runs, so the database files
    // land there. EXPECT is used because ASSERT contains a return statement that a constructor
    // does not allow.
    EXPECT_TRUE(b.write(host, db::DbFileNames{}).ok());
  }
  // Runs `fn` and stops quietly when the script is used up.
  template <typename Fn>
  void run(Fn fn) {
    // When the keys run out, the rest of `fn` is skipped, including any checks in it. A test that
    // expects the call to return by itself therefore looks at `ended` afterwards.
    try {
      fn();
    } catch (const ScriptEnded&) {
      ended = true;
    }
  }
  std::string line25() const { return console.screen().row_text(25); }
  std::string row(int r) const { return console.screen().row_text(r); }

  test::TempDir dir;
  SharedState block = initialized_block();
  ScriptConsole console;
  FaultHost host;
  Context ctx{block, console, host};
  bool ended = false;
};

// Starts at 1 because entry 0 is no person: it holds the lowest selected ID. An empty table gives
// an empty list.
std::vector<int> members(const Subjects& s) {
  std::vector<int> ids;
  for (int id = 1; id < static_cast<int>(s.table.size()); ++id)
    if (s.in_set(id)) ids.push_back(id);
  return ids;
}

struct ListCase {
  const char* name;
  const char* keys;  // after "2" at the selection prompt
  std::vector<int> set;
  // `subject` is the ID the editor stands on when it ends, not necessarily the highest: after
  // CTRL-PGUP it is the first, 3 of {3, 6, 9}.
  int lowest, highest, subject, tones;
};

// Each case types into the list editor and checks what it leaves behind. A typed duplicate sounds
// the tone, but a range passes over IDs already in the set without one: 10 to 20 over {12, 15}
// gives 11 IDs and no tone. In a range from 8, the end 6 is refused with a tone and only the end
// is asked again, so 9 completes 8 to 9.
TEST(SubjectSelection, ListEditor) {
  const ListCase cases[] = {
      {"ids typed one by one",
       "CTRL-END \"5\" ENTER CTRL-END \"3\" ENTER CTRL-END \"9\" ENTER F1",
       {3, 5, 9},
       3,
       9,
       9,
       0},
      {"an ID already in the set sounds the tone",
       "CTRL-END \"5\" ENTER CTRL-END \"5\" ENTER F1",
       {5},
       5,
       5,
       5,
       1},
      {"range over a set that holds 12 and 15",
       "CTRL-END \"12\" ENTER CTRL-END \"15\" ENTER F2 CTRL-END \"10\" ENTER CTRL-END \"20\" ENTER "
       "F1",
       {10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20},
       10,
       20,
       20,
       0},
      {"a range ending below its start asks again",
       "CTRL-END \"4\" ENTER F2 CTRL-END \"8\" ENTER CTRL-END \"6\" ENTER CTRL-END \"9\" ENTER F1",
       {4, 8, 9},
       4,
       9,
       9,
       1},
      {"deleting the only ID empties the set; the next key ends",
       "CTRL-END \"7\" ENTER F3 ESC",
       {},
       0,
       0,
       0,
       0},
      {"delete the lowest moves it up",
       "CTRL-END \"3\" ENTER CTRL-END \"6\" ENTER PGUP F3 F1",
       {6},
       6,
       6,
       6,
       0},
      {"PgDn on the highest sounds the tone and keeps it",
       "CTRL-END \"3\" ENTER CTRL-END \"6\" ENTER PGDN F1",
       {3, 6},
       3,
       6,
       6,
       1},
      {"first and last",
       "CTRL-END \"3\" ENTER CTRL-END \"6\" ENTER CTRL-END \"9\" ENTER CTRL-PGUP F1",
       {3, 6, 9},
       3,
       9,
       3,
       0},
      {"an ID above the highest is refused",
       "CTRL-END \"31\" ENTER CTRL-END \"2\" ENTER F1",
       {2},
       2,
       2,
       2,
       1},
      {"Escape undoes the typing first",
       "CTRL-END \"4\" ENTER CTRL-END \"9\" ESC ESC",
       {4},
       4,
       4,
       4,
       0},
  };
  for (const ListCase& c : cases) {
    SCOPED_TRACE(c.name);
    World w(std::string("\"2\" ") + c.keys);
    Subjects s;
    w.run([&] { select_subjects(w.ctx, &s); });
    // The keys must suffice: an editor still waiting after the last one would set this.
    EXPECT_FALSE(w.ended);
    EXPECT_EQ(members(s), c.set);
    EXPECT_EQ(s.size, static_cast<int>(c.set.size()));
    EXPECT_EQ(s.lowest, c.lowest);
    EXPECT_EQ(s.highest, c.highest);
    EXPECT_EQ(s.subject, c.subject);
    // The table can be empty if nothing was ever selected. Otherwise entry 0 must follow every
    // change of the lowest ID, and return to 0 with an empty set.
    if (!s.table.empty()) {
      EXPECT_EQ(s.table[0], c.lowest);
    }
    EXPECT_EQ(w.console.tone_count(), c.tones);
  }
}

TEST(SubjectSelection, SingleIdAndTheCounter) {
  World w("\"1\" CTRL-END \"17\" ENTER");
  Subjects s;
  // Set to another type beforehand, so that the check below shows the answer "1" changing it.
  s.stype = kSelectList;
  w.run([&] { select_subjects(w.ctx, &s); });
  EXPECT_EQ(s.stype, kSelectSingle);
  EXPECT_EQ(s.subject, 17);
  EXPECT_EQ(w.row(10).substr(52, 4), "ID  ");
  // The list counter's place, columns 57 to 70, must be blank for a single ID. The offsets given
  // to substr are one less than the screen column.
  EXPECT_EQ(w.row(10).substr(56, 14), std::string(14, ' '));
  EXPECT_EQ(w.row(11).substr(18, 4), "  17");
  EXPECT_EQ(w.row(11).substr(23, 9), "P17 Perso");
}

TEST(SubjectSelection, BlankKeepsTheListAndGoesOnEditing) {
  World w("\"2\" CTRL-END \"5\" ENTER CTRL-END \"8\" ENTER F1 SPACE CTRL-END \"11\" ENTER F1");
  Subjects s;
  w.run([&] {
    select_subjects(w.ctx, &s);
    // Checked between the two calls because the second redraws it. The counter shows the number
    // selected and the highest ID, each four wide: {5, 8} gives 2 of 8, and adding 11 gives 3 of
    // 11.
    EXPECT_EQ(w.row(10).substr(56, 14), "(   2 of    8)");
    select_subjects(w.ctx, &s);
  });
  EXPECT_EQ(members(s), (std::vector<int>{5, 8, 11}));
  EXPECT_EQ(w.row(10).substr(56, 14), "(   3 of   11)");
}

// With nothing selected yet there is no list to keep, so the blank opens the editor on an empty
// one.
TEST(SubjectSelection, BlankWithAnEmptyListStartsAnew) {
  World w("SPACE CTRL-END \"4\" ENTER F1");
  Subjects s;
  w.run([&] { select_subjects(w.ctx, &s); });
  EXPECT_EQ(members(s), (std::vector<int>{4}));
}

TEST(SubjectSelection, SavedSetLoadsBackAsSelectFile) {
  World w("\"2\" CTRL-END \"5\" ENTER CTRL-END \"9\" ENTER F10 F1 \"4\" F1");
  Subjects s;
  w.run([&] {
    select_subjects(w.ctx, &s);
    // A fresh Subjects, so the IDs can come only from the file that F10 wrote in the first call.
    // The loaded set starts at its lowest ID, 5, whereas the editor had stopped at 9.
    Subjects loaded;
    select_subjects(w.ctx, &loaded);
    EXPECT_EQ(loaded.stype, kSelectFile);
    EXPECT_EQ(members(loaded), (std::vector<int>{5, 9}));
    EXPECT_EQ(loaded.subject, 5);
  });
  EXPECT_FALSE(w.ended);
}

TEST(SubjectSelection, MissingSelectFileAsksAgain) {
  // After "4" finds no file, one key answers the message and Escape leaves the prompt that is
  // asked again.
  World w("\"4\" KEY:32 ESC");
  Subjects s;
  w.run([&] { select_subjects(w.ctx, &s); });
  EXPECT_FALSE(w.ended);
  EXPECT_EQ(s.size, 0);
}

// The IDs must be given in ascending order and there must be at least one, because the first and
// last are taken as lowest and highest. Entry 0 receives the lowest, as the editor leaves it.
Subjects set_of(int persons, std::vector<int> ids) {
  Subjects s;
  s.table.assign(static_cast<size_t>(persons) + 1, 0);
  for (int id : ids) s.table[static_cast<size_t>(id)] = static_cast<int16_t>(id);
  s.size = static_cast<int>(ids.size());
  s.lowest = ids.front();
  s.highest = ids.back();
  s.table[0] = static_cast<int16_t>(s.lowest);
  return s;
}

std::vector<int> walk(World& w, Subjects& s, const ProcessingOrder& order, int start,
                      const SubjectFilter& filter = {}) {
  db::Database db(w.ctx, db::LayerForm::kFirst);
  EXPECT_TRUE(db.open_name_file());
  ReportOutput out;
  SubjectCursor cursor(order, start);
  std::vector<int> ids;
  // The cursor reports the end with 0. The limit of 100 calls, well above the 30 persons, stops a
  // cursor that never does so.
  for (int guard = 0; guard < 100; ++guard) {
    int id = cursor.next_subject(w.ctx, db, out, s, filter);
    if (id == 0) break;
    ids.push_back(id);
  }
  return ids;
}

TEST(SubjectSelection, NextSubjectInIdAndIndexOrder) {
  World w("");
  Subjects s = set_of(30, {3, 7, 12, 20});
  ProcessingOrder by_id;
  EXPECT_EQ(walk(w, s, by_id, 0), (std::vector<int>{3, 7, 12, 20}));
  // A start that is not selected is allowed in ID order: the walk begins at the next selected ID,
  // here 12 for 8.
  EXPECT_EQ(walk(w, s, by_id, 8), (std::vector<int>{12, 20}));
  s.table[7] = -4;  // printed in an earlier run: still selected
  EXPECT_EQ(walk(w, s, by_id, 0), (std::vector<int>{3, 7, 12, 20}));
  // In index order the IDs come as the index lists them and those not selected are passed over, so
  // 1 drops out. A start of 12 begins at its place in the index, not at the IDs from 12 up.
  ProcessingOrder by_name{true, {20, 1, 12, 3, 7}};
  EXPECT_EQ(walk(w, s, by_name, 0), (std::vector<int>{20, 12, 3, 7}));
  EXPECT_EQ(walk(w, s, by_name, 12), (std::vector<int>{12, 3, 7}));
  EXPECT_EQ(walk(w, s, by_name, 9), std::vector<int>{});  // not in the index: ends at once
  // A subject the filter turns down is skipped without ending the walk.
  EXPECT_EQ(walk(w, s, by_id, 0, [](int id, const db::PersonRecord&) { return id != 12; }),
            (std::vector<int>{3, 7, 20}));
}

TEST(SubjectSelection, LoopAsksBeforeEachSubjectUntilAll) {
  // "Y" prints 2, "N" skips 4, and "a" prints 6 and then 8 without another question; small letters
  // count too.
  World w("\"Y\" \"N\" \"a\"");
  Subjects s = set_of(30, {2, 4, 6, 8});
  db::Database db(w.ctx, db::LayerForm::kFirst);
  ASSERT_TRUE(db.open_name_file());
  ReportOutput out;
  std::vector<int> printed;
  SubjectLoopHooks hooks;
  hooks.print = [&](int id, const db::PersonRecord& person) {
    printed.push_back(id);
    // The report is given the subject's own record.
    db::PersonRecord stored;
    ASSERT_TRUE(db.read_person(id, &stored).ok());
    EXPECT_TRUE(std::ranges::equal(person.bytes(), stored.bytes())) << id;
  };
  w.run([&] { run_subject_loop(w.ctx, db, out, s, ProcessingOrder{}, 0, hooks); });
  EXPECT_FALSE(w.ended);
  EXPECT_EQ(printed, (std::vector<int>{2, 6, 8}));
}

TEST(SubjectSelection, LoopEndsOnEscapeAtTheQuestion) {
  World w("\"Y\" ESC");
  Subjects s = set_of(30, {2, 4, 6});
  db::Database db(w.ctx, db::LayerForm::kFirst);
  ASSERT_TRUE(db.open_name_file());
  ReportOutput out;
  std::vector<int> printed;
  SubjectLoopHooks hooks;
  hooks.print = [&](int id, const db::PersonRecord&) { printed.push_back(id); };
  w.run([&] {
    run_subject_loop(w.ctx, db, out, s, ProcessingOrder{}, 0, hooks);
    EXPECT_EQ(w.line25(), std::string(80, ' '));
  });
  EXPECT_EQ(printed, (std::vector<int>{2}));
}

// The "Processing ID:" field of a long run is drawn at every 64th candidate only, but a
// key is never asked for on a screen that shows an earlier one: a pause at subject 70, and
// the end of the run at subject 100, show their own subject.
TEST(SubjectSelection, LoopShowsTheSubjectBeforeEveryKey) {
  World w("\"3\" ENTER \"A\" SPACE SNAP", 100);
  std::vector<int> ids(100);
  // Ascending IDs, as set_of needs. Subjects 70 and 100 both fall between two of the regular
  // drawings, so the right ID appears only if it is drawn ahead of the key.
  for (int i = 0; i < 100; ++i) ids[static_cast<size_t>(i)] = i + 1;
  Subjects s = set_of(100, ids);
  db::Database db(w.ctx, db::LayerForm::kFirst);
  ASSERT_TRUE(db.open_name_file());
  std::string at_pause;
  w.run([&] {
    // Opened inside run because the destination prompt takes the first keys of the script.
    ReportOutput out = open_report_output(w.ctx, ReportJob{});
    ASSERT_TRUE(out.is_open());
    SubjectLoopHooks hooks;
    hooks.print = [&](int id, const db::PersonRecord&) {
      if (id != 70) return;
      out.wait_prompt();  // SPACE goes on; the snapshot after it is the pause's screen
      out.poll_pause();
    };
    run_subject_loop(w.ctx, db, out, s, ProcessingOrder{}, 0, hooks);
  });
  namespace ss = subject_screen;
  ASSERT_EQ(w.console.snapshots().size(), 1u);
  const auto row_of = [](const std::string& screen, int row) {
    size_t at = 0;
    for (int r = 1; r < row; ++r) at = screen.find('\n', at) + 1;
    return screen.substr(at, screen.find('\n', at) - at);
  };
  EXPECT_EQ(row_of(w.console.snapshots()[0], ss::kIdRow).substr(ss::kIdColumn - 1, 4), "  70");
  // This reads the screen as it stands after the run, while the check above reads the one kept at
  // the pause.
  EXPECT_EQ(w.row(ss::kIdRow).substr(ss::kIdColumn - 1, 4), " 100");
  EXPECT_EQ(w.row(ss::kIdRow).substr(ss::kNameColumn - 1, 10), "P100 Perso");
}

TEST(SubjectSelection, ProcessingOrderQuestion) {
  World w("\"1\"");
  Subjects s = set_of(30, {2});
  db::Database db(w.ctx, db::LayerForm::kFirst);
  ASSERT_TRUE(db.open_name_file());
  std::optional<ProcessingOrder> order;
  w.run([&] { order = choose_processing_order(w.ctx, db, s); });
  ASSERT_TRUE(order.has_value());
  EXPECT_FALSE(order->indexed);
  World w2("\"2\" KEY:32 ESC");  // no index file: the message, the question again, Escape
  db::Database db2(w2.ctx, db::LayerForm::kFirst);
  ASSERT_TRUE(db2.open_name_file());
  // `order` still holds the answer of the first part, so an empty value here proves that Escape
  // returned no order.
  w2.run([&] { order = choose_processing_order(w2.ctx, db2, s); });
  EXPECT_FALSE(w2.ended);
  EXPECT_FALSE(order.has_value());
}

}  // namespace
}  // namespace tav
