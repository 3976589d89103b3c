// The run of the two family group programs (F4): the questions before the run in their fixed
// order (processing order, report options, relationship rules, name format, separate or
// merged reports, the reference file, the start position), the subject loop with the bypass
// test, and the end of the run. The programs differ in their option form, in whether the
// output is opened before or after the order question and with which width, and in the
// layout of a report; those come in through FamilyGroupProgram.
#pragma once

#include <functional>

#include "common/database/database.h"
#include "common/frame/panels.h"
#include "common/relatives/relation_path.h"
#include "common/relatives/work_file.h"
#include "common/report/family_group_options.h"
#include "common/report/reference_file.h"
#include "common/report/report_output.h"
#include "common/report/subject_selection.h"

namespace tav {

// What a family group program keeps between runs.
struct FamilyGroupState {
  Subjects subjects;
  GroupOptions options;
  PrinterPanelValues printer;  // the margin is also position 41 of option entry 2
  int first_page_to_print = 1;
};

// The options of option entry 2 (with the margin); offset 0.
FamilyGroupState initial_family_group_state(Context& ctx);
// Writes the options and the margin back into option entry 2.
void store_family_group_options(Context& ctx, const FamilyGroupState& state);

// One run: the open files and what the questions decided.
struct FamilyGroupRun {
  explicit FamilyGroupRun(Context& ctx) : db(ctx, db::LayerForm::kFirst) {}

  db::Database db;
  ReportOutput out;
  ReferenceFile ref;
  GroupOptions options;      // as accepted for this run
  char fill = ' ';           // blank, or "_" when FMD is not "N"
  bool print_ids = false;    // PID "Y"
  bool ids_heading = false;  // PID "Y" or "H"
  int name_format = 3;
  bool separate = true;
  // Relation lines (LIN "Y"): the open relative work file and its index; null otherwise.
  rel::WorkFile relative_file;
  rel::RelativeIndex relative_index;
  bool relations = false;
  bool civil = false;
  // While a subject of a run of several is printed: its record as the subject loop read it
  // (the report need not read it again); null otherwise.
  const db::PersonRecord* subject_record = nullptr;
};

struct FamilyGroupProgram {
  // The output's required width is margin + this (0: no width question).
  int width_beyond_margin = 124;
  // The processing order is asked before the output is opened (the free-form program).
  bool order_before_output = false;
  // The right-hand area with the report options, and their form (false after Escape, the
  // old options kept). The form stores what it took into the state and option entry 2.
  std::function<void()> show_options;
  std::function<bool()> edit_options;
  // Prints the report of one subject; `subjects` is given in runs of several subjects.
  std::function<void(FamilyGroupRun& run, int id, Subjects* subjects)> print;
};

// F4. Nothing is printed without a subject ("Individual has not been selected...") or when
// the files or the output cannot be opened; Escape at any question ends the run. Returns
// true when the output went to the screen (the main screen must be drawn again whole).
bool run_family_group_reports(Context& ctx, FamilyGroupState& state,
                              const FamilyGroupProgram& program);

}  // namespace tav
