// TAV4PRNT, the index of a printed report: the report and chart programs write the index
// reference file while they print; this program reads it with the name file and prints
// an alphabetical index of every person recorded (index_print.cpp, index_lines.h).
#include "common/frame/attributes.h"
#include "common/frame/frame_box.h"
#include "common/frame/startup.h"
#include "common/frame/status_line.h"
#include "programs/tav4prnt/index_print.h"
#include "programs/tav4prnt/main_screen.h"

namespace tav::tav4prnt {

Transfer run(Context& ctx) {
  if (auto t = startup_check(ctx)) return *t;
  ScreenState state;
  load_reference_info(ctx, &state);
  draw_main_screen(ctx, state);
  for (;;) {
    const Key key = read_one_key(ctx);
    const int f = key.function_number();
    const bool served = f == 1 || f == 2 || f == 4;
    if (served) mark_key(ctx, f, true);
    switch (f) {
      case 1:
        if (edit_files(ctx)) {
          load_reference_info(ctx, &state);
          show_reference_info(ctx, state);
        }
        break;
      case 2:
        (void)edit_printer_panel(ctx, PrinterPanelForm::kStandard, &state.printer);
        break;
      case 4:
        print_index(ctx, state);
        draw_main_screen(ctx, state);
        break;
      case 9:
        draw_frame(ctx, 1, 1);
        return return_to_menu(ctx);
      default:
        error_tone(ctx);
    }
    if (served) mark_key(ctx, f, false);
  }
}

}  // namespace tav::tav4prnt
