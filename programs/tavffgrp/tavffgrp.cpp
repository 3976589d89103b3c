// TAVFFGRP, the free-form family group report program: the family group menu with its own
// screen and no worksheets. The run is the family group run with this program's option form
// and running-text layout.
#include <memory>

#include "common/frame/startup.h"
#include "common/report/family_group_menu.h"
#include "programs/tavffgrp/free_form_report.h"
#include "programs/tavffgrp/main_screen.h"

namespace tav::tavffgrp {

namespace {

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
  FamilyGroupMenu menu;
  menu.draw = [&] { draw_main_screen(ctx, state); };
  menu.reports = [&] { run_reports(ctx, state); };
  // There are no worksheets: F5 is refused like any other key.
  menu.edit_information = [&] { edit_information(ctx, state); };
  return run_family_group_menu(ctx, state, menu);
}

}  // namespace tav::tavffgrp
