// The command-line form of the date calculator, for scripts:
//   dayspanr 1850-02-03 1872-06-12   prints  8165 days (22 years, 4 months, 9 days)
//   dayspanr 1850-02-03 +8165        prints  1872-06-12   (or -N days back)
// Anything it cannot read gives one line on the error stream and the exit status 2.
#pragma once

#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tav::dayspanr {

inline constexpr int kExitBadInput = 2;

// "+8165" or "-12" as a number of days; nothing for anything else.
std::optional<long> parse_day_count(std::string_view text);

int run_command_line(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace tav::dayspanr
