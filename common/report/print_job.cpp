// Opening a print job: the form questions, the destination, the report file name, the device
// or file, and the printer's start sequences.
#include <optional>

#include "common/database/coding.h"
#include "common/database/display.h"
#include "common/frame/attributes.h"
#include "common/frame/field_editor.h"
#include "common/frame/protected_files.h"
#include "common/frame/status_line.h"
#include "common/report/report_output.h"

namespace tav {

namespace {

constexpr int kFileNameWidth = 14;

bool is_yes(const Key& key) {
  return key.is_char('Y') || key.is_char('y');
}

}  // namespace

// Walks the steps of open_report_output on one ReportOutput.
class JobOpener {
 public:
  JobOpener(Context& ctx, ReportOutput& out) : ctx_(ctx), out_(out), job_(out.job_) {}

  void run() {
    if (!form_fits()) return cancel(keys::kEscape);
    for (;;) {
      std::optional<Destination> d = choose_destination();
      if (!d) return cancel(out_.last_key_);
      if (*d == Destination::kNone) continue;  // back to the destination question
      // A database or configuration file is refused as a file that cannot be opened:
      // creating it would empty it.
      const bool allowed = check_output_file(ctx_, out_.device_).ok();
      if (allowed) {
        if (job_.confirm_destination && !job_.confirm_destination(ctx_, *d))
          return cancel(keys::kEscape);
        tav::show_status(ctx_, job_.opening.column, std::string(job_.opening.text) + out_.device_);
        if (*d == Destination::kScreen) break;
        if (open_device()) break;
      }
      error_tone(ctx_);
      tav::show_status(ctx_, job_.unable.column,
                       std::string(job_.unable.text) + out_.device_ + "...");
      const Key key = read_one_key(ctx_);
      out_.last_key_ = key.code;
      if (!job_.reprompt_after_open_failure ||
          (job_.escape_after_open_failure_cancels && key.is_char(keys::kEscape))) {
        return cancel(out_.last_key_);
      }
    }
    start();
  }

 private:
  // The width and length questions; false when the user did not answer "Y".
  bool form_fits() {
    if (job_.required_width > 0 && out_.fwidth_ + job_.width_credit < job_.required_width) {
      if (!ask_form("Current FORM WIDTH is ", out_.fwidth_, job_.required_width)) return false;
    }
    if (job_.required_length > 0 && out_.flength_ < job_.required_length) {
      if (!ask_form("Current FORM LENGTH is ", out_.flength_, job_.required_length)) return false;
    }
    return true;
  }

  bool ask_form(std::string_view what, int have, int required) {
    std::string text = std::string(what) + right_aligned(have, 3) + ";" +
                       db::free_number(required) + "is required...continue? (Y/N)";
    tav::show_status(ctx_, job_.question_column, text);
    return is_yes(read_one_key(ctx_));
  }

  // The destination with its device; nothing when the job is cancelled, kNone when the
  // question is to be asked again.
  std::optional<Destination> choose_destination() {
    out_.set_extra_terminator("");
    const std::string& pdest = ctx_.block.file_names[fn::kPrinterDevice];
    int choice = db::trim_right(pdest) == "SCRN:" ? '1' : ask_destination();
    if (choice == 0) return std::nullopt;
    if (choice == '1') {
      set(Destination::kScreen, "SCRN:", 0);
      return Destination::kScreen;
    }
    set(Destination::kPrinter, pdest, job_.margin);
    if (choice == '2') return Destination::kPrinter;
    std::optional<std::string> name = ask_file_name();
    if (!name) {
      if (job_.file_escape_reprompts) return Destination::kNone;
      return std::nullopt;
    }
    ctx_.block.file_names[fn::kReportFile] = *name;
    set(Destination::kFile, *name, job_.margin);
    if (out_.line_end_.find('\n') == std::string::npos) out_.set_extra_terminator("\n");
    return Destination::kFile;
  }

  // '1', '2' or '3'; 0 for Escape. Other keys sound the tone.
  int ask_destination() {
    tav::show_status(ctx_, job_.destination_prompt.column, job_.destination_prompt.text);
    for (;;) {
      Key key = read_one_key(ctx_);
      out_.last_key_ = key.code;
      if (key.is_char(keys::kEscape)) return 0;
      if (!key.extended && key.code >= '1' && key.code <= '3') return key.code;
      error_tone(ctx_);
    }
  }

  // The report file name field on line 25; nothing on Escape.
  std::optional<std::string> ask_file_name() {
    tav::show_status(ctx_, job_.file_name_prompt.column, job_.file_name_prompt.text);
    const int col = job_.file_name_column;
    set_slot(ctx_, slot::kUpperField);
    ctx_.console.screen().write_at(
        kStatusRow, col, db::padded(ctx_.block.file_names[fn::kReportFile], kFileNameWidth));
    Key key = edit_row(ctx_, kStatusRow, col, col + kFileNameWidth - 1);
    set_slot(ctx_, slot::kText);
    out_.last_key_ = key.code;
    if (key.is_char(keys::kEscape)) return std::nullopt;
    return read_field(ctx_, kStatusRow, col, kFileNameWidth);
  }

  void set(Destination d, std::string device, int column_offset) {
    out_.destination_ = d;
    out_.device_ = std::move(device);
    out_.screen_device_ = out_.device_ == "SCRN:";
    out_.column_offset_ = column_offset;
  }

  // Opens the printer device or creates the report file; a file that is still open
  // somewhere (55) is closed and opened once more.
  bool open_device() {
    out_.file_.reset();
    Status s = ctx_.host.open(out_.device_, OpenMode::kCreate, &out_.file_);
    if (s.number() == kErrFileAlreadyOpen) {
      out_.file_.reset();
      s = ctx_.host.open(out_.device_, OpenMode::kCreate, &out_.file_);
    }
    if (!s.ok()) out_.file_.reset();
    return s.ok() && out_.file_;
  }

  void start() {
    out_.open_ = true;
    out_.abandoned_ = false;
    out_.pause_at_page_end_ = false;
    out_.last_key_ = 0;
    out_.screen_row_ = 1;
    out_.unseen_lines_ = 0;
    if (out_.to_screen()) {
      ctx_.console.screen().locate(1, 1);
    } else {
      out_.write_text(out_.reset_ + out_.font_, erl::kStartSequences);
    }
    clear_status(ctx_);
    out_.line_counter_ = 0;
  }

  void cancel(int key) {
    out_.destination_ = Destination::kNone;
    out_.open_ = false;
    out_.file_.reset();
    out_.last_key_ = key == 0 ? keys::kEscape : key;
    clear_status(ctx_);
  }

  Context& ctx_;
  ReportOutput& out_;
  const ReportJob& job_;
};

ReportOutput open_report_output(Context& ctx, const ReportJob& job) {
  ReportOutput out(ctx, job);
  out.set_report_date(report_date_today(ctx));
  JobOpener(ctx, out).run();
  return out;
}

}  // namespace tav
