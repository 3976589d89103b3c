// F6: the transfer file listed through the print job, each line shifted right by two
// columns per level.
#include <memory>
#include <string>

#include "common/frame/attributes.h"
#include "common/frame/status_line.h"
#include "common/platform/concat.h"
#include "common/report/report_output.h"
#include "programs/tavgedcm/jobs.h"
#include "programs/tavgedcm/transfer_reader.h"

namespace tav::tavgedcm {
namespace {

constexpr int kLineWidth = 79;
constexpr int kIndentPerLevel = 2;
// Reached at level 20; deeper lines all start at the same column.
constexpr int kMaxIndent = 40;

// The form-width question; false when the user declines.
bool width_accepted(Context& ctx, int width) {
  if (width >= kLineWidth) return true;
  status(ctx, "Forms width is" + free_number(width) + "but line width is 79...continue? (Y/N)");
  // Any key but Y, N or Escape sounds the tone and is asked for again.
  for (;;) {
    const Key k = read_one_key(ctx);
    if (k.is_char('Y') || k.is_char('y')) return true;
    if (k.is_char('N') || k.is_char('n') || k.is_char(keys::kEscape)) return false;
    error_tone(ctx);
  }
}

void emit(ReportOutput& out, std::string_view text) {
  out.put_text(1, static_cast<int>(text.size()), text);
  out.emit_line();
}

}  // namespace

void listing_job(Context& ctx, GedcomState& state) {
  const std::string name = ctx.block.file_names[fn::kTransferFile];
  std::unique_ptr<HostFile> probe;
  // This trial opening is what gives the user a message for a file that cannot be opened; the
  // reader's own failure below returns without one.
  if (!ctx.host.open(name, OpenMode::kRead, &probe).ok()) {
    error_tone(ctx);
    message(ctx, "Unable to Open File " + name + "...");
    return;
  }
  // Gives up the trial handle before the reader opens the same file by name.
  probe.reset();
  TransferReader reader;
  if (!reader.open(ctx.host, name).ok()) return;
  ReportJob job;
  job.margin = state.printer.margin;
  job.offset = state.printer.offset;
  job.status = {centred_column("Printing Exported Data Listing"), "Printing Exported Data Listing"};
  job.resume = job.status;
  ReportOutput out = open_report_output(ctx, job);
  if (!out.is_open()) return;
  // Asked only now because the width comes from the opened output, which a refusal therefore has
  // to close.
  if (!width_accepted(ctx, out.fwidth())) {
    (void)out.close();
    return;
  }
  out.show_status();
  emit(out, "Tavrenna: Transfer File Listing");
  emit(out, "Date Produced: " + report_date_today(ctx));
  emit(out, "");
  for (GedLine g = reader.next(); !g.end_of_file && !out.stopped(); g = reader.next()) {
    // A line that is not well formed is still listed, from the first column, as its level is not
    // used; level 3 gives 6 blanks.
    const int indent = g.well_formed ? std::min(g.level * kIndentPerLevel, kMaxIndent) : 0;
    emit(out, concat(std::string(static_cast<size_t>(indent), ' '), g.text));
  }
  // Reached after a stop as well as at the end of the file, so the last page is ended either way
  // before the output closes.
  out.end_page();
  (void)out.close();
  clear_status(ctx);
}

}  // namespace tav::tavgedcm
