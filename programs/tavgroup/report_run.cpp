// F4 through the family group run, with this program's option form and layout.
#include "programs/tavgroup/report_run.h"

#include <memory>

#include "common/report/family_group_run.h"
#include "programs/tavgroup/group_report.h"

namespace tav::tavgroup {

namespace {

RunSettings settings_of(FamilyGroupRun& run) {
  RunSettings s;
  s.options = run.options;
  s.name_format = run.name_format;
  s.fill = run.fill;
  s.print_ids = run.print_ids;
  s.ids_heading = run.ids_heading;
  s.separate = run.separate;
  if (run.relations) {
    s.relatives = &run.relative_file;
    s.relative_index = &run.relative_index;
    s.civil = run.civil;
  }
  return s;
}

}  // namespace

bool run_reports(Context& ctx, GroupState& state) {
  RunSettings settings;
  std::unique_ptr<GroupReport> report;  // made at the first report, when the run is settled
  FamilyGroupProgram program;
  program.show_options = [&] { show_options_area(ctx, state); };
  program.edit_options = [&] { return edit_report_options(ctx, state); };
  program.print = [&](FamilyGroupRun& run, int id, Subjects* subjects) {
    if (!report) {
      settings = settings_of(run);
      report = std::make_unique<GroupReport>(run.db, run.out, run.ref, settings);
    }
    report->print(id, subjects, run.subject_record);
  };
  return run_family_group_reports(ctx, state, program);
}

}  // namespace tav::tavgroup
