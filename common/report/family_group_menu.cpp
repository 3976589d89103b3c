#include "common/report/family_group_menu.h"

#include "common/frame/attributes.h"
#include "common/frame/panels.h"
#include "common/frame/startup.h"
#include "common/frame/status_line.h"
#include "common/report/family_group_screen.h"
#include "common/report/subject_selection.h"

namespace tav {

namespace {

// F1: the file panel; a changed name file (or selection file while the subjects come from
// it) forgets the subjects.
void change_files(Context& ctx, FamilyGroupState& state) {
  const FilePanelEdit edit =
      edit_file_panel(ctx, family_group_file_panel(), family_group_editor_options());
  if (edit.key.is_char(keys::kEscape)) return;
  if (edit.changed_entry(fn::kNameFile) ||
      (edit.changed_entry(fn::kSelectionSet) && state.subjects.stype == kSelectFile)) {
    state.subjects.reset();
  }
}

}  // namespace

Transfer run_family_group_menu(Context& ctx, FamilyGroupState& state, const FamilyGroupMenu& menu) {
  const bool worksheets = static_cast<bool>(menu.worksheets);
  menu.draw();
  int previous = 0;
  for (;;) {
    if (previous != 0) mark_family_group_menu_key(ctx, previous, slot::kText, worksheets);
    clear_status(ctx);
    const Key key = read_one_key(ctx);
    // The last byte of the keystroke counts: F1-F6 are 59-64, F9 67; 58 acts as F1.
    int code = key.code;
    if (code == 58) code = 59;
    if (code == 67) {
      mark_family_group_menu_key(ctx, 9, slot::kHilite, worksheets);
      store_family_group_options(ctx, state);
      return redraw_frame_and_return_to_menu(ctx);
    }
    if (code < 59 || code > 64 || (code == 63 && !worksheets)) {
      error_tone(ctx);
      continue;
    }
    const int n = code - 58;
    previous = n;
    mark_family_group_menu_key(ctx, n, slot::kHilite, worksheets);
    switch (n) {
      case 1:
        change_files(ctx, state);
        break;
      case 2:
        (void)edit_printer_panel(ctx, PrinterPanelForm::kFamilyGroup, &state.printer,
                                 family_group_editor_options());
        store_family_group_options(ctx, state);
        break;
      case 3:
        select_subjects(ctx, &state.subjects);
        break;
      case 4:
        menu.reports();
        break;
      case 5:
        menu.worksheets();
        break;
      default:
        menu.edit_information();
        break;
    }
    // The subject's ID and name are shown afresh from the name file after every action.
    menu.draw();
    mark_family_group_menu_key(ctx, n, slot::kHilite, worksheets);
  }
}

}  // namespace tav
