// The export once its questions are answered: the workfile, the header, the individual
// records, the family records and the file end. The screens ask the questions (export.cpp);
// this part only writes, so tests and benchmarks run it without a screen.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "common/database/database.h"
#include "programs/tavgedcm/export_format.h"
#include "programs/tavgedcm/ged_writer.h"
#include "programs/tavgedcm/job_ui.h"

namespace tav::tavgedcm {

struct ExportRequest {
  std::vector<int> order;  // the person IDs in export order
  Dialect dialect = Dialect::kPaf21;
  int mask = 0;
  HeaderFields header = HeaderFields::initial();
  std::string transfer_name;  // entry 10 of the name table (for the PAF 2.0 FILE line)
  DateTime today;
};

// kStopped: Escape among the records (the file is ended as usual); kBuildStopped: Escape
// while the workfile was built (nothing was written).
enum class ExportEnd { kFinished, kStopped, kBuildStopped, kWorkfileError, kTransferError };

struct ExportOutcome {
  ExportEnd end = ExportEnd::kFinished;
  Status error;  // the write error of kWorkfileError and kTransferError
  std::array<int, 10> counts{};
  int parents_only_made = 0;
};

// Writes the transfer file through `out`; the workfile goes to `workfile` when not null.
ExportOutcome run_export(db::Database& db, const ExportRequest& request, GedWriter& out,
                         HostFile* workfile, JobUi& ui);

}  // namespace tav::tavgedcm
