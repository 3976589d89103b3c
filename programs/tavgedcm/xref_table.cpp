#include "programs/tavgedcm/xref_table.h"

namespace tav::tavgedcm {

namespace {
constexpr int kHighestSpelled = 32767;
// The largest maximum the import's prompts take (five digits): a person or family key numbered
// after that many others is never read, so it is not kept (a file of a million persons would
// keep a million keys).
constexpr size_t kMostOthers = 99999;
}  // namespace

int spelled_number(std::string_view key) {
  const char* p = key.data();
  const char* const e = p + key.size();
  if (p < e && (*p < '0' || *p > '9')) ++p;
  if (p == e) return 0;
  long value = 0;
  // Up to nine digits cannot overflow: the value is checked once after them.
  if (e - p <= 9) {
    for (; p < e; ++p) {
      const unsigned digit = static_cast<unsigned char>(*p) - unsigned{'0'};
      if (digit > 9) return 0;
      value = value * 10 + digit;
    }
    return value > kHighestSpelled ? 0 : static_cast<int>(value);
  }
  for (; p < e; ++p) {
    if (*p < '0' || *p > '9') return 0;
    value = value * 10 + (*p - '0');
    if (value > kHighestSpelled) return 0;
  }
  return static_cast<int>(value);
}

// A key takes the number it spells when no key before it took that number.
void XrefTable::define(XrefKind kind, std::string_view key) {
  Space& s = space(kind);
  if (s.owner.empty()) s.owner.assign(kHighestSpelled + 1, Space::Owner{});
  const int n = spelled_number(key);
  if (n > 0 && !s.owner[n].taken) {
    s.owner[n] = Space::Owner{true, key[0], static_cast<uint32_t>(key.size())};
    return;
  }
  if (owns_spelled(s, n, key)) return;  // a repeat
  if (kind != XrefKind::kNote && s.others.size() >= kMostOthers) return;
  if (s.others.emplace(std::string(key), 0).second) s.later.emplace_back(key);
}

bool XrefTable::owns_spelled(const Space& s, int n, std::string_view key) {
  if (n <= 0 || n >= static_cast<int>(s.owner.size())) return false;
  const Space::Owner& o = s.owner[n];
  return o.taken && o.size == key.size() && o.first == key[0];
}

void XrefTable::assign_numbers() {
  for (Space& s : spaces_) {
    s.highest = 0;
    for (int n = static_cast<int>(s.owner.size()) - 1; n > 0 && s.highest == 0; --n) {
      if (s.owner[n].taken) s.highest = n;
    }
    for (const std::string& key : s.later) s.others[key] = ++s.highest;
  }
}

int XrefTable::number(XrefKind kind, std::string_view key) const {
  const Space& s = space(kind);
  if (const int n = spelled_number(key); owns_spelled(s, n, key)) return n;
  return other_number(s, key);
}

// (Out of line: the usual key, found above, then needs no string of its own.)
int XrefTable::other_number(const Space& s, std::string_view key) {
  const auto it = s.others.find(std::string(key));
  return it == s.others.end() ? 0 : it->second;
}

}  // namespace tav::tavgedcm
