/*
 * Puts the questions of a run on the status line and turns keys into answers. Yes/no questions
 * read one key, while the start ID is edited in a field beside its prompt and parsed by
 * number_value. The questions that return an optional repeat until the answer is valid or Escape
 * ends them.
 */
#include "programs/tavvalid/run_questions.h"

#include <string>

#include "common/frame/attributes.h"
#include "common/frame/field_editor.h"
#include "common/frame/status_line.h"
#include "common/report/line_image.h"

namespace tav::tavvalid {

namespace {

// A one-key question centred on line 25.
Key ask(Context& ctx, std::string_view question) {
  show_status(ctx, centred_column(question), question);
  return read_one_key(ctx);
}

constexpr std::string_view kStartPrompt = "Begin with NAME record ID#=";
constexpr int kStartColumn = 25;
// IDs go up to 32767, so the field holds five digits.
constexpr int kStartWidth = 5;

}  // namespace

// Any other key, Escape included, counts as no.
bool ask_continue_unmatched(Context& ctx) {
  Key k = ask(ctx, "Unmatched Files...Continue? (Y/N)");
  clear_status(ctx);
  return k.is_char('Y') || k.is_char('y');
}

std::optional<bool> ask_corrections(Context& ctx) {
  for (;;) {
    Key k = ask(ctx, "Make Corrections? (Y/N)");
    if (k.is_char('Y') || k.is_char('y')) return true;
    if (k.is_char('N') || k.is_char('n')) return false;
    if (k.is_char(keys::kEscape)) return std::nullopt;
    error_tone(ctx);
  }
}

// Blanks are skipped even between digits, and the first other character ends the number: "1 2x3"
// gives 12. Without digits the result is 0, which ask_start_id refuses.
int number_value(std::string_view text) {
  long v = 0;
  bool any = false;
  for (char c : text) {
    if (c == ' ') continue;
    if (c < '0' || c > '9') break;
    v = v * 10 + (c - '0');
    any = true;
    // Ends a long row of digits before v can overflow.
    if (v > 99999) break;
  }
  return any ? int(v) : 0;
}

std::optional<int> ask_start_id(Context& ctx, int proposal, int person_count) {
  const int field = kStartColumn + int(kStartPrompt.size());
  std::string value = std::to_string(proposal);
  for (;;) {
    show_status(ctx, kStartColumn, kStartPrompt);
    set_slot(ctx, slot::kNumericField);
    // Pads to the full field so that blanks cover what a longer entry left there.
    value.resize(kStartWidth, ' ');
    ctx.console.screen().write_at(25, field, value);
    set_slot(ctx, slot::kText);
    Key k = edit_row(ctx, 25, field, field + kStartWidth - 1);
    if (k.is_char(keys::kEscape)) {
      clear_status(ctx);
      return std::nullopt;
    }
    // Keeps the typed text, so a refused entry is shown again instead of the proposal.
    value = read_field(ctx, 25, field, kStartWidth);
    int id = number_value(value);
    if (k.is_char(keys::kEnter) && id >= 1 && id <= person_count) {
      clear_status(ctx);
      return id;
    }
    error_tone(ctx);
  }
}

ReportJob validation_report_job() {
  ReportJob job;
  job.destination_prompt = {21, "Output to: 1)Screen  2)Printer  3)File"};
  job.file_escape_reprompts = true;
  job.opening = {31, "Opening "};
  job.unable = {30, "Unable to open "};
  job.reprompt_after_open_failure = false;
  job.status = {30, "Processing Name File"};
  job.resume = {30, "Processing Name File"};
  return job;
}

}  // namespace tav::tavvalid
