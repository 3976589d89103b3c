// TAVCHART, the ancestor chart program: its main screen, the build of its own ANCESTOR.WRK
// and the keys that lead to the chart, map and blank-chart prints (print_dialog.cpp).
#include <optional>

#include "common/database/database.h"
#include "common/frame/attributes.h"
#include "common/frame/frame_box.h"
#include "common/frame/startup.h"
#include "common/frame/status_line.h"
#include "common/relatives/work_file.h"
#include "common/relatives/work_file_builder.h"
#include "common/relatives/work_screen.h"
#include "programs/tavchart/main_screen.h"
#include "programs/tavchart/print_dialog.h"

namespace tav::tavchart {

namespace {

// The existing work file's base and counts; zeros when it cannot be opened (quietly).
void read_work_info(Context& ctx, ChartState* state) {
  state->base_id = 0;
  state->generations = 0;
  state->ancestors = 0;
  state->base_name.clear();
  db::Database db(ctx, db::LayerForm::kFirst);
  if (!db.open_name_file()) return;
  rel::WorkFile file;
  if (!rel::open_work_file(ctx, db, ctx.block.file_names[fn::kAncestorWork],
                           rel::CheckMessages::kQuiet, &file)) {
    return;
  }
  state->base_id = file.base_id();
  state->generations = file.counts().AMAXLV;
  state->ancestors = file.counts().ACNT;
  state->base_name = file.base_name();
  (void)file.close();
}

// Keeps the main screen's information up to date while the build runs.
class ScreenObserver : public rel::BuildObserver {
 public:
  ScreenObserver(Context& ctx, ChartState& state) : ctx_(ctx), state_(state) {}
  void show_counts(const rel::WorkCounts& c) override {
    state_.generations = c.AMAXLV;
    state_.ancestors = c.ACNT;
    show_work_info(ctx_, state_);
  }
  void show_base(int id, std::string_view name) override {
    state_.base_id = id;
    state_.base_name = std::string(name);
    state_.generations = 0;
    state_.ancestors = 0;
    show_work_info(ctx_, state_);
  }

 private:
  Context& ctx_;
  ChartState& state_;
};

// F3: the base and adoptive questions, then the chart's variant of the build.
void create_work_file(Context& ctx, ChartState* state) {
  db::Database db(ctx, db::LayerForm::kFirst);
  if (!db.open_name_file()) return;
  ScreenObserver observer(ctx, *state);
  std::optional<rel::BuildChoice> choice =
      rel::ask_build_choice(ctx, db, state->base_id, &observer);
  if (!choice) return;
  rel::BuildRequest request;
  request.kind = rel::WorkKind::kAncestor;
  request.base_id = choice->base_id;
  request.AGLMAX = state->GLMAX;
  request.DGLMAX = 0;
  request.include_adoptive = choice->include_adoptive;
  request.chart = true;
  (void)rel::build_work_file(ctx, db, request, &observer);
}

}  // namespace

Transfer run(Context& ctx) {
  if (auto t = startup_check(ctx)) return *t;
  ChartState state;
  read_work_info(ctx, &state);
  draw_main_screen(ctx, state);
  for (;;) {
    Key key = read_one_key(ctx);
    switch (key.function_number()) {
      case 1:
        if (edit_files(ctx, &state)) read_work_info(ctx, &state);
        draw_main_screen(ctx, state);
        break;
      case 2:
        edit_printer(ctx, &state);
        draw_main_screen(ctx, state);
        break;
      case 3:
        create_work_file(ctx, &state);
        read_work_info(ctx, &state);
        draw_main_screen(ctx, state);
        break;
      case 4:
        print_from_work_file(ctx, state);
        draw_main_screen(ctx, state);
        break;
      case 5:
        print_blank_charts(ctx, state);
        draw_main_screen(ctx, state);
        break;
      case 9:
        return redraw_frame_and_return_to_menu(ctx);
      default:
        error_tone(ctx);
    }
  }
}

}  // namespace tav::tavchart
