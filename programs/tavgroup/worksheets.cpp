// F5, blank family group worksheets: every field of underscores, as many blank entries per
// section as the minimum counts of the included items ask for.
#include <cctype>

#include "common/frame/status_line.h"
#include "programs/tavgroup/group_report.h"
#include "programs/tavgroup/report_run.h"

namespace tav::tavgroup {

bool run_worksheets(Context& ctx, GroupState& state) {
  db::Database db(ctx, db::LayerForm::kFirst);
  ReportJob job;
  job.margin = state.printer.margin;
  job.offset = state.printer.offset;
  job.required_width = state.printer.margin + 124;
  job.separate = true;
  job.first_page_to_print = 1;
  job.status = {25, "Printing FAMILY GROUP Worksheet"};
  ReportOutput out = open_report_output(ctx, job);
  if (!out.is_open()) return false;
  out.set_page_number(1);
  const bool cleared = out.to_screen();
  show_status(ctx, 29, "How many copies?  (1-9)");
  const Key copies_key = read_one_key(ctx);
  const int copies =
      !copies_key.extended && std::isdigit(copies_key.code) ? copies_key.code - '0' : 0;
  if (copies_key.is_char(keys::kEscape) || copies == 0) {
    clear_status(ctx);
    (void)out.close();
    return cleared;
  }
  show_status(ctx, 22, "Include Space for ID Numbers? (Y/N)");
  const Key id_key = read_one_key(ctx);
  clear_status(ctx);
  if (id_key.is_char(keys::kEscape)) {
    (void)out.close();
    return cleared;
  }
  RunSettings settings;
  settings.options = state.options;
  for (char& inc : settings.options.include)
    if (inc != 'Y') inc = 'N';  // only items included with "Y" get blank entries
  settings.fill = '_';
  settings.worksheet = true;
  settings.id_space = !id_key.extended && std::toupper(id_key.code) == 'Y';
  out.set_report_date(std::string(11, '_'));
  ReferenceFile no_reference;
  GroupReport report(db, out, no_reference, settings);
  for (int k = 0; k < copies && !out.stopped(); ++k) report.print_worksheet();
  (void)out.flush();  // the file is whole before the prompt waits
  show_message(ctx, 32, "End of Report...");
  (void)out.close();
  return cleared;
}

}  // namespace tav::tavgroup
