#include "common/report/family_group_residences.h"

#include <algorithm>

#include "common/database/chains.h"
#include "common/database/display.h"

namespace tav {

namespace {

std::string last_four(int n) {
  std::string s = db::free_number(n);
  s.pop_back();  // the trailing blank
  if (s.size() > 4) s = s.substr(s.size() - 4);
  return std::string(4 - s.size(), ' ') + s;
}

}  // namespace

std::string residence_key(int year, int mmdd) {
  return last_four(year) + last_four(mmdd);
}

std::vector<int> residence_heads(db::Database& db, int id, const db::PersonRecord& rec) {
  std::vector<int> heads = {rec.ADDRREC()};
  if (rec.MREC() == 0) return heads;
  db::MarriageWalk walk(db, id, rec.MREC());
  db::MarriageRecord m;
  while (walk.next(&m)) heads.push_back(m.first_address());
  return heads;
}

std::vector<Residence> collect_residences(db::Database& db, const std::vector<int>& heads) {
  std::vector<int> list;
  for (int h : heads) {
    if (h != 0 && static_cast<int>(list.size()) < kMaxResidences) list.push_back(h);
  }
  std::vector<Residence> out;
  for (size_t i = 0; i < list.size(); ++i) {
    Residence r;
    r.rec = list[i];
    if (!db.read_address(r.rec, &r.address).ok()) continue;
    const int next = r.address.next();
    // A record already listed (a chain that loops or joins another) ends the chain.
    const bool listed = std::find(list.begin(), list.end(), next) != list.end();
    if (next != 0 && !listed && static_cast<int>(list.size()) < kMaxResidences)
      list.push_back(next);
    r.key = residence_key(r.address.from_year(), r.address.from_mmdd());
    r.comment = r.address.first_comment();
    out.push_back(std::move(r));
  }
  std::stable_sort(out.begin(), out.end(),
                   [](const Residence& a, const Residence& b) { return a.key < b.key; });
  return out;
}

}  // namespace tav
