// TAVGROUP, the fixed-format family group report program: the family group menu with its
// own screen, report run and worksheets. The runs are in report_run.cpp and worksheets.cpp,
// the report layout in group_report.cpp and group_sections.cpp.
#include "common/frame/startup.h"
#include "common/report/family_group_menu.h"
#include "programs/tavgroup/main_screen.h"
#include "programs/tavgroup/report_run.h"

namespace tav::tavgroup {

Transfer run(Context& ctx) {
  if (auto t = startup_check(ctx)) return *t;
  GroupState state = initial_family_group_state(ctx);
  FamilyGroupMenu menu;
  menu.draw = [&] { draw_main_screen(ctx, state); };
  menu.reports = [&] { (void)run_reports(ctx, state); };
  menu.worksheets = [&] { (void)run_worksheets(ctx, state); };
  menu.edit_information = [&] { edit_information(ctx, state); };
  return run_family_group_menu(ctx, state, menu);
}

}  // namespace tav::tavgroup
