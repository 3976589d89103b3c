// TAVGROUP, the fixed-format family group report program: its main loop of function keys.
// The runs are in report_run.cpp and worksheets.cpp, the report layout in group_report.cpp
// and group_sections.cpp.
#include "common/frame/attributes.h"
#include "common/frame/startup.h"
#include "common/frame/status_line.h"
#include "programs/tavgroup/main_screen.h"
#include "programs/tavgroup/report_run.h"

namespace tav::tavgroup {

namespace {

// F1: the file panel; a changed name file (or selection file while the subjects come from
// it) forgets the subjects.
void change_files(Context& ctx, GroupState& state) {
  const FilePanelEdit edit = edit_file_panel(ctx, family_group_file_panel());
  if (edit.key.is_char(keys::kEscape)) return;
  if (edit.changed_entry(fn::kNameFile) ||
      (edit.changed_entry(fn::kSelectionSet) && state.subjects.stype == kSelectFile)) {
    state.subjects.reset();
  }
}

}  // namespace

Transfer run(Context& ctx) {
  if (auto t = startup_check(ctx)) return *t;
  GroupState state = initial_family_group_state(ctx);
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
    if (code < 59 || code > 64) {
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
        (void)run_reports(ctx, state);
        break;
      case 5:
        (void)run_worksheets(ctx, state);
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

}  // namespace tav::tavgroup
