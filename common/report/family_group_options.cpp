#include "common/report/family_group_options.h"

#include <cctype>
#include <string_view>

#include "common/platform/concat.h"
#include "common/report/line_image.h"

namespace tav {

namespace {

constexpr size_t kFlags = 0, kCounts = 10, kReport = 30, kFirstPage = 38, kMargin = 40;
constexpr size_t kLength = 41;

int digits_of(std::string_view text) {
  size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  int n = 0;
  for (; i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])); ++i)
    n = n * 10 + (text[i] - '0');
  return n;
}

}  // namespace

GroupOptions GroupOptions::from(const std::string& entry) {
  std::string e = entry;
  if (e.size() < kLength) e.resize(kLength, '\0');
  GroupOptions o;
  for (size_t i = 0; i < 10; ++i) {
    o.include[i] = e[kFlags + i] == '\0' ? 'N' : e[kFlags + i];
    std::string c = e.substr(kCounts + 2 * i, 2);
    for (char& ch : c)
      if (ch == '\0') ch = ' ';
    o.count[i] = c;
  }
  o.report = e.substr(kReport, 8);
  for (char& ch : o.report)
    if (ch == '\0') ch = ' ';
  o.first_page = static_cast<int16_t>(static_cast<uint8_t>(e[kFirstPage]) |
                                      (static_cast<uint8_t>(e[kFirstPage + 1]) << 8));
  o.margin = static_cast<uint8_t>(e[kMargin]);
  return o;
}

void GroupOptions::store(std::string* entry) const {
  if (entry->size() < kLength) entry->resize(kLength, '\0');
  for (size_t i = 0; i < 10; ++i) {
    (*entry)[kFlags + i] = include[i];
    entry->replace(kCounts + 2 * i, 2, (count[i] + "  ").substr(0, 2));
  }
  entry->replace(kReport, 8, (report + "        ").substr(0, 8));
  (*entry)[kFirstPage] = static_cast<char>(first_page & 0xFF);
  (*entry)[kFirstPage + 1] = static_cast<char>((first_page >> 8) & 0xFF);
  (*entry)[kMargin] = static_cast<char>(margin & 0xFF);
}

int GroupOptions::count_number(int item) const {
  // A view, not a copy: reports ask this for every section of every subject.
  const std::string_view c = count[static_cast<size_t>(item - 1)];
  return digits_of(count_plus(item) ? c.substr(1) : c);
}

bool GroupOptions::count_plus(int item) const {
  return !count[static_cast<size_t>(item - 1)].empty() &&
         count[static_cast<size_t>(item - 1)][0] == '+';
}

int GroupOptions::blank_entries(int item, int real) const {
  const int n = count_number(item);
  if (count_plus(item)) return n;
  return n > real ? n - real : 0;
}

char normalize_include(int item, char typed) {
  const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(typed)));
  if (c == 'Y') return 'Y';
  if (c == 'A' && item == kItemComments) return 'A';
  return 'N';
}

std::string normalize_count(const std::string& typed) {
  const std::string two = (typed + "  ").substr(0, 2);
  if (two[0] == '+')
    return concat("+",
                  std::string(1, std::isdigit(static_cast<unsigned char>(two[1])) ? two[1] : '0'));
  return right_aligned(digits_of(two), 2);
}

}  // namespace tav
