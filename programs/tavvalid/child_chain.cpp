// The child chain of a person: from FCH through FSIB (children whose FID is the person) or
// MSIB (children whose MID is the person). A child reached twice, on this chain or after an
// earlier father's chain collected it, ends the chain; the link that led to it is cut.
#include "programs/tavvalid/record_fields.h"
#include "programs/tavvalid/validation.h"

namespace tav::tavvalid {

void Validation::check_child_chain(int i) {
  int k = 0;
  int previous = 0;
  int via = person::kFCH;  // the field of `previous` (or of person i) that led to c
  int c = db_.name.get16(i, person::kFCH);
  auto cut = [&] { db_.name.set16(previous == 0 ? i : previous, via, 0); };
  while (c != 0) {
    if (!in_persons(c)) {
      report(Line() << "ID#" << i << "child #" << k << "with ID=" << previous
                    << ", has invalid sibling pointer");
      return cut();
    }
    ++k;
    marks_.child_walk[c] = i;
    int fid = db_.name.get16(c, person::kFID);
    int mid = db_.name.get16(c, person::kMID);
    uint16_t bit;
    if (fid == i) {
      bit = kOnFatherChain;
      via = person::kFSIB;
    } else if (mid == i) {
      bit = kOnMotherChain;
      via = person::kMSIB;
    } else {
      report(Line() << "ID#" << i << "child #" << k << "with ID=" << c << "has MID=" << mid
                    << "and FID=" << fid << "; previous child ID=" << previous);
      return cut();
    }
    marks_.person[c] |= bit;
    previous = c;
    c = db_.name.get16(c, via);
    if (c > 0 && c <= db_.persons() &&
        ((marks_.person[c] & bit) != 0 || marks_.child_walk[c] == i)) {
      report(Line() << "ID#" << i << "child #" << k << "with ID=" << previous
                    << "has circular sibling pointer");
      return cut();
    }
  }
}

}  // namespace tav::tavvalid
