// TAVEXORG, the ORGCHART export program: its main screen and keys. The export and the
// listing are in outline_export.cpp and outline_listing.cpp, the line form in outline_line.h.
#include "common/database/database.h"
#include "common/frame/attributes.h"
#include "common/frame/startup.h"
#include "common/frame/status_line.h"
#include "common/relatives/work_file.h"
#include "programs/tavexorg/main_screen.h"
#include "programs/tavexorg/outline_export.h"

namespace tav::tavexorg {

namespace {

// The descendant work file, checked quietly: its base, counts and name, or nothing.
void load_work_info(Context& ctx, ScreenState* s) {
  // Cleared first, so that each early return below leaves the screen with no base, counts or name
  // from an earlier work file.
  s->BRID = 0;
  s->counts = {};
  s->name.clear();
  const std::string& work = ctx.block.file_names[fn::kDescendantWork];
  // Both files are tested for existence first, so a missing one ends here before the database is
  // opened.
  if (!ctx.host.exists(work) || !ctx.host.exists(ctx.block.file_names[fn::kNameFile])) return;
  db::Database db(ctx, db::LayerForm::kSecond);
  if (!db.open_name_file()) return;
  rel::WorkFile file;
  if (!rel::open_work_file(ctx, db, work, rel::CheckMessages::kQuiet, &file)) return;
  s->BRID = file.base_id();
  s->counts = file.counts();
  s->name = file.base_name();
  (void)file.close();
}

// The console is suspended while the shell runs and resumed afterwards. The shell's output
// replaces the main screen, so the caller has to draw it again.
void open_shell(Context& ctx) {
  Screen& screen = ctx.console.screen();
  set_slot(ctx, slot::kText);
  screen.clear();
  screen.write_at(1, 1, "To RETURN to Tavrenna, Enter EXIT");
  ctx.console.suspend();
  (void)ctx.host.run_interactive_shell();
  ctx.console.resume();
}

}  // namespace

Transfer run(Context& ctx) {
  // A transfer returned by the startup check ends the program before any screen is drawn.
  if (auto t = startup_check(ctx)) return *t;
  ScreenState s;
  // Derived once from the work file's name at the start. A later change of that name with F1 does
  // not compute it again.
  s.OFS = default_outline_name(ctx.block.file_names[fn::kDescendantWork]);
  load_work_info(ctx, &s);
  draw_main_screen(ctx, s);
  for (;;) {
    const Key key = read_one_key(ctx);
    const int f = key.function_number();
    // F9 is left out because it returns from the loop, so its label would never be reset by the
    // second mark_key.
    const bool served = f == 1 || f == 3 || f == 4 || f == 8;
    if (served) mark_key(ctx, f, true);
    switch (f) {
      case 1:
        // After Escape the fields shown are left alone; otherwise the work file may be another one
        // and is read again.
        if (edit_files(ctx, &s)) {
          load_work_info(ctx, &s);
          show_work_info(ctx, s);
        }
        break;
      case 3:
        // The export shows its questions and messages on the same screen, so the whole screen is
        // drawn again however it ended.
        export_outline(ctx, &s);
        draw_main_screen(ctx, s);
        break;
      case 4:
        list_outline(ctx, s);
        draw_main_screen(ctx, s);
        break;
      case 8:
        open_shell(ctx);
        draw_main_screen(ctx, s);
        break;
      case 9:
        return redraw_frame_and_return_to_menu(ctx);
      default:
        error_tone(ctx);
    }
    if (served) mark_key(ctx, f, false);
  }
}

}  // namespace tav::tavexorg
