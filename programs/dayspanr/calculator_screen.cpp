/*
 * Draws the calculator's form and loops over editing, calculating and showing until the user
 * leaves. The text in the screen fields is the only input: calculate reads it back from the screen
 * on F1, parses it with the calendar and command-line functions, and returns ready texts in a
 * Results. A string left empty there means that the fields did not allow that answer. Problems
 * travel beside the results in one message string, so the answers that could be worked out appear
 * together with the first complaint.
 */
#include "programs/dayspanr/calculator_screen.h"

#include <optional>
#include <string>

#include "common/frame/attributes.h"
#include "common/frame/field_editor.h"
#include "common/frame/frame_box.h"
#include "common/frame/layout.h"
#include "common/frame/status_line.h"
#include "programs/dayspanr/calendar.h"
#include "programs/dayspanr/command_line.h"

namespace tav::dayspanr {

namespace {

constexpr int kFieldColumn = 33;
constexpr int kFirstRow = 8;
constexpr int kSecondRow = 9;
constexpr int kDaysRow = 10;
// calculate reads back exactly this many columns, so the two widths must agree with the blank
// texts of the FIRST, SECOND and DAYS items below.
constexpr int kDateWidth = 17;
constexpr int kDaysWidth = 10;
constexpr int kResultRow = 12;  // first of the five result lines
// Columns 33 to 78 inclusive, which makes 78 - 33 + 1 = 46.
constexpr int kResultWidth = 78 - kFieldColumn + 1;
constexpr int kStatusColumn = 5;

constexpr LayoutItem kScreen[] = {
    {.slot = 6, .row = 3, .column = 0, .text = "* * *  DAYSPANR  Date Calculator  * * *"},
    {.slot = 1, .row = 4, .column = 0, .text = "Proleptic Gregorian calendar, years 1 to 9999"},
    {.slot = 1,
     .row = 6,
     .column = 5,
     .text = "Dates as 1850-02-03, 3 Feb 1850, 02-03-1850, 03.02.1850 or 1850.02.03"},
    {.slot = 1, .row = kFirstRow, .column = 5, .text = "First date (or birth date):"},
    {.slot = 7,
     .row = kFirstRow,
     .column = kFieldColumn,
     .name = "FIRST",
     .text = "                 "},
    {.slot = 1, .row = kSecondRow, .column = 5, .text = "Second date:"},
    {.slot = 7,
     .row = kSecondRow,
     .column = kFieldColumn,
     .name = "SECOND",
     .text = "                 "},
    {.slot = 1, .row = kDaysRow, .column = 5, .text = "Days to add (+ or -):"},
    {.slot = 9, .row = kDaysRow, .column = kFieldColumn, .name = "DAYS", .text = "          "},
    {.slot = 1, .row = kResultRow, .column = 5, .text = "First date:"},
    {.slot = 1, .row = kResultRow + 1, .column = 5, .text = "Second date:"},
    {.slot = 1, .row = kResultRow + 2, .column = 5, .text = "Span:"},
    {.slot = 1, .row = kResultRow + 3, .column = 5, .text = "Age at the second date:"},
    {.slot = 1, .row = kResultRow + 4, .column = 5, .text = "First date + days:"},
    {.slot = 6, .row = 19, .column = 8, .text = "PRESS Function Key for desired option"},
    {.slot = 1, .row = 20, .column = 11, .text = "F1  CALCULATE"},
    {.slot = 1, .row = 21, .column = 11, .text = "F9  RETURN (or Escape)"},
};

constexpr std::string_view kHint = "Enter the dates, then press F1";
constexpr std::string_view kNotADate = "Not a date of the years 1 to 9999: ";
constexpr std::string_view kNotDays = "Days to add must be a number with + or -: ";
constexpr std::string_view kOutOfRange = "The date moved by the days falls outside 1 to 9999";

struct Results {
  std::string first, second, span, age, moved;
};

// The order of `lines` must follow the labels of kScreen from kResultRow down. All five rows are
// written, empty strings included, because the previous F1 may have shown an answer that no longer
// holds.
void show_results(Context& ctx, const Results& r) {
  const std::string* lines[] = {&r.first, &r.second, &r.span, &r.age, &r.moved};
  for (int i = 0; i < 5; ++i)
    set_field(ctx, kResultRow + i, kFieldColumn, kResultWidth, slot::kData, *lines[i]);
}

// Blanks inside the text stay, since a date such as 3 Feb 1850 needs them.
std::string trimmed(std::string text) {
  while (!text.empty() && text.back() == ' ') text.pop_back();
  while (!text.empty() && text.front() == ' ') text.erase(0, 1);
  return text;
}

// A field's date: nothing when blank; *bad set with the message when it is no date.
std::optional<std::chrono::year_month_day> field_date(Context& ctx, int row, std::string* bad) {
  const std::string text = trimmed(read_field(ctx, row, kFieldColumn, kDateWidth));
  if (text.empty()) return std::nullopt;
  auto date = parse_date(text);
  // An earlier problem is kept: with both dates unreadable, the message names the first.
  if (!date && bad->empty()) *bad = std::string(kNotADate) + text;
  return date;
}

// Reads the fields and works out what they allow; the first problem goes to *bad.
Results calculate(Context& ctx, std::string* bad) {
  Results r;
  const auto first = field_date(ctx, kFirstRow, bad);
  const auto second = field_date(ctx, kSecondRow, bad);
  const std::string days_text = trimmed(read_field(ctx, kDaysRow, kFieldColumn, kDaysWidth));
  if (first) r.first = long_text(*first);
  if (second) r.second = long_text(*second);
  if (first && second) {
    const Span span = span_between(*first, *second);
    r.span = span_text(span);
    // The parts of a negative span are those of the reversed dates and would read as a plausible
    // age, so a sentence takes their place.
    r.age = span.days < 0 ? "(the second date is before the first)" : parts_text(span);
  }
  if (days_text.empty()) return r;
  const std::optional<long> days = parse_day_count(days_text);
  // The number is checked even without a first date to move, but then it produces no result.
  if (!days) {
    if (bad->empty()) *bad = std::string(kNotDays) + days_text;
  } else if (first) {
    const auto moved = add_days(*first, *days);
    if (moved) {
      r.moved = iso_text(*moved) + "  " + long_text(*moved);
    } else if (bad->empty()) {
      *bad = kOutOfRange;
    }
  }
  return r;
}

}  // namespace

void run_calculator(Context& ctx) {
  draw_frame(ctx, 1, 1);
  clear_frame_interior(ctx, 1, 1);
  draw_layout(ctx, kScreen);
  show_status(ctx, kStatusColumn, kHint);
  const EditArea area = named_items_area(kScreen);
  int row = kFirstRow;
  for (;;) {
    const Key key = edit_fields(ctx, area, row, kFieldColumn);
    // Editing resumes in the row the cursor was left in, after a calculation as well as after a
    // refused key.
    row = ctx.console.screen().cursor_row();
    if (key.is_char(keys::kEscape) || key.function_number() == 9) return;
    if (key.function_number() != 1) {
      error_tone(ctx);
      continue;
    }
    std::string bad;
    show_results(ctx, calculate(ctx, &bad));
    // Without a problem the hint is written again, to replace a message from an earlier F1.
    if (bad.empty()) {
      show_status(ctx, kStatusColumn, kHint);
    } else {
      error_tone(ctx);
      show_status(ctx, kStatusColumn, bad);
    }
  }
}

}  // namespace tav::dayspanr
