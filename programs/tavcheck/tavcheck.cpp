// TAVCHECK, the data validation program: its main screen and keys. The screen is in
// main_screen.cpp, a validation in validation_run.cpp, the checks in checks.h.
#include "common/frame/attributes.h"
#include "common/frame/panels.h"
#include "common/frame/startup.h"
#include "common/frame/status_line.h"
#include "programs/tavcheck/main_screen.h"
#include "programs/tavcheck/validation_run.h"

namespace tav::tavcheck {

Transfer run(Context& ctx) {
  if (auto t = startup_check(ctx)) return *t;
  ScreenState s;
  s.p = startup_parameters(ctx);
  RunHistory history;
  draw_main_screen(ctx, s);
  for (;;) {
    Key key = read_one_key(ctx);
    switch (key.function_number()) {
      case 1:
        // Errors found in another database cannot be saved for this one.
        if (edit_file_names(ctx)) history = RunHistory{.beep = history.beep};
        break;
      case 2:
        (void)edit_printer_panel(ctx, PrinterPanelForm::kNoOffset, &s.printer, editor_options());
        break;
      case 3:
        edit_options(ctx, s);
        break;
      case 4:
        edit_parameters(ctx, s);
        break;
      case 5:
        run_validation(ctx, s, history);
        draw_main_screen(ctx, s);
        break;
      case 6:
        save_error_set(ctx, history);
        break;
      case 9:
        return redraw_frame_and_return_to_menu(ctx);
      default:
        error_tone(ctx);
    }
  }
}

}  // namespace tav::tavcheck
