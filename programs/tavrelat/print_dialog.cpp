/*
 * Runs one print of a report from its work file, from the first question to the closing message.
 * print_report opens the database and work file, copies the file's base and counts to the screen
 * state, and gathers the answers in a RunChoices. The layout is fitted after the questions because
 * they set its mode, and the width check needs the fitted width. Output is opened once these steps
 * have passed, so Escape or a refused width ends the run with nothing printed.
 */
#include "programs/tavrelat/print_dialog.h"

#include <optional>
#include <string>

#include "common/database/database.h"
#include "common/database/display.h"
#include "common/frame/attributes.h"
#include "common/frame/field_editor.h"
#include "common/frame/panels.h"
#include "common/frame/status_line.h"
#include "common/relatives/work_file.h"
#include "common/relatives/work_screen.h"
#include "common/report/reference_file.h"
#include "common/report/report_output.h"
#include "programs/tavrelat/report_walk.h"

namespace tav::tavrelat {

namespace {

// The prompt starts at column 25 and has 26 characters, so its field follows directly at 51.
constexpr int kFirstPageColumn = 51;

// A one-key question on line 25, centred; nothing on Escape.
std::optional<Key> ask(Context& ctx, std::string_view text) {
  show_status(ctx, centred_column(text), text);
  const Key key = read_one_key(ctx);
  clear_status(ctx);
  if (key.is_char(keys::kEscape)) return std::nullopt;
  return key;
}

// Expects a capital letter and accepts either case: for 'Y' the second test is against 'y'.
bool is_letter(const Key& key, char c) {
  return key.is_char(static_cast<uint8_t>(c)) || key.is_char(static_cast<uint8_t>(c - 'A' + 'a'));
}

// "Enter First Page to Print=" with its four-digit field; nothing on Escape.
std::optional<int> ask_first_page(Context& ctx, int preset) {
  show_status(ctx, 25, "Enter First Page to Print=");
  set_field(ctx, kStatusRow, kFirstPageColumn, 4, slot::kNumericField,
            rel::number_using(preset, 4));
  const Key key = edit_row(ctx, kStatusRow, kFirstPageColumn, kFirstPageColumn + 3);
  // The field lies on the status row, so it has to be read before clear_status wipes that row.
  const int n = field_number(read_field(ctx, kStatusRow, kFirstPageColumn, 4));
  clear_status(ctx);
  if (key.is_char(keys::kEscape)) return std::nullopt;
  return n;
}

const StatusText& printing_status(WorkKind kind) {
  static const StatusText texts[3] = {{28, "Printing ANCESTOR Report"},
                                      {28, "Printing DESCENDANT Report"},
                                      {28, "Printing RELATIVE Report"}};
  return texts[static_cast<int>(kind) - 1];
}

// The questions of the dialog; false when one was answered with Escape.
bool ask_choices(Context& ctx, const rel::WorkFile& file, ScreenState* s, RunChoices* run,
                 bool* reference, int* first_page) {
  RunLayout& l = run->layout;
  const rel::WorkCounts& c = file.counts();
  // Grouping is asked when there are descendant levels; otherwise the order stays kGeneration. Key
  // 1 gives generations, 3 gives kFamilyPaths, and any other key but Escape gives the dotted
  // family order.
  if (c.DMAXLV != 0) {
    auto k = ask(ctx, "Group By 1)GENERATIONS or 2)FAMILIES");
    if (!k) return false;
    l.order = k->is_char('1')   ? Order::kGeneration
              : k->is_char('3') ? Order::kFamilyPaths
                                : Order::kFamilyDotted;
  }
  auto format = ask(ctx, "Select:  1) Fixed Format   2) Free Format");
  if (!format) return false;
  l.free = format->is_char('2');
  auto names =
      ask(ctx, "NAME Format: 1) Last, First  2) LAST, First  3) First Last  4) First LAST");
  if (!names) return false;
  // Extended keys are excluded first because their codes may coincide with those of digits. '3'
  // gives 3, and a key outside 1 to 4 falls back to format 1.
  l.name_format =
      !names->extended && names->code >= '1' && names->code <= '4' ? names->code - '0' : 1;
  if (c.DMAXLV == 0) {
    auto blank = ask(ctx, "Place Blank Line between Report Entries? (Y/N)");
    if (!blank) return false;
    run->blank_lines = is_letter(*blank, 'Y');
  }
  auto ref = ask(ctx, "Create REFERENCE File for Index?  (Y/N)");
  if (!ref) return false;
  *reference = is_letter(*ref, 'Y');
  // The relationship rules matter when relation texts are printed in a relative report, so other
  // runs skip the question.
  if (l.options.REL == 'Y' && run->kind == WorkKind::kRelative) {
    auto civil = rel::ask_relationship_rules(ctx, rel::RulesQuestion::kRelativeReport);
    if (!civil) return false;
    run->civil = *civil;
  }
  auto start = ask(ctx, "Start at Beginning of Report? (Y/N)");
  if (!start) return false;
  *first_page = 0;
  // Any key but N or Escape starts at the beginning and leaves the page at 0. The preset is the
  // larger of the first page number and the last answer: with 1 and 7 the field shows 7. The new
  // answer is kept in the state for the next print.
  if (is_letter(*start, 'N')) {
    auto page = ask_first_page(ctx, std::max(l.options.BLIN, s->first_page_to_print));
    if (!page) return false;
    *first_page = s->first_page_to_print = *page;
  }
  return true;
}

// The width check; false when the print is abandoned.
bool width_accepted(Context& ctx, const RunLayout& l) {
  // Above 255 there is no choice. A line wider than the form but within 255, such as 140 on a form
  // of 132, goes ahead on Y, and any other key abandons it.
  if (l.width > 255) {
    const std::string text = "Required Print Line of" + db::free_number(l.width) + "Exceeds 255...";
    show_message(ctx, centred_column(text), text);
    return false;
  }
  if (l.width > l.form_width) {
    const std::string text = "Current FORM WIDTH is " + rel::number_using(l.form_width, 3) + "; " +
                             rel::number_using(l.width, 3) + " is required...continue? (Y/N)";
    auto k = ask(ctx, text);
    return k && is_letter(*k, 'Y');
  }
  return true;
}

}  // namespace

void print_report(Context& ctx, ScreenState* s) {
  db::Database db(ctx, db::LayerForm::kSecond);
  if (!db.open_name_file() || !db.open_misc_file()) return;
  const std::string name = ctx.block.file_names[static_cast<size_t>(rel::work_file_entry(s->kind))];
  ctx.block.file_names[fn::kCurrentWork] = name;
  rel::WorkFile file;
  if (!rel::open_work_file(ctx, db, name, rel::CheckMessages::kAll, &file)) return;
  // The state is updated before the questions, so it describes this work file even if the print is
  // then abandoned.
  s->BRID = file.base_id();
  s->counts = file.counts();
  s->name = file.base_name();

  RunChoices run;
  run.kind = s->kind;
  RunLayout& l = run.layout;
  l.options = load_options(ctx, s->kind);
  l.AMAXLV = file.counts().AMAXLV;
  l.DMAXLV = file.counts().DMAXLV;
  l.margin = load_margin(ctx, s->kind);
  const std::string& params = ctx.block.printer_setup[0];
  // The width is one byte of the setup string. The cast keeps widths above 127 positive where char
  // is signed: 132 would otherwise read as -124. A string too short to hold it gives 80.
  l.form_width = params.size() > pp::kWidth ? static_cast<uint8_t>(params[pp::kWidth]) : 80;
  bool reference = false;
  int first_page = 0;
  if (!ask_choices(ctx, file, s, &run, &reference, &first_page)) return;
  fit_layout(&l);
  if (!width_accepted(ctx, l)) return;

  ReportJob job;
  job.margin = l.margin;
  job.offset = s->offset;
  job.status = job.resume = printing_status(s->kind);
  job.page_numbers = l.options.PAGE == 'Y';
  job.line_refs = l.options.LINE == 'Y';
  job.first_page_number = l.options.BLIN;
  job.first_page_to_print = first_page;
  // "Page" centred under the report: line column (m + W - 9) / 2, rounded.
  job.footer_column = (l.margin + l.width - 9 + 1) / 2 - l.margin;
  ReportOutput out = open_report_output(ctx, job);
  if (!out.is_open()) return;
  // Lines are built as wide as the form allows (the width check keeps them within 255).
  out.image() = LineImage(LineImage::kMaxWidth);
  ReferenceFile ref;
  // The output is already open here, so a failure must close it before leaving.
  if (reference && !open_reference_file(ctx, db.stamp(), db.person_count(), true, &ref)) {
    (void)out.close();
    return;
  }
  out.show_status();
  if (out.to_screen()) out.clear_screen();
  // A false result still passes through the page end and the closes below, and the message waits
  // until they are done. The reference file is closed while the output is still open because its
  // close takes the output as an argument.
  const bool sound = print_entries(out, db, file, run, ref);
  out.end_page();
  close_reference_file(ref, out);
  (void)out.close();
  (void)file.close();
  if (!sound) {
    show_message(ctx, 29, "Invalid Work File...");
  } else if (out.to_screen()) {
    show_message(ctx, centred_column("END of REPORT..."), "END of REPORT...");
  }
}

}  // namespace tav::tavrelat
