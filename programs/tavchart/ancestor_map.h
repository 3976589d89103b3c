// The all-generation ancestor map: every ancestor entry on its own line (or two or three),
// indented three columns per generation, fathers above their children and mothers below,
// joined by corners and verticals, with optional dates, places, IDs and line references.
// The walk keeps one cursor per generation, so it is one pass over the entries.
#pragma once

#include "common/database/database.h"
#include "common/report/reference_file.h"
#include "common/report/report_output.h"
#include "programs/tavchart/ancestor_table.h"
#include "programs/tavchart/main_screen.h"

namespace tav::tavchart {

struct MapRun {
  Context& ctx;
  db::Database& db;
  const AncestorTable& table;
  ReportOutput& out;
  ReferenceFile& ref;
  MapOptions options;
  int name_format = 1;
  int margin = 0;  // `fmargin`
  int offset = 0;  // `foffset`
};

// Prints the map; returns the number of the last page begun (for the reference file).
int print_map(MapRun& run);

}  // namespace tav::tavchart
