// Building the pointer workfile of an export: the persons' links as export numbers, the
// families met on the persons' marriage chains (each person's chain reversed, so that it
// starts at the latest marriage), in PAF 2.0 the children chains reversed (youngest first),
// and a parents-only family for every exported couple with common children but no marriage.
#pragma once

#include "common/database/database.h"
#include "programs/tavgedcm/export_format.h"
#include "programs/tavgedcm/export_tables.h"
#include "programs/tavgedcm/job_ui.h"

namespace tav::tavgedcm {

struct WorkfileResult {
  bool stopped = false;       // Escape during the build
  int parents_only_made = 0;  // parents-only families created
};

// Fills t.persons and t.families; t must have been start()ed.
WorkfileResult build_workfile(db::Database& db, ExportTables& t, Dialect dialect, int mask,
                              JobUi& ui);

}  // namespace tav::tavgedcm
