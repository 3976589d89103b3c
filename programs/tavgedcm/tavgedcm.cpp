// TAVGEDCM, the GEDCOM exchange program: its main screen and keys. The export is in
// export_*.cpp, the import in import_*.cpp, the listing in listing.cpp.
#include "common/frame/attributes.h"
#include "common/frame/panels.h"
#include "common/frame/startup.h"
#include "common/frame/status_line.h"
#include "programs/tavgedcm/jobs.h"
#include "programs/tavgedcm/main_screen.h"

namespace tav::tavgedcm {

Transfer run(Context& ctx) {
  if (auto t = startup_check(ctx)) return *t;
  GedcomState state;
  draw_main_screen(ctx, state);
  for (;;) {
    const Key key = read_one_key(ctx);
    switch (key.function_number()) {
      case 1:
        edit_file_names(ctx);
        break;
      case 2:
        (void)edit_printer_panel(ctx, PrinterPanelForm::kStandard, &state.printer);
        break;
      case 3:
        toggle_transfer_types(ctx, state);
        break;
      case 4:
        export_job(ctx, state);
        break;
      case 5:
        import_job(ctx, state);
        break;
      case 6:
        listing_job(ctx, state);
        break;
      case 9:
        return redraw_frame_and_return_to_menu(ctx);
      default:
        error_tone(ctx);
        continue;
    }
    draw_main_screen(ctx, state);
  }
}

}  // namespace tav::tavgedcm
