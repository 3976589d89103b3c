// The subjects of a family group run, shared by both family group programs: the selection
// type, the subject and the set of IDs (IdTable) built on the main screen with F3 (one ID,
// an ID list edited by hand, the persons of the relative work file, or a saved selection
// set), the processing order of a run (ID or name-index order) and the subject loop that
// takes the subjects one after the other. Every walk over the set is bounded by the name
// file's person count; nothing here walks the set more than once per subject.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "common/database/database.h"
#include "common/frame/program.h"
#include "common/platform/keys.h"
#include "common/report/name_index.h"
#include "common/report/report_output.h"
#include "common/report/selection_set.h"

namespace tav {

// Selection type `STYPE`.
enum SelectType : int { kSelectSingle = 1, kSelectList = 2, kSelectRelative = 3, kSelectFile = 4 };

// Where the selection stands on the family group programs' main screens.
namespace subject_screen {
inline constexpr int kTypeRow = 10;
inline constexpr int kTypeColumn = 53;     // "ID  ", "LIST", "REL ", "FILE"
inline constexpr int kCounterColumn = 57;  // "(     of     )"
inline constexpr int kIdRow = 11;
inline constexpr int kIdColumn = 19;    // `BRID`, four digits
inline constexpr int kIdWidth = 4;      // 5 when the name file holds IDs above 9999
inline constexpr int kNameColumn = 24;  // the current person's name, 52 characters
}  // namespace subject_screen

// The four-character name of a selection type.
std::string_view select_type_name(int stype);

struct Subjects {
  int stype = kSelectList;
  int subject = 0;  // the chosen person, or the first of the set; 0 when none
  int current = 0;  // the ID in the "Processing ID:" field
  IdTable table;    // entries 0 ... highest person ID (empty until a set is started)
  int size = 0;
  int lowest = 0;
  int highest = 0;
  int id_width = subject_screen::kIdWidth;  // of the "Processing ID:" field

  // Sets id_width for a name file of `person_count` persons.
  void fit_ids(int person_count) { id_width = person_count > 9999 ? 5 : subject_screen::kIdWidth; }
  bool in_set(int id) const {
    return id > 0 && id < static_cast<int>(table.size()) && table[static_cast<size_t>(id)] != 0;
  }
  // The nearest ID of the set above (below) `id`; 0 when there is none.
  int next_above(int id) const;
  int next_below(int id) const;
  // Forgets the subject and the set (a changed name file or selection file).
  void reset();
};

// Writes STYPE, the set counter (types 2 to 4; cleared for type 1), and the current ID with
// `name` (52 characters, blank for none).
void show_select_type(Context& ctx, const Subjects& s);
void show_set_counter(Context& ctx, const Subjects& s);
void show_current_id(Context& ctx, const Subjects& s, int id, std::string_view name);
// The current ID with its name read from `db` (blank when it cannot be read).
void show_current_person(Context& ctx, db::Database& db, Subjects& s, int id);
// `n` right-aligned in `width` columns; all its digits when it is wider (never cut).
std::string id_text(int n, int width);

// Edits the "Processing ID:" field; the key that ended editing. A valid ID becomes
// s->current with its name shown; an ID whose record cannot be read says so and leaves
// s->current 0. `db` must have the name file open.
Key enter_id(Context& ctx, db::Database& db, Subjects* s);

// F3: the selection dialogue and, for types 2 to 4, the list editor. Opens the name file
// itself (nothing happens when it cannot be opened).
void select_subjects(Context& ctx, Subjects* s);

// The processing order of a run of several subjects.
struct ProcessingOrder {
  bool indexed = false;
  IndexSequence index;  // the IDs in name order when indexed
};
// "Select:  1)ID# Sequence  2)INDEXed Sequence" (nothing is asked for a single ID). Nothing
// when the run is cancelled.
std::optional<ProcessingOrder> choose_processing_order(Context& ctx, db::Database& db,
                                                       const Subjects& s);

// Whether a candidate subject gets its report (the bypass test of the family group programs);
// false passes it over.
using SubjectFilter = std::function<bool(int id, const db::PersonRecord& person)>;

// The position of one run in its processing order.
class SubjectCursor {
 public:
  SubjectCursor(const ProcessingOrder& order, int start_id) : order_(order), start_(start_id) {}
  // The next subject of the run, or 0 at the end (or after Escape at a pause). Shows each
  // candidate in the "Processing ID:" field unless the report goes to the screen: every
  // kDrawEvery-th candidate at once, the others when show_held() is called (before any key
  // is read, and at the end of the run).
  int next_subject(Context& ctx, db::Database& db, ReportOutput& out, Subjects& s,
                   const SubjectFilter& filter);
  // Draws the candidate next_subject() held back, if any.
  void show_held(Context& ctx, db::Database& db, Subjects& s);
  int position() const { return position_; }
  // The record of the subject next_subject() returned last, as it read it.
  const db::PersonRecord& person() const { return person_; }

  static constexpr int kDrawEvery = 64;

 private:
  int first_candidate(const Subjects& s);
  const ProcessingOrder& order_;
  int start_;
  int position_ = 0;
  int held_ = -1;  // the candidate not yet shown; -1 when none
  int changes_ = 0;
  db::PersonRecord person_;
};

struct SubjectLoopHooks {
  SubjectFilter filter;  // may be empty: every subject of the set is printed
  // Prints one report (`person` is the subject's record as the loop read it); stops on
  // Escape in `out`.
  std::function<void(int id, const db::PersonRecord& person)> print;
  bool offer_reprint = false;  // printer and file jobs of separate reports
};

// The loop of a run of several subjects from `start_id` (0: the beginning): the question
// "Print Report for ID=... (Y/N/A)" before each subject unless answered "A", the report,
// and for printer and file jobs of separate reports the tone and the offer to print a
// stopped report again. Ends at the end of the order, on Escape, or when the job is
// abandoned.
void run_subject_loop(Context& ctx, db::Database& db, ReportOutput& out, Subjects& s,
                      const ProcessingOrder& order, int start_id, const SubjectLoopHooks& hooks);

}  // namespace tav
