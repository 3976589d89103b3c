// The walk of a report over the work file's trees, in generation or family order, with the
// per-person print memory (page and line of the first printing) and the reference file.
#pragma once

#include "common/database/database.h"
#include "common/relatives/work_file.h"
#include "common/report/reference_file.h"
#include "common/report/report_output.h"
#include "programs/tavrelat/entry_layout.h"

namespace tav::tavrelat {

struct RunChoices {
  RunLayout layout;
  WorkKind kind = WorkKind::kRelative;
  bool civil = false;
  bool blank_lines = false;  // a blank line after each entry
};

// Prints the heading and every tree of `file`; stops on Escape. False when the file's trees
// turned out damaged (the report ends there).
bool print_entries(ReportOutput& out, db::Database& db, rel::WorkFile& file, const RunChoices& run,
                   ReferenceFile& ref);

}  // namespace tav::tavrelat
