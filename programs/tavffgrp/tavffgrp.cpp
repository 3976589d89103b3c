// TAVFFGRP, the free-form family group report program: its main loop of function keys. The
// run is the family group run with this program's option form and running-text layout.
#include <memory>

#include "common/frame/attributes.h"
#include "common/frame/startup.h"
#include "common/frame/status_line.h"
#include "programs/tavffgrp/free_form_report.h"
#include "programs/tavffgrp/main_screen.h"

namespace tav::tavffgrp {

namespace {

// F1: the file panel; a changed name file (or selection file while the subjects come from
// it) forgets the subjects.
void change_files(Context& ctx, FreeFormState& state) {
  const FilePanelEdit edit = edit_file_panel(ctx, family_group_file_panel());
  if (edit.key.is_char(keys::kEscape)) return;
  if (edit.changed_entry(fn::kNameFile) ||
      (edit.changed_entry(fn::kSelectionSet) && state.subjects.stype == kSelectFile)) {
    state.subjects.reset();
  }
}

// F4: the output is opened after the order question and without a width question.
void run_reports(Context& ctx, FreeFormState& state) {
  std::unique_ptr<FreeFormReport> report;  // made at the first report, when the run is settled
  FamilyGroupProgram program;
  program.width_beyond_margin = 0;
  program.order_before_output = true;
  program.show_options = [&] { show_options_area(ctx, state); };
  program.edit_options = [&] { return edit_report_options(ctx, state); };
  program.print = [&](FamilyGroupRun& run, int id, Subjects*) {
    if (!report) {
      run.out.set_running_text();
      report = std::make_unique<FreeFormReport>(run);
    }
    report->print(id);
  };
  (void)run_family_group_reports(ctx, state, program);
}

}  // namespace

Transfer run(Context& ctx) {
  if (auto t = startup_check(ctx)) return *t;
  FreeFormState state = initial_family_group_state(ctx);
  draw_main_screen(ctx, state);
  int previous = 0;
  for (;;) {
    if (previous != 0) mark_menu_key(ctx, previous, slot::kText);
    clear_status(ctx);
    const Key key = read_one_key(ctx);
    // The last byte of the keystroke counts: F1-F6 are 59-64, F9 67; 58 acts as F1.
    int code = key.code;
    if (code == 58) code = 59;
    if (code == 67) {
      mark_menu_key(ctx, 9, slot::kHilite);
      store_family_group_options(ctx, state);
      return return_to_menu(ctx);
    }
    // There are no worksheets: F5 is refused like any other key.
    if (code < 59 || code > 64 || code == 63) {
      error_tone(ctx);
      continue;
    }
    const int n = code - 58;
    previous = n;
    mark_menu_key(ctx, n, slot::kHilite);
    switch (n) {
      case 1:
        change_files(ctx, state);
        break;
      case 2:
        (void)edit_printer_panel(ctx, PrinterPanelForm::kFamilyGroup, &state.printer);
        store_family_group_options(ctx, state);
        break;
      case 3:
        select_subjects(ctx, &state.subjects);
        break;
      case 4:
        run_reports(ctx, state);
        break;
      default:
        edit_information(ctx, state);
        break;
    }
    // The subject's ID and name are shown afresh from the name file after every action.
    draw_main_screen(ctx, state);
    mark_menu_key(ctx, n, slot::kHilite);
  }
}

}  // namespace tav::tavffgrp
