// F4, a run of family group reports: the questions before the run, in their fixed order, the
// subject loop with the bypass test, and the end of the run.
#include "programs/tavgroup/report_run.h"

#include <cctype>
#include <optional>

#include "common/database/database.h"
#include "common/frame/attributes.h"
#include "common/frame/field_editor.h"
#include "common/frame/panels.h"
#include "common/frame/status_line.h"
#include "common/relatives/work_screen.h"
#include "common/report/family_group_bypass.h"
#include "common/report/line_image.h"
#include "programs/tavgroup/group_report.h"

namespace tav::tavgroup {

namespace {

int upper(const Key& k) {
  return k.extended ? 0 : std::toupper(k.code);
}

// A one-key question on line 25; nothing on Escape.
std::optional<int> ask(Context& ctx, int column, std::string_view text) {
  show_status(ctx, column, text);
  const Key k = read_one_key(ctx);
  clear_status(ctx);
  if (k.is_char(keys::kEscape)) return std::nullopt;
  return upper(k);
}

// The four-digit entry field at columns 56-59 after a prompt; nothing on Escape.
std::optional<int> ask_number(Context& ctx, std::string_view prompt, int shown, int lowest,
                              int highest) {
  for (;;) {
    show_status(ctx, 20, prompt);
    const int width = highest > 9999 ? 5 : 4;
    set_field(ctx, kStatusRow, 56, width, slot::kNumericField, id_text(shown, width));
    const Key k = edit_row(ctx, kStatusRow, 56, 55 + width);
    const int value = field_number(read_field(ctx, kStatusRow, 56, width));
    if (k.is_char(keys::kEscape)) {
      clear_status(ctx);
      return std::nullopt;
    }
    if (k.is_ext(keys::kEnd)) return shown;
    if (value >= lowest && value <= highest) {
      clear_status(ctx);
      return value;
    }
    error_tone(ctx);
  }
}

struct Run {
  Context& ctx;
  GroupState& state;
  db::Database db;
  ReportOutput out;
  ReferenceFile ref;
  rel::WorkFile relatives;
  rel::RelativeIndex relative_index;
  RunSettings settings;
  std::optional<ProcessingOrder> order;

  Run(Context& c, GroupState& s) : ctx(c), state(s), db(c, db::LayerForm::kFirst) {}

  bool open_files() { return db.open_name_file() && db.open_address_file() && db.open_misc_file(); }
  bool questions();
  void subjects_loop(int start_id);
};

bool Run::questions() {
  Subjects& s = state.subjects;
  out.set_page_number(state.options.first_page);
  out.job().first_page_number = state.options.first_page;
  out.job().separate = true;
  if (s.stype == kSelectSingle) {
    state.first_page_to_print = 1;
  } else {
    order = choose_processing_order(ctx, db, s);
    if (!order) return false;
  }
  show_options_area(ctx, state);
  const auto change = ask(ctx, 26, "Change Report Options? (Y/N)");
  if (!change) return false;
  if (*change == 'Y' && edit_report_options(ctx, state)) {
    out.set_page_number(state.options.first_page);
    out.job().first_page_number = state.options.first_page;
    state.first_page_to_print = state.options.first_page;
  }
  const GroupOptions& o = state.options;
  settings.options = o;
  settings.print_ids = o.PID() == 'Y';
  settings.ids_heading = o.PID() == 'Y' || o.PID() == 'H';
  settings.fill = o.FMD() == 'N' ? ' ' : '_';
  if (o.LIN() == 'Y') {
    if (!rel::build_relative_index(ctx, db, &relatives, &relative_index)) return false;
    if (relatives.counts().AMAXLV > 0 && relatives.counts().DMAXLV > 0) {
      const auto civil = rel::ask_relationship_rules(ctx, rel::RulesQuestion::kFamilyGroup);
      if (!civil) return false;
      settings.civil = *civil;
    }
    settings.relatives = &relatives;
    settings.relative_index = &relative_index;
  }
  out.set_report_date(report_date_today(ctx));
  const auto format =
      ask(ctx, 3, "NAME Format: 1) Last,First  2)LAST,First  3) First Last  4) First LAST");
  if (!format) return false;
  settings.name_format = *format >= '1' && *format <= '4' ? *format - '0' : db::kFirstLast;
  return true;
}

void Run::subjects_loop(int start_id) {
  Subjects& s = state.subjects;
  GroupReport report(db, out, ref, settings);
  const BypassRules rules = BypassRules::from(settings.options.BYP());
  SubjectLoopHooks hooks;
  hooks.filter = [&](int id, const db::PersonRecord& p) {
    return bypass_prints(db, settings.options, rules, s, id, p);
  };
  hooks.print = [&](int id) { report.print(id, &s); };
  hooks.offer_reprint = settings.separate && !out.to_screen();
  run_subject_loop(ctx, db, out, s, *order, start_id, hooks);
}

}  // namespace

bool run_reports(Context& ctx, GroupState& state) {
  Subjects& s = state.subjects;
  if (s.subject == 0) {
    show_message(ctx, 23, "Individual has not been selected...");
    return false;
  }
  Run run(ctx, state);
  if (!run.open_files()) return false;
  ReportJob job;
  job.margin = state.printer.margin;
  job.offset = state.printer.offset;
  job.required_width = state.printer.margin + 124;
  run.out = open_report_output(ctx, job);
  if (!run.out.is_open()) return false;
  const bool cleared = run.out.to_screen();
  bool completed = false;
  if (run.questions()) {
    run.out.set_first_page_to_print(state.first_page_to_print);
    if (s.stype == kSelectSingle) {
      GroupReport report(run.db, run.out, run.ref, run.settings);
      report.print(s.subject, nullptr);
      completed = true;
    } else {
      const GroupOptions& o = state.options;
      run.out.job().page_numbers = o.REF() == 'Y';
      run.out.job().line_refs = o.PNO() == 'Y';
      std::optional<int> start_id;
      if (const auto sep = ask(ctx, 16, "Select:  1) Separate Reports   2) Merged Reports")) {
        run.settings.separate = *sep == '1';
        run.out.job().separate = run.settings.separate;
        const auto reference = ask(ctx, 21, "Create REFERENCE File for Index? (Y/N)");
        if (reference &&
            (*reference != 'Y' || open_reference_file(ctx, run.db.stamp(), run.db.person_count(),
                                                      o.REF() == 'Y', &run.ref))) {
          if (const auto begin = ask(ctx, 27, "Start at Beginning? (Y/N)")) {
            if (*begin != 'N') {
              run.out.set_first_page_to_print(0);
              start_id = 0;
            } else if (run.settings.separate) {
              start_id = ask_number(ctx, "Enter ID for First Report to Print: ", s.subject, 1,
                                    run.db.person_count());
              if (start_id && s.in_set(*start_id) && s.table[static_cast<size_t>(*start_id)] < 0)
                run.out.set_page_number(-s.table[static_cast<size_t>(*start_id)]);
            } else if (const auto page = ask_number(ctx, "Enter First Page of Report to Print:",
                                                    state.first_page_to_print, 0, 9999)) {
              run.out.set_first_page_to_print(*page);
              start_id = 0;
            }
          }
        }
      }
      if (start_id) {
        run.out.show_status();
        run.subjects_loop(*start_id);
        if (!run.settings.separate) run.out.end_page();
        completed = true;
      }
    }
  }
  if (completed) show_message(ctx, 32, "End of Report...");
  (void)close_reference_file(run.ref, run.out);
  if (s.current == 0 && !s.table.empty()) s.current = s.table[0];
  if (s.current != 0) s.subject = s.current;
  state.first_page_to_print = run.out.stopped() ? run.out.page_number() + 1 : 1;
  (void)run.out.close();
  (void)run.relatives.close();
  state.options = GroupOptions::from(ctx.block.options[2]);
  state.options.margin = state.printer.margin;
  return cleared;
}

}  // namespace tav::tavgroup
