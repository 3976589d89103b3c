// F4: the export's questions (which persons, in which order, the header, the drive of the
// pointer workfile), then the job and its messages.
#include <memory>
#include <new>
#include <optional>
#include <vector>

#include "common/database/database.h"
#include "common/frame/attributes.h"
#include "common/frame/protected_files.h"
#include "common/frame/status_line.h"
#include "common/report/name_index.h"
#include "common/report/selection_set.h"
#include "programs/tavgedcm/export_job.h"
#include "programs/tavgedcm/jobs.h"
#include "programs/tavgedcm/screen_ui.h"

namespace tav::tavgedcm {
namespace {

// The counters change at nearly every record; they are drawn at every n-th change, and
// whenever the job stops, asks or ends.
constexpr int kCounterDrawEvery = 64;

// A one-key question: the key, or nothing for Escape; other keys than `allowed` sound the
// tone and are read again (an empty `allowed` takes any key).
std::optional<Key> ask(Context& ctx, std::string_view question, std::string_view allowed) {
  status(ctx, question);
  for (;;) {
    const Key k = read_one_key(ctx);
    if (k.is_char(keys::kEscape)) return std::nullopt;
    if (allowed.empty() ||
        (!k.extended && allowed.find(static_cast<char>(k.code)) != std::string_view::npos)) {
      return k;
    }
    error_tone(ctx);
  }
}

// Which persons: every ID, or those of the selection set; empty on Escape or a failure.
std::optional<std::vector<bool>> choose_persons(Context& ctx, db::Database& d) {
  const std::optional<Key> k = ask(ctx, "Export  1) ALL Records  2) SELECTed Records", "12");
  if (!k) return std::nullopt;
  std::vector<bool> marked(static_cast<size_t>(d.person_count()) + 1, k->code == '1');
  if (k->code == '2') {
    SelectionSet set;
    if (!load_selection_set(ctx, d.stamp(), d.person_count(), &set)) return std::nullopt;
    for (int id = 1; id <= d.person_count() && id < static_cast<int>(set.table.size()); ++id) {
      marked[id] = set.table[id] > 0;
    }
  }
  marked[0] = false;
  // A deleted person's vacant record (person_record.h) is no one to export.
  for (int id = 1; id <= d.person_count(); ++id) {
    const db::PersonRecord* p = nullptr;
    if (marked[id] && d.view_person(id, &p).ok() && p->is_vacant()) marked[id] = false;
  }
  int n = 0;
  for (bool m : marked) n += m ? 1 : 0;
  status(ctx,
         free_number(n) + " of" + free_number(d.person_count()) + "Records selected for export");
  return marked;
}

// The export order: the name index order or ascending IDs; empty on Escape.
std::optional<std::vector<int>> choose_order(Context& ctx, db::Database& d,
                                             const std::vector<bool>& marked) {
  for (;;) {
    const std::optional<Key> k = ask(ctx, "Enter:  1)INDEXed   2)ID # Sequence", "12");
    if (!k) return std::nullopt;
    std::vector<int> order;
    if (k->code == '1') {
      IndexSequence seq;
      const IndexLoadResult r = load_index_sequence(ctx, d.stamp(), d.person_count(), &seq);
      if (r.result != IndexLoad::kLoaded) {
        if (r.result == IndexLoad::kDeclined && r.key.is_char(keys::kEscape)) return std::nullopt;
        continue;
      }
      status(ctx, "Building Sequence Reference Table");
      std::vector<bool> placed(marked.size(), false);
      for (int id : seq) {
        if (id > 0 && id < static_cast<int>(marked.size()) && marked[id] && !placed[id]) {
          order.push_back(id);
          placed[id] = true;
        }
      }
      // An incomplete index (accepted at its question) lacks the newest persons: they
      // follow in ID order rather than being left out of the transfer file.
      for (int id = 1; id < static_cast<int>(marked.size()); ++id) {
        if (marked[id] && !placed[id]) order.push_back(id);
      }
    } else {
      status(ctx, "Building Sequence Reference Table");
      for (int id = 1; id < static_cast<int>(marked.size()); ++id) {
        if (marked[id]) order.push_back(id);
      }
    }
    return order;
  }
}

// The pointer workfile on the drive the user names; null on Escape.
std::unique_ptr<HostFile> open_workfile(Context& ctx, std::string* name) {
  for (;;) {
    const std::optional<Key> k = ask(ctx, "Enter Drive ID (A,B,C,...) for POINTER Workfile", "");
    if (!k) return nullptr;
    char drive = k->extended ? 0 : static_cast<char>(k->code);
    if (drive >= 'a' && drive <= 'z') drive = static_cast<char>(drive - 'a' + 'A');
    if (drive < 'A' || drive > 'Z') {
      error_tone(ctx);
      continue;
    }
    *name = std::string(1, drive) + ":TV$PTR$";
    std::unique_ptr<HostFile> file;
    if (check_output_file(ctx, *name).ok()) {
      (void)ctx.host.remove(*name);
      if (ctx.host.open(*name, OpenMode::kCreate, &file).ok()) return file;
    }
    if (message(ctx, "Unable to OPEN " + *name + "...").is_char(keys::kEscape)) return nullptr;
  }
}

}  // namespace

std::string error_text(const Status& s, int line) {
  if (s.number() == kErrDiskFull) return "DISK FULL";
  return "ERR=" + free_number(s.number()) + " ERL=" + free_number(line) + "...";
}

void export_job(Context& ctx, GedcomState& state) {
  db::Database d(ctx, db::LayerForm::kSecond);
  if (!d.open_name_file()) return;
  state.name_count = d.person_count();
  show_name_count(ctx, state);
  if ((state.mask & (kMaskPlaces | kMaskFamilies | kMaskNotes)) != 0 && !d.open_misc_file()) {
    return;
  }
  const std::optional<std::vector<bool>> marked = choose_persons(ctx, d);
  if (!marked) return;
  const std::string transfer = ctx.block.file_names[fn::kTransferFile];
  const bool allowed = check_output_file(ctx, transfer).ok();
  if (allowed) (void)ctx.host.remove(transfer);
  std::unique_ptr<HostFile> out_file;
  if (!allowed || !ctx.host.open(transfer, OpenMode::kCreate, &out_file).ok()) {
    error_tone(ctx);
    message(ctx, "Unable to Open File " + transfer + "...");
    return;
  }
  const std::optional<std::vector<int>> order = choose_order(ctx, d, *marked);
  if (!order) return;
  if (!edit_header(ctx, state)) return;
  // GEDCOM 7.0 carries the residences too (the open shows its own message when it fails).
  if (dialect_for_dest(state.header.value[kDest]) == Dialect::kGedcom70 && !d.open_address_file()) {
    return;
  }
  draw_transfer_panel(ctx, state);
  std::string workfile_name;
  std::unique_ptr<HostFile> workfile = open_workfile(ctx, &workfile_name);
  if (!workfile) return;

  ExportRequest request;
  request.order = *order;
  request.dialect = dialect_for_dest(state.header.value[kDest]);
  request.mask = state.mask;
  request.header = state.header;
  request.transfer_name = transfer;
  request.today = ctx.host.now();
  GedWriter writer(out_file.get(), writes_utf8(request.dialect));
  ScreenJobUi ui(ctx, kCounterDrawEvery, ScreenJobUi::Held::kCounters);
  ExportOutcome outcome;
  try {
    outcome = run_export(d, request, writer, workfile.get(), ui);
  } catch (const std::bad_alloc&) {
    ui.flush();
    message(ctx, "Insufficient Memory to Build Table...");
    return;
  }
  if (outcome.end == ExportEnd::kWorkfileError) {
    message(ctx, "Error Creating POINTER Workfile, " + error_text(outcome.error, 9));
  } else if (outcome.end == ExportEnd::kTransferError) {
    message(ctx, "Error Creating GEDCOM File, " + error_text(outcome.error, 10));
  }
  if (outcome.end == ExportEnd::kFinished || outcome.end == ExportEnd::kStopped) {
    // The counters stay in view until the finish message is answered.
    message(ctx, "Export Finished at " + clock_text(ctx) + "...");
    workfile.reset();
    (void)ctx.host.remove(workfile_name);  // only at the normal end; a failure leaves it
  }
  clear_counters(ctx);
}

}  // namespace tav::tavgedcm
