/*
 * Runs one export from a ready request to a flushed file. The tables are numbered and linked
 * first, because the records written later take their references from them; the optional workfile
 * is saved before any output. GEDCOM 5.5.1 and 7.0 then go to their own writers, while the PAF
 * dialects are written here as header, persons, families and end line. The writers share one
 * context, whose counts end up in the outcome.
 */
#include "programs/tavgedcm/export_job.h"

#include "programs/tavgedcm/export_551.h"
#include "programs/tavgedcm/export_70.h"
#include "programs/tavgedcm/export_records.h"
#include "programs/tavgedcm/export_tables.h"
#include "programs/tavgedcm/export_workfile.h"

namespace tav::tavgedcm {

ExportOutcome run_export(db::Database& db, const ExportRequest& request, GedWriter& out,
                         HostFile* workfile, JobUi& ui) {
  ExportOutcome outcome;
  ExportTables t;
  t.start(request.order, db.person_count(), db.misc_count());
  const WorkfileResult built = build_workfile(db, t, request.dialect, request.mask, ui);
  outcome.parents_only_made = built.parents_only_made;
  if (built.stopped) {
    outcome.end = ExportEnd::kBuildStopped;
    return outcome;
  }
  if (workfile != nullptr) {
    if (Status s = save_workfile(t, *workfile); !s.ok()) {
      outcome.end = ExportEnd::kWorkfileError;
      outcome.error = s;
      return outcome;
    }
  }
  if (built.parents_only_made > 0) {
    ui.message_and_key(free_number(built.parents_only_made) +
                       "NEW Parent Family Records Created...");
  }
  ExportContext x{db, t, request.dialect, request.mask, out, ui};
  if (request.dialect == Dialect::kGedcom551) {
    outcome.end = write_551(x, request);
  } else if (request.dialect == Dialect::kGedcom70) {
    outcome.end = write_70(x, request);
  } else {
    const DateTime& d = request.today;
    ui.status("Exporting Data at " + ui.clock());
    out.raw(header_record(request.dialect, request.header, t.person_total(), d.year, d.month, d.day,
                          request.transfer_name));
    outcome.end = ExportEnd::kFinished;
    // The record writers return nothing, so the loops poll the output's status and end once it has
    // failed.
    for (int s = 1; s <= t.person_total() && out.status().ok(); ++s) {
      if (ui.stop_requested([] { return std::string(); })) {
        outcome.end = ExportEnd::kStopped;
        break;
      }
      write_individual(x, s);
    }
    const int families = t.family_total();
    // A stop among the persons also skips the families, as end is no longer kFinished. The count
    // takes in the parents-only families, which share the table.
    for (int k = 1; k <= families && outcome.end == ExportEnd::kFinished && out.status().ok();
         ++k) {
      if (ui.stop_requested([&] {
            return "Processing Marriage Record #" + free_number(k) + " of" + free_number(families);
          })) {
        outcome.end = ExportEnd::kStopped;
        break;
      }
      write_family(x, k);
    }
    out.line(0, request.dialect == Dialect::kPaf20 ? "EOF " : "TRLR");
  }
  // Checked last for every dialect, so a write error replaces a finished or stopped end.
  if (Status s = out.flush(); !s.ok()) {
    outcome.end = ExportEnd::kTransferError;
    outcome.error = s;
  }
  outcome.counts = x.counts;
  ui.flush();  // the final counts stay in view with the closing message
  return outcome;
}

}  // namespace tav::tavgedcm
