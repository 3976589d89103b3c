// Records that no chain reached: reported with their owner fields and, when there are any,
// put on the rebuilt free chain. Marriages reached from one partner's chain only are
// reported and left alone (a marriage with an unknown spouse is one).
#include "programs/tavvalid/record_fields.h"
#include "programs/tavvalid/validation.h"

namespace tav::tavvalid {

void Validation::find_unreferenced_addrs() {
  int n = 0;
  for (int r = 1; r <= db_.addrs(); ++r) {
    if (marks_.addr[r] != 0) continue;
    report(Line() << "ADDRESS File REC#" << r << "is unreferenced; SRTYPE=("
                  << int(db_.addr.get8(r, prefix::kSRTYPE))
                  << ") SRNO=" << db_.addr.get16(r, prefix::kSRNO));
    ++n;
  }
  if (n == 0) return;
  report(Line() << "ADDRESS File has" << n << "unreferenced records");
  rebuild_free_chain(FileId::kAddr, marks_.addr);
}

void Validation::find_unreferenced_miscs() {
  int n = 0;
  for (int r = 1; r <= db_.miscs(); ++r) {
    uint16_t mark = marks_.misc[r];
    if (mark / 256 == kMarriageType && (mark & 3) != 3) {
      report(Line() << "Spouse Record REC#" << r << "with Spouse #1 ID"
                    << db_.misc.get16(r, marriage::kSpouse1) << "and Spouse #2 ID"
                    << db_.misc.get16(r, marriage::kSpouse2) << "referenced only by spouse"
                    << int(mark & 3));
    } else if (mark == 0) {
      report(Line() << "MISC File REC#" << r << "is unreferenced; RTYPE=("
                    << int(db_.misc.get8(r, prefix::kRTYPE))
                    << ") RNO=" << db_.misc.get16(r, prefix::kRNO) << " SRTYPE=("
                    << int(db_.misc.get8(r, prefix::kSRTYPE))
                    << ") SRNO=" << db_.misc.get16(r, prefix::kSRNO));
      ++n;
    }
  }
  if (n == 0) return;
  report(Line() << "MISC File has" << n << "unreferenced records");
  rebuild_free_chain(FileId::kMisc, marks_.misc);
}

}  // namespace tav::tavvalid
