#include "programs/tavgedcm/xref_table.h"

namespace tav::tavgedcm {

namespace {
constexpr int kHighestSpelled = 32767;
}

int spelled_number(std::string_view key) {
  size_t i = 0;
  if (!key.empty() && (key[0] < '0' || key[0] > '9')) i = 1;
  if (i >= key.size()) return 0;
  long value = 0;
  for (; i < key.size(); ++i) {
    if (key[i] < '0' || key[i] > '9') return 0;
    value = value * 10 + (key[i] - '0');
    if (value > kHighestSpelled) return 0;
  }
  return static_cast<int>(value);
}

void XrefTable::define(XrefKind kind, std::string_view key) {
  Space& s = space(kind);
  const std::string k(key);
  if (s.numbers.emplace(k, 0).second) s.order.push_back(k);
}

void XrefTable::assign_numbers() {
  for (Space& s : spaces_) {
    std::vector<const std::string*> rest;
    s.highest = 0;
    s.owner.assign(kHighestSpelled + 1, -1);
    for (size_t k = 0; k < s.order.size(); ++k) {
      const std::string& key = s.order[k];
      const int n = spelled_number(key);
      if (n > 0 && s.owner[n] < 0) {
        s.owner[n] = static_cast<int>(k);
        s.numbers[key] = n;
        if (n > s.highest) s.highest = n;
      } else {
        rest.push_back(&key);
      }
    }
    for (const std::string* key : rest) s.numbers[*key] = ++s.highest;
  }
}

int XrefTable::number(XrefKind kind, std::string_view key) const {
  const Space& s = space(kind);
  const int n = spelled_number(key);
  if (n > 0 && n < static_cast<int>(s.owner.size()) && s.owner[n] >= 0 &&
      s.order[s.owner[n]] == key) {
    return n;
  }
  const auto it = s.numbers.find(std::string(key));
  return it == s.numbers.end() ? 0 : it->second;
}

}  // namespace tav::tavgedcm
