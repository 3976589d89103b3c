// TAVRELAT, the ancestor, descendant and relative report program: its main screen and keys.
// The print is in print_dialog.cpp and report_walk.cpp, the entry layout in entry_layout.h.
#include "common/database/database.h"
#include "common/frame/attributes.h"
#include "common/frame/panels.h"
#include "common/frame/startup.h"
#include "common/frame/status_line.h"
#include "common/relatives/work_file.h"
#include "common/relatives/work_file_builder.h"
#include "common/relatives/work_screen.h"
#include "programs/tavrelat/main_screen.h"
#include "programs/tavrelat/print_dialog.h"

namespace tav::tavrelat {

namespace {

// Values other than 1 and 2, 0 included, fall through to the relative report, so an unset type
// still selects a kind.
WorkKind kind_of(int type) {
  return type == 1 ? WorkKind::kAncestor : type == 2 ? WorkKind::kDescendant : WorkKind::kRelative;
}

const std::string& work_name(const Context& ctx, WorkKind kind) {
  return ctx.block.file_names[static_cast<size_t>(rel::work_file_entry(kind))];
}

// The work file of the kind, checked quietly: its base, counts and limits, or the defaults.
void load_work_info(Context& ctx, ScreenState* s) {
  // The kind's own REL letter becomes the REL option.
  store_options(ctx, s->kind, load_options(ctx, s->kind));
  // Cleared before the checks below, so that each early return leaves the screen with no base,
  // zero counts and the default limits, not those of the kind shown before.
  s->BRID = 0;
  s->counts = {};
  s->name.clear();
  set_default_limits(s);
  if (!ctx.host.exists(work_name(ctx, s->kind))) return;
  if (!ctx.host.exists(ctx.block.file_names[fn::kNameFile])) return;
  db::Database db(ctx, db::LayerForm::kSecond);
  if (!db.open_name_file()) return;
  rel::WorkFile file;
  if (!rel::open_work_file(ctx, db, work_name(ctx, s->kind), rel::CheckMessages::kQuiet, &file))
    return;
  s->BRID = file.base_id();
  s->counts = file.counts();
  s->name = file.base_name();
  // The limits recorded in the file replace the defaults set above, so the next F3 starts from
  // them.
  s->AGLMAX = file.counts().AGLMAX;
  s->DGLMAX = file.counts().DGLMAX;
  (void)file.close();
}

// Puts the build's progress on the main screen.
class ScreenObserver : public rel::BuildObserver {
 public:
  ScreenObserver(Context& ctx, ScreenState& s) : ctx_(ctx), s_(s) {}
  // Copies four counts and leaves AGLMAX and DGLMAX in s_.counts as they were; create_work_file
  // takes over the full counts once the build has not failed.
  void show_counts(const rel::WorkCounts& counts) override {
    s_.counts.AMAXLV = counts.AMAXLV;
    s_.counts.DMAXLV = counts.DMAXLV;
    s_.counts.ACNT = counts.ACNT;
    s_.counts.RCNT = counts.RCNT;
    show_work_info(ctx_, s_);
  }
  void show_base(int id, std::string_view name) override {
    s_.BRID = id;
    s_.name = std::string(name);
    show_work_info(ctx_, s_);
  }

 private:
  Context& ctx_;
  ScreenState& s_;
};

void create_work_file(Context& ctx, ScreenState* s) {
  db::Database db(ctx, db::LayerForm::kSecond);
  if (!db.open_name_file()) return;
  ScreenObserver observer(ctx, *s);
  // The observer is passed here too, so a base chosen in the dialog can reach s through show_base
  // before the build starts.
  const std::optional<rel::BuildChoice> choice = rel::ask_build_choice(ctx, db, s->BRID, &observer);
  if (!choice) return;
  rel::BuildRequest request;
  request.kind = s->kind;
  request.base_id = choice->base_id;
  // A one-sided report sends 0 for the other side: with limits 4 and 5, a descendant build gets
  // AGLMAX 0 and DGLMAX 5. The limits in s stay untouched.
  request.AGLMAX = s->kind == WorkKind::kDescendant ? 0 : s->AGLMAX;
  request.DGLMAX = s->kind == WorkKind::kAncestor ? 0 : s->DGLMAX;
  request.include_adoptive = choice->include_adoptive;
  const rel::BuildResult result = rel::build_work_file(ctx, db, request, &observer);
  if (result.outcome != rel::BuildOutcome::kFailed) {
    s->counts = result.counts;
  }
  clear_status(ctx);
}

}  // namespace

// Loops over keys until F9, unless startup_check already supplies a transfer. ScreenState lives
// for this call only; a newly chosen report kind goes back into the block, where the next run
// reads it.
Transfer run(Context& ctx) {
  if (auto t = startup_check(ctx)) return *t;
  ScreenState s;
  s.kind = kind_of(ctx.block.relative_report_type);
  load_work_info(ctx, &s);
  draw_main_screen(ctx, s);
  for (;;) {
    const Key key = read_one_key(ctx);
    const int f = key.function_number();
    // The key is marked while its action runs; these actions end with break, not return, so that
    // the call after the switch unmarks it.
    if (f >= 1 && f <= 5) mark_key(ctx, f, true);
    switch (f) {
      case 1:
        edit_files(ctx, &s);
        break;
      case 2: {
        // The margin is kept per kind in the option string, while the offset lives in s and is
        // gone when run returns.
        PrinterPanelValues values{load_margin(ctx, s.kind), s.offset};
        edit_printer_panel(ctx, PrinterPanelForm::kStandard, &values);
        store_margin(ctx, s.kind, values.margin);
        s.offset = values.offset;
        break;
      }
      case 3:
        create_work_file(ctx, &s);
        draw_main_screen(ctx, s);
        break;
      case 4:
        print_report(ctx, &s);
        draw_main_screen(ctx, s);
        break;
      case 5:
        edit_options(ctx, s.kind);
        break;
      case 9:
        return redraw_frame_and_return_to_menu(ctx);
      default: {
        WorkKind wanted = s.kind;
        if (key.is_ext(keys::alt_letter_scan('A')))
          wanted = WorkKind::kAncestor;
        else if (key.is_ext(keys::alt_letter_scan('D')))
          wanted = WorkKind::kDescendant;
        else if (key.is_ext(keys::alt_letter_scan('R')))
          wanted = WorkKind::kRelative;
        else {
          error_tone(ctx);
          break;
        }
        // Choosing the kind already shown does nothing, so the limits held in s are not reset by a
        // reload.
        if (wanted != s.kind) {
          s.kind = wanted;
          ctx.block.relative_report_type = static_cast<int16_t>(wanted);
          load_work_info(ctx, &s);
          draw_main_screen(ctx, s);
        }
      }
    }
    if (f >= 1 && f <= 5) mark_key(ctx, f, false);
  }
}

}  // namespace tav::tavrelat
