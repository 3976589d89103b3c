/*
 * Turns the references recorded for a report into a printed index of names. print_index opens the
 * name file, checks the reference file against it, asks for the name format, groups the references
 * by person and sorts the people, and only then opens the output, so an error or Escape up to that
 * point begins no report. Printing goes through one ReportOutput, whose line counter tells when a
 * heading is due and whose stopped state ends the loops. load_reference_info makes the same
 * reading without the messages of read_checked to fill the main screen's state.
 */
#include "programs/tav4prnt/index_print.h"

#include <string>
#include <vector>

#include "common/database/database.h"
#include "common/database/display.h"
#include "common/frame/attributes.h"
#include "common/frame/status_line.h"
#include "common/report/reference_file.h"
#include "common/report/report_output.h"
#include "programs/tav4prnt/index_lines.h"

namespace tav::tav4prnt {

namespace {

constexpr StatusText kPrinting{29, "Printing Report INDEX"};

// The reference file's contents, or nothing after the message that says why not.
std::optional<ReferenceContents> read_checked(Context& ctx, db::Database& db) {
  const std::string& name = ctx.block.file_names[fn::kReferenceFile];
  ReferenceContents contents;
  switch (read_reference_file(ctx.host, name, db.stamp(), db.person_count(), &contents)) {
    case ReferenceReading::kRead:
      break;
    case ReferenceReading::kMissing:
      error_tone(ctx);
      show_message(ctx, 23, "Unable to Open File " + name + "...");
      return std::nullopt;
    case ReferenceReading::kInvalid:
      show_message(ctx, 28, "Invalid REFERENCE File...");
      return std::nullopt;
    case ReferenceReading::kUnmatched:
      show_message(ctx, 22, "Unmatched NAME & REFERENCE Files...");
      return std::nullopt;
    case ReferenceReading::kDamaged:
      error_tone(ctx);
      show_message(ctx, 16, "REFERENCE File is damaged or was not finished...no INDEX");
      return std::nullopt;
  }
  if (contents.uses.empty()) {
    show_message(ctx, 24, "REFERENCE File holds no entries...");
    return std::nullopt;
  }
  return contents;
}

std::optional<int> ask_name_format(Context& ctx) {
  constexpr std::string_view kAsk =
      "NAME Format: 1) Last, First  2) LAST, First  3) First Last  4) First LAST";
  for (;;) {
    show_status(ctx, centred_column(kAsk), kAsk);
    const Key key = read_one_key(ctx);
    clear_status(ctx);
    if (key.is_char(keys::kEscape)) return std::nullopt;
    // The extended test keeps a special key whose code equals a digit from being taken as a
    // choice. The digit itself becomes the format number: '3' - '0' gives 3.
    if (!key.extended && key.code >= '1' && key.code <= '4') return key.code - '0';
    error_tone(ctx);
  }
}

std::string trimmed(std::string_view text) {
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  return std::string(text);
}

// Every person with a reference, in index order; nothing after a read error's message.
std::optional<std::vector<IndexPerson>> index_persons(
    Context& ctx, db::Database& db, const std::vector<std::vector<std::string>>& refs, int format) {
  std::vector<IndexPerson> persons;
  // The index into refs is the person ID, so the count starts at 1 and entry 0 is not looked at.
  // The ID stored with each person leads print_lines back to the same refs entry, so sorting the
  // people needs no matching change to refs.
  for (size_t id = 1; id < refs.size(); ++id) {
    if (refs[id].empty()) continue;
    db::PersonRecord person;
    // One unreadable person gives up the whole index, so no partial list is printed.
    if (!db.read_person(static_cast<int>(id), &person).ok()) {
      show_message(ctx, 25,
                   "Error reading from " +
                       std::string(db::trim_right(ctx.block.file_names[fn::kNameFile])) + "...");
      return std::nullopt;
    }
    persons.push_back(IndexPerson{std::string(person.SURNAME()), std::string(person.GIVEN()),
                                  trimmed(db::format_name(person, format, 0, false, 0)),
                                  static_cast<int>(id)});
  }
  sort_index(&persons);
  return persons;
}

// The heading that starts every page: the title with the date, what the references mean,
// the column titles and a blank line.
void page_heading(ReportOutput& out) {
  out.put_text(1, 40, "INDEX of Printed Report");
  out.put_text(kRefColumn, 14, "Date Prepared:");
  out.put_text(kRefColumn + 15, db::kDateWidth, out.report_date());
  out.emit_line();
  // An emitted line can end the report, so the state is tested before the next one is filled. The
  // last emit_line has nothing put before it and gives the blank line; its result is left to the
  // caller.
  if (out.stopped()) return;
  out.put_text(1, 70, "References: page-line, or #ID for the family group of person ID");
  out.emit_line();
  if (out.stopped()) return;
  out.put_text(1, 4, "Name");
  out.put_text(kIdColumn + 3, 2, "ID");
  out.put_text(kRefColumn, 10, "References");
  out.emit_line();
  if (out.stopped()) return;
  out.emit_line();
}

void print_lines(ReportOutput& out, const std::vector<IndexPerson>& persons,
                 const std::vector<std::vector<std::string>>& refs) {
  // Report columns that reach the paper or the screen.
  const int width = out.output_width() + out.job().offset - out.column_offset();
  for (const IndexPerson& person : persons) {
    for (const std::string& line :
         entry_lines(person, refs[static_cast<size_t>(person.id)], width)) {
      // The test sits inside the loop over one person's lines, so an entry that runs over a page
      // end continues under a fresh heading. The heading can stop the output too, hence the check
      // before the entry line is put.
      if (out.line_counter() == 0) page_heading(out);
      if (out.stopped()) return;
      out.put_text(1, static_cast<int>(line.size()), line);
      out.emit_line();
      if (out.stopped()) return;
    }
  }
}

}  // namespace

void load_reference_info(Context& ctx, ScreenState* s) {
  // Reset first, because each early return below must leave the blank state that
  // show_reference_info takes to mean no usable file.
  s->created.clear();
  s->entries = 0;
  s->last_page = 0;
  if (!ctx.host.exists(ctx.block.file_names[fn::kNameFile])) return;
  db::Database db(ctx, db::LayerForm::kSecond);
  if (!db.open_name_file()) return;
  ReferenceContents contents;
  if (read_reference_file(ctx.host, ctx.block.file_names[fn::kReferenceFile], db.stamp(),
                          db.person_count(), &contents) != ReferenceReading::kRead)
    return;
  s->created = db::format_date(contents.year, contents.mmdd);
  s->entries = static_cast<int>(contents.uses.size());
  s->last_page = contents.last_page;
}

void print_index(Context& ctx, const ScreenState& state) {
  db::Database db(ctx, db::LayerForm::kSecond);
  if (!db.open_name_file()) return;
  const std::optional<ReferenceContents> contents = read_checked(ctx, db);
  if (!contents) return;
  const std::optional<int> format = ask_name_format(ctx);
  if (!format) return;
  const auto refs = references_by_person(*contents, db.person_count());
  const auto persons = index_persons(ctx, db, refs, *format);
  if (!persons) return;

  ReportJob job;
  job.margin = state.printer.margin;
  job.offset = state.printer.offset;
  job.page_numbers = true;
  job.status = kPrinting;
  job.resume = kPrinting;
  ReportOutput out = open_report_output(ctx, job);
  if (!out.is_open()) return;
  if (out.to_screen()) out.clear_screen();
  out.show_status();
  print_lines(out, *persons, refs);
  // Reached also when print_lines returned early after a stop, so the page is ended and the output
  // closed on that path as well.
  out.end_page();
  // The file is complete on disk before the prompt waits for its key.
  if (out.flush()) show_message(ctx, 32, "End of Report...");
  (void)out.close();
}

}  // namespace tav::tav4prnt
