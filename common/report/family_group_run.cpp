#include "common/report/family_group_run.h"

#include <cctype>
#include <optional>

#include "common/frame/attributes.h"
#include "common/frame/field_editor.h"
#include "common/frame/status_line.h"
#include "common/relatives/work_screen.h"
#include "common/report/family_group_bypass.h"
#include "common/report/family_group_screen.h"

namespace tav {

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

// The entry field at column 56 after a prompt (five digits for IDs beyond 9999); nothing on
// Escape. A value outside lowest ... highest sounds the tone and is asked again.
std::optional<int> ask_number(Context& ctx, std::string_view prompt, int shown, int lowest,
                              int highest) {
  const int width = highest > 9999 ? 5 : 4;
  for (;;) {
    show_status(ctx, 20, prompt);
    set_field(ctx, kStatusRow, 56, width, slot::kNumericField, id_text(shown, width));
    const Key k = edit_row(ctx, kStatusRow, 56, 55 + width, family_group_editor_options());
    const int value = field_number(read_field(ctx, kStatusRow, 56, width));
    if (k.is_char(keys::kEscape)) {
      clear_status(ctx);
      return std::nullopt;
    }
    if (value >= lowest && value <= highest) {
      clear_status(ctx);
      return value;
    }
    error_tone(ctx);
  }
}

// The questions from the report options to the name format.
bool option_questions(Context& ctx, FamilyGroupState& state, const FamilyGroupProgram& program,
                      FamilyGroupRun& run) {
  if (program.show_options) program.show_options();
  const auto change = ask(ctx, 26, "Change Report Options? (Y/N)");
  if (!change) return false;
  if (*change == 'Y' && program.edit_options && program.edit_options()) {
    run.out.set_page_number(state.options.first_page);
    run.out.job().first_page_number = state.options.first_page;
    state.first_page_to_print = state.options.first_page;
  }
  const GroupOptions& o = state.options;
  run.options = o;
  run.print_ids = o.PID() == 'Y';
  run.ids_heading = o.PID() == 'Y' || o.PID() == 'H';
  run.fill = o.FMD() == 'N' ? ' ' : '_';
  if (o.LIN() == 'Y') {
    if (!rel::build_relative_index(ctx, run.db, &run.relative_file, &run.relative_index))
      return false;
    if (run.relative_file.counts().AMAXLV > 0 && run.relative_file.counts().DMAXLV > 0) {
      const auto civil = rel::ask_relationship_rules(ctx, rel::RulesQuestion::kFamilyGroup);
      if (!civil) return false;
      run.civil = *civil;
    }
    run.relations = true;
  }
  run.out.set_report_date(report_date_today(ctx));
  const auto format =
      ask(ctx, 3, "NAME Format: 1) Last,First  2)LAST,First  3) First Last  4) First LAST");
  if (!format) return false;
  run.name_format = *format >= '1' && *format <= '4' ? *format - '0' : 3;
  return true;
}

// The questions of a run of several subjects; the start ID, or nothing when it ends.
std::optional<int> several_questions(Context& ctx, FamilyGroupState& state, FamilyGroupRun& run) {
  Subjects& s = state.subjects;
  const GroupOptions& o = state.options;
  run.out.job().page_numbers = o.REF() == 'Y';
  run.out.job().line_refs = o.PNO() == 'Y';
  const auto separate = ask(ctx, 16, "Select:  1) Separate Reports   2) Merged Reports");
  if (!separate) return std::nullopt;
  run.separate = *separate == '1';
  run.out.job().separate = run.separate;
  const auto reference = ask(ctx, 21, "Create REFERENCE File for Index? (Y/N)");
  if (!reference) return std::nullopt;
  if (*reference == 'Y' &&
      !open_reference_file(ctx, run.db.stamp(), run.db.person_count(), o.REF() == 'Y', &run.ref))
    return std::nullopt;
  const auto begin = ask(ctx, 27, "Start at Beginning? (Y/N)");
  if (!begin) return std::nullopt;
  if (*begin != 'N') {
    run.out.set_first_page_to_print(0);
    return 0;
  }
  if (run.separate) {
    const auto id = ask_number(ctx, "Enter ID for First Report to Print: ", s.subject, 1,
                               run.db.person_count());
    // A subject printed before: its report keeps the page it began on.
    if (id && s.in_set(*id) && s.table[static_cast<size_t>(*id)] < 0)
      run.out.set_page_number(-s.table[static_cast<size_t>(*id)]);
    return id;
  }
  const auto page =
      ask_number(ctx, "Enter First Page of Report to Print:", state.first_page_to_print, 0, 9999);
  if (!page) return std::nullopt;
  run.out.set_first_page_to_print(*page);
  return 0;
}

void subject_loop(Context& ctx, FamilyGroupState& state, const FamilyGroupProgram& program,
                  FamilyGroupRun& run, const ProcessingOrder& order, int start_id) {
  Subjects& s = state.subjects;
  const BypassRules rules = BypassRules::from(run.options.BYP());
  SubjectLoopHooks hooks;
  hooks.filter = [&](int id, const db::PersonRecord& p) {
    return bypass_prints(run.db, run.options, rules, s, id, p);
  };
  hooks.print = [&](int id, const db::PersonRecord& person) {
    run.subject_record = &person;
    program.print(run, id, &s);
    run.subject_record = nullptr;
  };
  hooks.offer_reprint = run.separate && !run.out.to_screen();
  run.out.show_status();
  run_subject_loop(ctx, run.db, run.out, s, order, start_id, hooks);
  if (!run.separate) run.out.end_page();
}

}  // namespace

FamilyGroupState initial_family_group_state(Context& ctx) {
  FamilyGroupState s;
  s.options = GroupOptions::from(ctx.block.options[2]);
  s.printer.margin = s.options.margin;
  return s;
}

void store_family_group_options(Context& ctx, const FamilyGroupState& state) {
  GroupOptions o = state.options;
  o.margin = state.printer.margin;
  o.store(&ctx.block.options[2]);
}

bool run_family_group_reports(Context& ctx, FamilyGroupState& state,
                              const FamilyGroupProgram& program) {
  Subjects& s = state.subjects;
  if (s.subject == 0) {
    show_message(ctx, 23, "Individual has not been selected...");
    return false;
  }
  FamilyGroupRun run(ctx);
  if (!run.db.open_name_file() || !run.db.open_address_file() || !run.db.open_misc_file())
    return false;
  ReportJob job;
  job.margin = state.printer.margin;
  job.offset = state.printer.offset;
  job.required_width =
      program.width_beyond_margin > 0 ? state.printer.margin + program.width_beyond_margin : 0;
  std::optional<ProcessingOrder> order;
  auto choose_order = [&] {
    if (s.stype == kSelectSingle) {
      state.first_page_to_print = 1;
      order = ProcessingOrder{};
      return true;
    }
    order = choose_processing_order(ctx, run.db, s);
    return order.has_value();
  };
  if (program.order_before_output && !choose_order()) return false;
  run.out = open_report_output(ctx, job);
  if (!run.out.is_open()) return false;
  const bool cleared = run.out.to_screen();
  run.out.set_page_number(state.options.first_page);
  run.out.job().first_page_number = state.options.first_page;
  run.out.job().separate = true;
  bool completed = false;
  if ((program.order_before_output || choose_order()) &&
      option_questions(ctx, state, program, run)) {
    run.out.set_first_page_to_print(state.first_page_to_print);
    if (s.stype == kSelectSingle) {
      program.print(run, s.subject, nullptr);
      completed = true;
    } else if (const auto start_id = several_questions(ctx, state, run)) {
      subject_loop(ctx, state, program, run, *order, *start_id);
      completed = true;
    }
  }
  // The report and reference files are whole on disk before the prompt waits for its key.
  (void)run.out.flush();
  (void)close_reference_file(run.ref, run.out);
  if (completed) show_message(ctx, 32, "End of Report...");
  if (s.current == 0 && !s.table.empty()) s.current = s.table[0];
  if (s.current != 0) s.subject = s.current;
  state.first_page_to_print = run.out.stopped() ? run.out.page_number() + 1 : 1;
  (void)run.out.close();
  (void)run.relative_file.close();
  // The counts as stored: merged runs never change them.
  state.options = GroupOptions::from(ctx.block.options[2]);
  state.options.margin = state.printer.margin;
  return cleared;
}

}  // namespace tav
