// After every child chain was walked: a person with a parent link whose chain never reached
// it loses that parent link.
#include "programs/tavvalid/record_fields.h"
#include "programs/tavvalid/validation.h"

namespace tav::tavvalid {

void Validation::check_sibling_chains() {
  for (int id = 1; id <= db_.persons(); ++id) {
    uint16_t mark = marks_.person[id];
    if (mark == 0) continue;
    int a = mark & 3;
    int b = mark / 4;
    if (a == 1) {
      report(Line() << "ID#" << id << "has FID" << db_.name.get16(id, person::kFID)
                    << "but is not on father's child chain");
      db_.name.set16(id, person::kFID, 0);
      db_.name.set16(id, person::kFSIB, 0);
    }
    if (b == 1) {
      report(Line() << "ID#" << id << "has MID" << db_.name.get16(id, person::kMID)
                    << "but is not on mother's child chain");
      db_.name.set16(id, person::kMID, 0);
      db_.name.set16(id, person::kMSIB, 0);
    }
  }
}

}  // namespace tav::tavvalid
