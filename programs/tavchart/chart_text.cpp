/*
 * Turns numbers and dates into the short fixed-width texts of the charts and the map. The
 * functions keep no state and work from their arguments; chart_number() builds on generation_of(),
 * and chart_lines() takes its symbols from the context's printer setup when the output is not the
 * screen.
 */
#include "programs/tavchart/chart_text.h"

#include "common/database/display.h"

namespace tav::tavchart {

int generation_of(Lineage n) {
  int g = 0;
  while (n > 1) {
    n >>= 1;
    ++g;
  }
  return g;
}

ChartDate chart_date(int year, int mmdd) {
  ChartDate d{std::string(11, ' '), 0};
  if (year == 0 && mmdd == 0) return d;
  d.used = 4;
  // A year outside 1 to 9998 leaves its four places blank, yet they still count in `used`.
  if (year >= 1 && year <= 9998) {
    std::string y = std::to_string(year);
    d.text.replace(11 - y.size(), y.size(), y);
  }
  const int month = mmdd / 100;
  const int day = mmdd % 100;
  if (mmdd != 0 && month >= 0 && month <= 12) {
    d.text.replace(3, 3, db::month_name(month));
    d.used = 8;
  }
  if (mmdd > 0 && day != 0) {
    std::string t = std::to_string(day);
    if (t.size() <= 2) d.text.replace(2 - t.size(), t.size(), t);
    d.used = 11;
  }
  return d;
}

std::string chart_age(const db::PersonRecord& p) {
  if (p.BYEAR() <= 0 || p.DYEAR() <= 0 || p.DYEAR() >= 9999) return {};
  int age = p.DYEAR() - p.BYEAR();
  // Born in 1850 on 615 and died in 1900 on 310 gives 49, as the last birthday had not been
  // reached.
  if (p.DMMDD() < p.BMMDD()) --age;
  std::string t = std::to_string(age);
  if (t.size() > 3) t = t.substr(t.size() - 3);
  t.insert(0, 3 - t.size(), ' ');
  t += (p.BMMDD() > 0 && p.DMMDD() > 0) ? ' ' : '?';
  return t;
}

std::string digits(Lineage n) {
  return std::to_string(n);
}

std::string chart_number(Lineage n) {
  const int g = generation_of(n);
  // For n = 37, g is 5 and G is 4; the root is 37 >> 1 = 18, and 18 - 16 + 1 = 3 gives "4-3".
  const int G = g - g % 4;
  // The root of n's chart is n cut back to generation G.
  const Lineage root = n >> (g - G);
  return std::to_string(G) + "-" + digits(root - (Lineage{1} << G) + 1);
}

ChartLines chart_lines(const Context& ctx, bool screen) {
  if (screen) return {'\xC4', '\xB4', '\xB3', '\xDA', '\xC0', '\xC5'};
  std::string s = ctx.block.printer_setup[5];
  const std::string fallback = "-+!+++";
  // A setup string of two characters keeps them and takes "!+++" from the built-in set.
  if (s.size() < 6) s += fallback.substr(s.size());
  return {s[0], s[1], s[2], s[3], s[4], s[5]};
}

}  // namespace tav::tavchart
