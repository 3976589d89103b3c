// The residences of a family group report, shared by both family group programs: the
// subject's own address chain and the first address chain of each marriage, at most 30
// addresses, in ascending order of their "from" date. Equal dates keep collection order.
#pragma once

#include <string>
#include <vector>

#include "common/database/database.h"

namespace tav {

inline constexpr int kMaxResidences = 30;

struct Residence {
  int rec = 0;      // REC# in the address file
  std::string key;  // 8 characters: "from" year and month/day, right-aligned in 4 each
  int comment = 0;  // the address's comment chain
  db::AddressRecord address;
};

// The 8-character sort key of a "from" date: the last four characters of each signed number,
// right-aligned ("1850 312", "   0   0").
std::string residence_key(int year, int mmdd);

// The residence chain heads of person `id`: the ADDRREC of `rec`, then the first address of
// each marriage in marriage order, whatever the report prints of the marriages themselves.
std::vector<int> residence_heads(db::Database& db, int id, const db::PersonRecord& rec);

// Collects from the chain heads in `heads` (the subject's ADDRREC first, then each marriage's
// first address; zeros are passed over): each address read appends its next one while fewer
// than 30 are listed. Unreadable records, and a record met again, end their chain. Sorted
// by key, stable.
std::vector<Residence> collect_residences(db::Database& db, const std::vector<int>& heads);

}  // namespace tav
