// F5: the import's questions, the header, the record loop and the finish, with the
// counters on the transfer-type panel.
#include <algorithm>
#include <memory>
#include <new>
#include <optional>

#include "common/database/database.h"
#include "common/frame/attributes.h"
#include "common/frame/field_editor.h"
#include "common/frame/status_line.h"
#include "common/report/line_image.h"
#include "programs/tavgedcm/import_job.h"
#include "programs/tavgedcm/jobs.h"
#include "programs/tavgedcm/screen_ui.h"

namespace tav::tavgedcm {
namespace {

// Unprocessed lines on the printer port.
class DevicePrinter : public UnprocessedPrinter {
 public:
  explicit DevicePrinter(std::unique_ptr<HostFile> f) : file_(std::move(f)) {}
  ~DevicePrinter() override { (void)file_->flush(); }
  void print(std::string_view line) override {
    std::string l(line);
    l += "\r\n";
    (void)file_->write(l.data(), l.size());
  }

 private:
  std::unique_ptr<HostFile> file_;
};

// A maximum entered in a field of line 25 (four digits, five for larger files) after the
// prompt; nothing on Escape.
std::optional<int> ask_maximum(Context& ctx, std::string_view prompt, int prompt_column,
                               int field_column, int value) {
  const int width = value > 9999 ? 5 : 4;
  show_status(ctx, prompt_column, prompt);
  set_slot(ctx, slot::kNumericField);
  ctx.console.screen().write_at(kStatusRow, field_column, right_aligned(value, width));
  set_slot(ctx, slot::kText);
  const Key k = edit_row(ctx, kStatusRow, field_column, field_column + width - 1);
  const std::string text = read_field(ctx, kStatusRow, field_column, width);
  clear_status(ctx);
  if (k.is_char(keys::kEscape)) return std::nullopt;
  return field_number(text);
}

std::optional<Key> ask_key(Context& ctx, std::string_view question) {
  status(ctx, question);
  const Key k = read_one_key(ctx);
  clear_status(ctx);
  if (k.is_char(keys::kEscape)) return std::nullopt;
  return k;
}

constexpr std::string_view kNothingImported = "No Records Imported...";
// The counters and line 25 change at every line read; they are drawn at every 64th change
// (and whenever the import stops or asks something).
constexpr int kDrawEvery = 64;

bool is_yes(const Key& k) {
  return k.is_char('Y') || k.is_char('y');
}

// Steps 2 to 8: the database, the two maximums, the dialect and the two options.
bool ask_questions(Context& ctx, GedcomState& state, db::Database& d, const ScanResult& scan,
                   ImportOptions* o, std::unique_ptr<UnprocessedPrinter>* printer) {
  if (!d.open_name_file()) return false;
  if (d.person_count() > 0 && message(ctx, "Imported Name Records will begin with ID=" +
                                               std::to_string(d.person_count() + 1) + "...")
                                  .is_char(keys::kEscape)) {
    return false;
  }
  // The offers are cut to what the files can hold: more persons than the name file's
  // highest ID are never read, more families than the miscellaneous file's never written.
  if (scan.xrefs.highest(XrefKind::kPerson) > 0) {
    state.max_persons = std::min(scan.xrefs.highest(XrefKind::kPerson), kMaxPersonId);
  }
  const std::optional<int> n = ask_maximum(
      ctx, "Enter Maximum for Name Record ID in Transfer File:", 13, 63, state.max_persons);
  if (!n) return false;
  if (*n <= 0) {
    message(ctx, kNothingImported);
    return false;
  }
  state.max_persons = *n;
  o->max_persons = *n;
  o->mask = state.mask;
  if ((state.mask & (kMaskPlaces | kMaskFamilies | kMaskNotes)) != 0 && !d.open_misc_file()) {
    return false;
  }
  // GEDCOM 7 files carry residences (the open shows its own message when it fails).
  if (scan.gedcom7 && !d.open_address_file()) return false;
  o->max_families = 0;
  if ((o->mask & kMaskFamilies) != 0) {
    if (scan.xrefs.highest(XrefKind::kFamily) > 0) {
      state.max_families =
          std::min(scan.xrefs.highest(XrefKind::kFamily), db::kMaxRecordNumber - 1);
    }
    // The prompt ends with its colon at column 63, right before the field.
    const std::optional<int> f = ask_maximum(
        ctx, "Enter Maximum for Family Record ID in Transfer File:", 12, 64, state.max_families);
    if (!f) return false;
    state.max_families = *f;
    o->max_families = *f;
    if (*f == 0) o->mask &= ~kMaskFamilies;
  }
  clear_counters(ctx);
  const std::optional<Key> rules = ask_key(ctx, "Use GEDCOM rules from:  1) PAF 2.0  2) PAF 2.1");
  if (!rules) return false;
  o->dialect = rules->is_char('1') ? Dialect::kPaf20 : Dialect::kPaf21;
  const std::optional<Key> print = ask_key(ctx, "Print Unprocessed Data Lines? (Y/N)");
  if (!print) return false;
  if (is_yes(*print)) {
    std::unique_ptr<HostFile> lpt;
    if (ctx.host.open("LPT1:", OpenMode::kAppend, &lpt).ok()) {
      *printer = std::make_unique<DevicePrinter>(std::move(lpt));
    } else {
      error_tone(ctx);
      message(ctx, "Unable to open LPT1:...");
    }
  }
  const std::optional<Key> places = ask_key(ctx, "Import Long PLACE Names into Notes? (Y/N)");
  if (!places) return false;
  o->long_places_to_notes = is_yes(*places);
  return true;
}

}  // namespace

void import_job(Context& ctx, GedcomState& state) {
  const std::string name = ctx.block.file_names[fn::kTransferFile];
  TransferReader reader;
  if (!reader.open(ctx.host, name).ok()) {
    error_tone(ctx);
    message(ctx, "Unable to Open " + name + "...");
    return;
  }
  if (reader.empty()) {
    error_tone(ctx);
    message(ctx, "Transfer File is Empty...");
    return;
  }
  status(ctx, "Scanning Transfer File...");
  const ScanResult scan = quick_scan(reader);
  db::Database d(ctx, db::LayerForm::kSecond, db::Access::kReadWrite);
  ImportOptions options;
  std::unique_ptr<UnprocessedPrinter> printer;
  if (!ask_questions(ctx, state, d, scan, &options, &printer)) return;

  ScreenJobUi ui(ctx, kDrawEvery);
  std::unique_ptr<ImportSession> made;
  try {
    made = std::make_unique<ImportSession>(d, reader, scan, options, ui);
  } catch (const std::bad_alloc&) {
    message(ctx, "Insufficient Memory to Build Table...");
    return;
  }
  ImportSession& session = *made;
  session.set_printer(printer.get());
  const bool header = session.start();
  if (!header) {
    const std::optional<Key> k = ask_key(ctx, "No Header Record Present...Continue (Y/N)");
    if (!k || !is_yes(*k)) return;
  }
  draw_transfer_panel(ctx, state);
  bool read = true;
  if (header) {
    session.read_header();
    state.header = session.header();
    state.name_count = session.sender_count();
    draw_header_panel(ctx, state);
    show_transfer_format(ctx, scan.gedcom_version, scan.char_name);
    const std::optional<Key> k = ask_key(ctx, "Continue with Import?...(Y/N)");
    read = k && !k->is_char('n') && !k->is_char('N');
    draw_transfer_panel(ctx, state);
    for (int t = 0; t <= kTypeUnprocessed; ++t) {
      if (session.state().counts[t] > 0) show_counter(ctx, t, session.state().counts[t]);
    }
    if (read) status(ctx, "Begin Importing Data at " + clock_text(ctx));
  }
  if (read) session.read_records();
  const ImportState& st = session.state();
  const std::string last_id = std::to_string(st.person_count);
  if (st.full == ImportState::Full::kNameFile) {
    message(ctx, "Name File is Full...Import Stopped at ID=" + last_id + "...");
  } else if (st.full == ImportState::Full::kMiscFile) {
    message(ctx, "MISC File is Full...Import Stopped at ID=" + last_id + "...");
  } else if (st.full == ImportState::Full::kAddressFile) {
    message(ctx, "ADDR File is Full...Import Stopped at ID=" + last_id + "...");
  }
  if (st.counts[kTypeNames] == 0) message(ctx, kNothingImported);
  session.finish();
  if (!st.error.ok() && !st.undone)
    message(ctx, "Error Writing to Database, " + error_text(st.error, 11));
  // The file is read as the import goes: one that fails on the way was not read to its end.
  if (!reader.error().ok())
    message(ctx, "Error Reading " + name + ", " + error_text(reader.error(), 11));
  message(ctx, "Import Finished at " + clock_text(ctx) + "...");
  clear_counters(ctx);
}

}  // namespace tav::tavgedcm
