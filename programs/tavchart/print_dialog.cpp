/*
 * Runs the print dialogs: charts or a map from the ancestor work file, and blank chart forms. For
 * the work file the output is opened first; then prepare() opens the data files, asks its
 * questions and loads the table into a PrintRun, which the later steps share. Charts are filled
 * and written one at a time by print_charts(), while a map is handed to print_map(). Both paths
 * end in finish(), which closes the reference file, the output and the work file.
 */
#include "programs/tavchart/print_dialog.h"

#include <optional>
#include <string>

#include "common/database/database.h"
#include "common/database/display.h"
#include "common/frame/attributes.h"
#include "common/frame/status_line.h"
#include "common/relatives/work_file.h"
#include "common/report/reference_file.h"
#include "programs/tavchart/ancestor_map.h"
#include "programs/tavchart/ancestor_table.h"
#include "programs/tavchart/chart_fill.h"
#include "programs/tavchart/chart_output.h"

namespace tav::tavchart {

namespace {

constexpr int kRequiredWidth = 130;
constexpr int kRequiredLength = 66;

// Column 0 stands for centred text.
void ask(Context& ctx, int column, std::string_view text) {
  show_status(ctx, column == 0 ? centred_column(text) : column, text);
}

// One of the four choices "1" to "4"; any other key is choice 3 (the name formats' "First
// Last", the charts' "Neither"); nothing on Escape.
std::optional<int> ask_choice(Context& ctx, std::string_view text) {
  ask(ctx, 0, text);
  Key key = read_one_key(ctx);
  if (key.is_char(keys::kEscape)) return std::nullopt;
  // An extended key is not compared by its code, so one whose code happens to equal a digit is not
  // taken for that choice.
  if (!key.extended && key.code >= '1' && key.code <= '4') return key.code - '0';
  return 3;
}

bool is_yes(const Key& key) {
  return !key.extended && (key.code == 'Y' || key.code == 'y');
}

ReportJob chart_job(const Context& ctx, const ChartState& state, bool charts) {
  ReportJob job;
  job.margin = chart_margin(ctx);
  job.offset = state.offset;
  // Only filled charts ask for a minimum form: with a margin of 10 the required width is 140, and
  // the offset is credited against it.
  if (charts) {
    job.required_width = job.margin + kRequiredWidth;
    job.width_credit = state.offset;
    job.required_length = kRequiredLength;
  }
  job.destination_prompt = {22, "Select (1)SCREEN  (2)PRINTER  (3)FILE"};
  job.escape_after_open_failure_cancels = true;  // Escape ends the dialog at every question
  job.separate = true;
  return job;
}

// Everything a print from the work file holds open.
struct PrintRun {
  // The context and the database are bound here; print_from_work_file() then sets the output, and
  // prepare() fills in the work file, the table and, if wanted, the reference file.
  PrintRun(Context& c) : ctx(c), db(c, db::LayerForm::kFirst) {}
  Context& ctx;
  db::Database db;
  rel::WorkFile file;
  AncestorTable table;
  ReportOutput out;
  ReferenceFile ref;
  int name_format = 1;
  ChartChoice choice;
  // Charts made so far, printed or built with "R": the page numbers of the reference file.
  int charts_made = 0;
};

// Steps 3 to 6 of the dialog, after the destination: the work file, the level limit, the
// reference file and the name format. False when the print is abandoned.
bool prepare(PrintRun& run) {
  Context& ctx = run.ctx;
  // The name file is required. The result of opening the misc file after it is ignored, so a print
  // can go on without places and marriages.
  if (!run.db.open_name_file()) return false;
  (void)run.db.open_misc_file();
  const std::string name = ctx.block.file_names[fn::kAncestorWork];
  ctx.block.file_names[fn::kCurrentWork] = name;
  if (!rel::open_work_file(ctx, run.db, name, rel::CheckMessages::kAll, &run.file)) return false;
  int levels = run.file.counts().AMAXLV;
  // Lineage numbers are kept only up to generation 53, so a deeper file is cut to that level.
  // Escape and N give up; other keys go on.
  if (levels > kMaxGeneration) {
    ask(ctx, 0, "Maximum Ancestor Level Exceeds 53...Continue? (Y/N)");
    Key key = read_one_key(ctx);
    if (key.is_char(keys::kEscape) || (!key.extended && (key.code == 'N' || key.code == 'n'))) {
      return false;
    }
    levels = kMaxGeneration;
  }
  ask(ctx, 0, "Create REFERENCE Work File for Index?  (Y/N)");
  Key key = read_one_key(ctx);
  if (key.is_char(keys::kEscape)) return false;
  // Only Y opens the reference file; after another key run.ref stays closed, which finish() tests
  // for.
  if (is_yes(key) &&
      !open_reference_file(ctx, run.db.stamp(), run.db.person_count(), true, &run.ref)) {
    return false;
  }
  std::optional<int> format =
      ask_choice(ctx, "NAME Format: 1)Last, First  2) LAST, First  3) First Last  4) First LAST");
  if (!format) return false;
  // Kept twice: run.name_format serves the base person's name and the map, the copy in run.choice
  // goes to fill_chart() with the context.
  run.name_format = *format;
  run.choice.name_format = *format;
  return run.table.load(ctx, run.file, levels);
}

enum class Answer { kPrint, kBuild, kSkip, kAll, kEnd };

Answer ask_chart(Context& ctx, const std::string& number) {
  show_status(ctx, 22, "Print CHART " + number + "?  (Y/N/R/A/ESC)");
  Key key = read_one_key(ctx);
  if (key.is_char(keys::kEscape)) return Answer::kEnd;
  // Tested before the switch, so that an extended key whose code equals a letter skips the chart
  // instead of choosing an answer.
  if (key.extended) return Answer::kSkip;
  switch (key.code) {
    case 'Y':
    case 'y':
      return Answer::kPrint;
    case 'R':
    case 'r':
      return Answer::kBuild;
    case 'A':
    case 'a':
      return Answer::kAll;
    // N has no case of its own: it skips the chart like any key not listed above.
    default:
      return Answer::kSkip;
  }
}

// The charts: for G = 0, 4, 8, ... one per entry of generation G that is not a repeat.
void print_charts(PrintRun& run) {
  Context& ctx = run.ctx;
  ChartPage form;
  draw_chart_lines(form, chart_lines(ctx, run.out.to_screen()));
  draw_chart_labels(form, !run.choice.show_lineage);
  const std::vector<Ancestor>& entries = run.table.entries();
  // The first entry is taken as the base person, so the table must hold at least one entry here.
  PersonFacts base = read_facts(run.db, entries[0].person(), run.name_format);
  // The callback below holds this by reference, so it must be set to the root's ID before each
  // fill_chart().
  int ref_chart = 0;
  ChartContext cc{run.db,
                  run.table,
                  run.choice,
                  base.name,
                  run.out.report_date(),
                  [&](int id, int slot, int line) {
                    // The parents of slot s are slots 2s and 2s + 1, so even slots are fathers and
                    // odd slots above 1 are mothers.
                    const int kind = slot == 1       ? kRefSubject
                                     : slot % 2 == 0 ? kRefSubjectFather
                                                     : kRefSubjectMother;
                    add_reference(run.ref, id, kind, ref_chart, run.charts_made, line + 1);
                  }};
  bool all = false;
  // A chart shows generations G to G + 3, so the next roots stand four generations further on.
  for (int G = 0; G <= run.table.last_generation(); G += 4) {
    const int first = run.table.first_of(G);
    if (first < 0) continue;
    // Relies on the entries of one generation standing together: the loop ends at the first entry
    // of another generation.
    for (size_t k = first; k < entries.size() && generation_of(entries[k].lineage) == G; ++k) {
      const Ancestor& root = entries[k];
      if (root.repeat()) continue;
      const std::string number = chart_number(root.lineage);
      Answer answer = all ? Answer::kPrint : ask_chart(ctx, number);
      if (answer == Answer::kEnd) return;
      if (answer == Answer::kSkip) continue;
      if (answer == Answer::kAll) {
        all = true;
        answer = Answer::kPrint;
      }
      show_status(ctx, 30, "Building CHART " + number);
      ChartPage page = form;
      // Counted before the filling, because the callback records charts_made as the page number;
      // the first chart is page 1.
      ++run.charts_made;
      ref_chart = root.person();
      fill_chart(cc, root, &page);
      // With R the chart has been filled, and its entries passed to the callback, but no page is
      // written. It still counts in charts_made.
      if (answer == Answer::kBuild) continue;
      const std::string status = "Printing CHART " + number;
      run.out.set_last_key(0);
      PageWritten w =
          write_chart_page(run.out, page, chart_margin(ctx), run.out.job().offset, status);
      if (w == PageWritten::kAbandoned) return;
      // Escape within a chart only ends the effect of A: the next chart is asked for again, and
      // Escape at that question ends the print.
      if (w == PageWritten::kEscaped) all = false;
    }
  }
}

// Closes the print; `printed` false when it was abandoned before anything was shown.
void finish(PrintRun& run, int last_page, bool printed = true) {
  if (run.ref.is_open()) (void)close_reference_file(run.ref, last_page, 1);
  // The destination is read before the output is closed, so the test below does not depend on a
  // closed output.
  const bool screen = printed && run.out.to_screen();
  (void)run.out.close();
  (void)run.file.close();
  if (screen)
    show_message(run.ctx, centred_column("Press any key to continue"), "Press any key to continue");
}

// "Change MAP Options? (Y/N)" and the options form; false on Escape at either.
bool map_options_accepted(Context& ctx) {
  show_status(ctx, 28, "Change MAP Options? (Y/N)");
  const Key key = read_one_key(ctx);
  if (key.is_char(keys::kEscape)) return false;
  // Keys other than Y and Escape accept the options as stored.
  return !is_yes(key) || edit_map_options(ctx);
}

}  // namespace

void print_from_work_file(Context& ctx, const ChartState& state) {
  ask(ctx, 0, "Select:  1) 4 Generation CHARTs  2) ALL Generation MAP");
  const Key kind = read_one_key(ctx);
  if (kind.is_char(keys::kEscape)) return;
  // Keys other than 2 and Escape select the charts.
  const bool map = kind.is_char('2');
  PrintRun run(ctx);
  run.out = open_report_output(ctx, chart_job(ctx, state, !map));
  if (!run.out.is_open()) return;
  if (!prepare(run)) {
    (void)run.out.close();
    return;
  }
  if (map) {
    if (!map_options_accepted(ctx)) {
      // No map page has been written yet, so the closing key prompt is left out.
      finish(run, 0, false);
      return;
    }
    MapRun m{ctx,         run.db,           run.table,       run.out,
             run.ref,     map_options(ctx), run.name_format, chart_margin(ctx),
             state.offset};
    const int pages = print_map(m);
    finish(run, pages);
    return;
  }
  std::optional<int> show = ask_choice(ctx, "Show: 1)ID#'s  2)Lineage #'s  3)Neither  4)Both");
  if (!show) {
    finish(run, 0);
    return;
  }
  // Choice 4 sets both flags; choice 3, which ask_choice() also gives for unknown keys, sets
  // neither. print_charts() copies run.choice into its context, so the flags have to be set before
  // that call.
  run.choice.show_ids = *show == 1 || *show == 4;
  run.choice.show_lineage = *show == 2 || *show == 4;
  print_charts(run);
  finish(run, run.charts_made);
}

void print_blank_charts(Context& ctx, const ChartState& state) {
  show_status(ctx, 28, "How many copies?  (1-9)");
  int copies = 0;
  for (;;) {
    Key key = read_one_key(ctx);
    // Escape and 0 leave before an output is opened. Other keys outside 1 to 9 sound the tone, and
    // the question stays.
    if (key.is_char(keys::kEscape) || (!key.extended && key.code == '0')) {
      clear_status(ctx);
      return;
    }
    if (!key.extended && key.code >= '1' && key.code <= '9') {
      copies = key.code - '0';
      break;
    }
    error_tone(ctx);
  }
  ReportOutput out = open_report_output(ctx, chart_job(ctx, state, false));
  if (!out.is_open()) return;
  show_status(ctx, 30, "Building BLANK Chart");
  // One form serves all the copies, since write_chart_page() does not change the page it is given.
  ChartPage page;
  draw_chart_lines(page, chart_lines(ctx, out.to_screen()));
  draw_chart_labels(page, true);
  draw_blank_headings(page);
  for (int k = 1; k <= copies; ++k) {
    const std::string status =
        "Printing CHART " + db::free_number(k) + " OF" + db::free_number(copies);
    out.set_last_key(0);
    // Any result but kDone ends the remaining copies as well, whereas print_charts() goes on to
    // its next question after Escape.
    if (write_chart_page(out, page, chart_margin(ctx), state.offset, status) !=
        PageWritten::kDone) {
      break;
    }
  }
  // Read before the close, as in finish().
  const bool screen = out.to_screen();
  (void)out.close();
  if (screen)
    show_message(ctx, centred_column("Press any key to continue"), "Press any key to continue");
}

}  // namespace tav::tavchart
