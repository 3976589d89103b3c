// TAVDESCH, the descendant chart program: its main screen and keys. The chart itself is in
// chart_pass.cpp and chart_box.cpp, the print dialog in print_dialog.cpp.
#include "common/database/database.h"
#include "common/frame/attributes.h"
#include "common/frame/field_editor.h"
#include "common/frame/panels.h"
#include "common/frame/startup.h"
#include "common/frame/status_line.h"
#include "common/relatives/work_screen.h"
#include "programs/tavdesch/main_screen.h"
#include "programs/tavdesch/print_dialog.h"

namespace tav::tavdesch {

namespace {

// F3: "Enter BASE RECORD ID#: "; Escape or 0 keeps the previous base; an ID outside the
// name file sounds the tone and is asked again.
void identify_base(Context& ctx, ScreenState* s) {
  db::Database db(ctx, db::LayerForm::kSecond);
  if (!db.open_name_file()) return;
  for (;;) {
    show_status(ctx, 25, "Enter BASE RECORD ID#: ");
    set_field(ctx, 25, 48, 4, slot::kNumericField, rel::number_using(s->BRID, 4));
    const Key key = edit_row(ctx, 25, 48, 51);
    const int id = field_number(read_field(ctx, 25, 48, 4));
    clear_status(ctx);
    if (key.is_char(keys::kEscape) || id == 0) break;
    if (id >= 1 && id <= db.person_count()) {
      s->BRID = id;
      s->NAME = db.show_person_name(id);
      break;
    }
    error_tone(ctx);
  }
  show_base(ctx, *s);
}

}  // namespace

Transfer run(Context& ctx) {
  if (auto t = startup_check(ctx)) return *t;
  ScreenState s;
  draw_main_screen(ctx, s);
  for (;;) {
    const Key key = read_one_key(ctx);
    const int f = key.function_number();
    const bool served = f >= 1 && f <= 5;
    if (served) mark_key(ctx, f, true);
    switch (f) {
      case 1:
        edit_files(ctx, &s);
        break;
      case 2:
        edit_printer_panel(ctx, PrinterPanelForm::kStandard, &s.printer);
        break;
      case 3:
        identify_base(ctx, &s);
        break;
      case 4:
        print_chart(ctx, &s);
        draw_main_screen(ctx, s);
        break;
      case 5:
        edit_chart_options(ctx);
        break;
      case 9:
        return redraw_frame_and_return_to_menu(ctx);
      default:
        error_tone(ctx);
    }
    if (served) mark_key(ctx, f, false);
  }
}

}  // namespace tav::tavdesch
