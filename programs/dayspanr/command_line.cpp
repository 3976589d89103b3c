/*
 * Answers one calculation from two arguments: the result goes to `out` with status 0, a refusal to
 * `err` with kExitBadInput. The first argument must be a date, and a sign at the start of the
 * second decides between moving that date and measuring the span to another. parse_day_count also
 * serves the calculator screen, so a change to it affects both forms.
 */
#include "programs/dayspanr/command_line.h"

#include <ostream>

#include "programs/dayspanr/calendar.h"

namespace tav::dayspanr {

namespace {

constexpr std::string_view kUsage =
    "usage: dayspanr DATE DATE | dayspanr DATE +DAYS | dayspanr DATE -DAYS";

int refuse(std::ostream& err, const std::string& message) {
  err << "dayspanr: " << message << '\n';
  return kExitBadInput;
}

std::string not_a_date(std::string_view text) {
  return "not a date of the years 1 to 9999: " + std::string(text);
}

}  // namespace

std::optional<long> parse_day_count(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  // The sign is required and needs something after it, so 12 and a lone + are refused.
  if (text.size() < 2 || (text[0] != '+' && text[0] != '-')) return std::nullopt;
  const bool back = text[0] == '-';
  text.remove_prefix(1);
  if (text.size() > 9) return std::nullopt;  // more days than the calendar holds
  // At most nine digits arrive here, and 999999999 fits a long of 32 bits, so the sum cannot
  // overflow.
  long n = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    n = n * 10 + (c - '0');
  }
  return back ? -n : n;
}

int run_command_line(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  if (args.size() != 2) {
    err << kUsage << '\n';
    return kExitBadInput;
  }
  const auto from = parse_date(args[0]);
  if (!from) return refuse(err, not_a_date(args[0]));
  if (!args[1].empty() && (args[1][0] == '+' || args[1][0] == '-')) {
    const std::optional<long> days = parse_day_count(args[1]);
    if (!days) return refuse(err, "not a number of days: " + args[1]);
    const auto to = add_days(*from, *days);
    if (!to) return refuse(err, "the result falls outside the years 1 to 9999");
    out << iso_text(*to) << '\n';
    return 0;
  }
  const auto to = parse_date(args[1]);
  if (!to) return refuse(err, not_a_date(args[1]));
  out << span_text(span_between(*from, *to)) << '\n';
  return 0;
}

}  // namespace tav::dayspanr
