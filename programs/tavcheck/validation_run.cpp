#include "programs/tavcheck/validation_run.h"

#include <array>
#include <cstdio>
#include <optional>
#include <string>

#include "common/database/display.h"
#include "common/frame/attributes.h"
#include "common/frame/status_line.h"
#include "programs/tavcheck/checks.h"
#include "programs/tavcheck/error_report.h"
#include "programs/tavcheck/run_keys.h"

namespace tav::tavcheck {

namespace {

std::string clock_text(Context& ctx) {
  const DateTime t = ctx.host.now();
  char text[32];
  std::snprintf(text, sizeof text, "%02d:%02d:%02d", t.hour, t.minute, t.second);
  return text;
}

int date_code(const Context& ctx) {
  const std::string& code = ctx.block.options[0];
  return code.empty() ? 1 : static_cast<unsigned char>(code[0]);
}

// "Select Validation for ..." until a table of persons to check could be built; false
// after Escape.
bool choose_persons(Context& ctx, db::Database& database, RunTables* t) {
  for (;;) {
    show_status(ctx, 12, "Select Validation for  1) Full File  2) SELECTed Records");
    Key key = read_one_key(ctx);
    clear_status(ctx);
    if (key.is_char(keys::kEscape)) return false;
    const int count = database.person_count();
    if (key.is_char('2')) {
      SelectionSet set;
      if (!load_selection_set(ctx, database.stamp(), count, &set)) continue;
      *t = RunTables{};
      t->checked = std::move(set.table);
      t->checked.resize(size_t(count) + 1, 0);
      t->checked[0] = 0;
      return true;
    }
    if (count <= 0) {
      error_tone(ctx);
      continue;
    }
    *t = full_tables(count);
    return true;
  }
}

int persons_to_check(const RunTables& t) {
  int n = 0;
  for (size_t id = 1; id < t.checked.size(); ++id) n += t.checked[id] > 0;
  return n;
}

// Opens the report: "Send Error Report to:", the file name, the echo question.
ReportOutput open_error_report(Context& ctx, const ScreenState& s, Switches* sw) {
  ReportJob job;
  job.margin = s.printer.margin;
  job.destination_prompt = {16, "Send Error Report to:  1)SCREEN  2)PRINTER  3)FILE"};
  job.confirm_destination = [sw](Context& c, Destination d) {
    if (d == Destination::kScreen) {
      sw->echo = true;
      return true;
    }
    constexpr std::string_view kEcho = "Echo Error Messages on Screen? (Y/N)";
    show_status(c, centred_column(kEcho), kEcho);
    Key key = read_one_key(c);
    if (key.is_char(keys::kEscape)) return false;
    sw->echo = key.is_char('Y') || key.is_char('y');
    return true;
  };
  job.status = {29, "Continuing Validation"};
  job.resume = {29, "Continuing Validation"};
  return open_report_output(ctx, job);
}

// The error counts beside the options. A report to a file or the printer draws them at
// every n-th error only (they change at nearly every error), and in full before a key is
// handled and when the run ends; a report on the screen, which scrolls past them, at every
// error.
class OptionCounts {
 public:
  static constexpr int kDrawEvery = 64;

  OptionCounts(Context& ctx, bool to_screen) : ctx_(ctx), draw_every_(to_screen ? 1 : kDrawEvery) {}
  void set(int option, int count) {
    count_[size_t(option)] = count;
    held_[size_t(option)] = true;
    if (++changes_ >= draw_every_) draw();
  }
  // Draws what is held back.
  void draw() {
    changes_ = 0;
    for (int option = 1; option <= kOptionCount; ++option) {
      if (held_[size_t(option)]) show_option_count(ctx_, option, count_[size_t(option)]);
      held_[size_t(option)] = false;
    }
  }

 private:
  Context& ctx_;
  const int draw_every_;
  int changes_ = 0;
  std::array<int, kOptionCount + 1> count_{};  // index = option number
  std::array<bool, kOptionCount + 1> held_{};
};

// Where errors go: line 25, the report, the counts and the checked-persons table.
class RunSink : public ErrorSink {
 public:
  RunSink(Context& ctx, ErrorReport& report, Switches& sw, RunTables& t, Counts& c,
          OptionCounts& shown)
      : ctx_(ctx), report_(report), sw_(sw), t_(t), c_(c), shown_(shown) {}

  bool error(int option, int id, const Message& message) override {
    const bool pause_was_on = sw_.pause;
    if (poll_keys() == KeyOutcome::kStop) return false;
    if (sw_.pause && !pause_was_on && wait() == KeyOutcome::kStop) return false;
    if (sw_.echo || sw_.pause) {
      error_line(id, message, &line_);
      if (sw_.beep) error_tone(ctx_);
      show_status(ctx_, 11, std::string_view(line_).substr(0, sw_.counter ? 60 : 69));
    }
    report_text(id, message, id == last_id_, &text_);
    report_.line(text_);
    last_id_ = id;
    if (t_.in_range(id) && t_.checked[size_t(id)] != -1) {
      t_.checked[size_t(id)] = -1;
      ++c_.persons;
    }
    ++c_.total;
    ++c_.per_option[size_t(option)];
    shown_.set(option, c_.per_option[size_t(option)]);
    if (sw_.counter) show_counter(ctx_, id, c_.total);
    if (sw_.pause) return wait() == KeyOutcome::kGoOn;
    return true;
  }

  // A waiting key is handled with every count in view.
  KeyOutcome poll_keys() {
    const std::optional<Key> key = ctx_.console.poll_key();
    if (!key) return KeyOutcome::kGoOn;
    shown_.draw();
    return handle_key(ctx_, sw_, *key);
  }

  // " Waiting " at an error, every count in view.
  KeyOutcome wait() {
    shown_.draw();
    return wait_at_error(ctx_, sw_);
  }

  static void show_counter(Context& ctx, int id, int total) {
    Screen& screen = ctx.console.screen();
    set_slot(ctx, slot::kText);
    std::string i = " ID=" + std::to_string(id), e = " EC=" + std::to_string(total);
    i.resize(10, ' ');
    e.resize(10, ' ');
    screen.write_at(kStatusRow, 1, i);
    screen.write_at(kStatusRow, 71, e);
  }

 private:
  Context& ctx_;
  ErrorReport& report_;
  Switches& sw_;
  RunTables& t_;
  Counts& c_;
  OptionCounts& shown_;
  int last_id_ = 0;
  std::string line_;  // the line of an echoed error, its buffer kept from error to error
  std::string text_;  // the report text of the error, its buffer kept from error to error
};

// Reads every person into the birth-year and sex tables; false when stopped or unreadable.
bool build_tables(Context& ctx, db::Database& database, RunTables& t, Switches& sw) {
  show_status(ctx, 1, "Building Birth Year Table at " + clock_text(ctx));
  for (int id = 1; id <= database.person_count(); ++id) {
    if (handle_pressed_key(ctx, sw, true) == KeyOutcome::kStop) return false;
    const db::PersonRecord* person = nullptr;  // read where it lies: no copy
    if (!database.view_person(id, &person).ok()) return false;
    record_person(t, id, *person);
  }
  return true;
}

void read_error(Context& ctx) {
  const std::string text = "Error reading from " + ctx.block.file_names[fn::kNameFile] + "...";
  error_tone(ctx);
  show_message(ctx, centred_column(text), text);
}

}  // namespace

void run_validation(Context& ctx, ScreenState& s, RunHistory& history) {
  db::Database database(ctx, db::LayerForm::kSecond);
  if (!database.open_name_file() || !database.open_address_file() || !database.open_misc_file())
    return;
  RunTables t;
  if (!choose_persons(ctx, database, &t)) return;
  const int count = database.person_count();
  const int to_check = persons_to_check(t);
  set_slot(ctx, slot::kText);
  ctx.console.screen().write_at(
      22, 5,
      "Processing " + db::free_number(to_check) + " of " + db::free_number(count) + " records");

  Switches sw;
  sw.beep = history.beep;
  ReportOutput out = open_error_report(ctx, s, &sw);
  if (!out.is_open()) return;
  s.right = RightPanel::kOptionsPanel;
  show_options_panel(ctx, s.p);
  ErrorReport report(ctx, out);
  report.heading(s.p, to_check, count);

  Counts counts;
  bool summary = true;
  if (needs_tables(s.p) && !build_tables(ctx, database, t, sw)) {
    summary = false;
  } else {
    show_status(ctx, 1, "Validating Data at " + clock_text(ctx));
    CheckSetting setting{database, s.p, t, ctx.host.now().year, date_code(ctx)};
    OptionCounts shown(ctx, out.to_screen());
    RunSink sink(ctx, report, sw, t, counts, shown);
    PersonChecks checks(setting, sink);
    for (int id = 1; id <= count; ++id) {
      const db::PersonRecord* read = nullptr;  // read where it lies: no copy
      if (!database.view_person(id, &read).ok()) {
        shown.draw();
        read_error(ctx);
        break;
      }
      if (sink.poll_keys() == KeyOutcome::kStop) break;
      if (sw.counter) RunSink::show_counter(ctx, id, counts.total);
      // A deleted person's vacant record (person_record.h) holds nothing to check.
      if (t.checked[size_t(id)] == 0 || read->is_vacant()) continue;
      if (!checks.run(id, *read)) break;
    }
    shown.draw();  // the final counts stay in view with the closing message
  }
  history.beep = sw.beep;
  history.checked = t.checked;
  history.persons_with_errors = counts.persons;
  if (summary && report.writing() && !report.write_abandoned()) {
    report.summary(counts);
    report.form_advance();
  }
  (void)out.close();
  if (!summary) return;
  const std::string text = "Found" + db::free_number(counts.total) + "errors for" +
                           db::free_number(counts.persons) + "records...";
  show_message(ctx, centred_column(text), text);
  for (int option = 1; option <= kOptionCount; ++option) show_option_count(ctx, option, -1);
}

void save_error_set(Context& ctx, const RunHistory& history) {
  if (history.persons_with_errors == 0) {
    constexpr std::string_view kNone = "No Error ID's to be written...";
    show_message(ctx, centred_column(kNone), kNone);
    return;
  }
  db::Database database(ctx, db::LayerForm::kSecond);
  if (!database.open_name_file()) return;
  const int count = database.person_count();
  IdTable set(size_t(count) + 1, 0);
  for (size_t id = 1; id < set.size() && id < history.checked.size(); ++id) {
    if (history.checked[id] == -1) set[id] = int16_t(id);
  }
  (void)save_selection_set(ctx, database.stamp(), count, set);
}

}  // namespace tav::tavcheck
