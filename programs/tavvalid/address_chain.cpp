// An address chain (address file) of a person, a marriage or an information record. A
// record with a wrong type byte stays on the chain with its type repaired; one that names
// another owner, or was met before, is cut off.
#include "programs/tavvalid/record_fields.h"
#include "programs/tavvalid/validation.h"

namespace tav::tavvalid {

void Validation::check_address_chain(int i, int r, int o, Link head) {
  int j = 0;
  int last = 0;
  int h = get_link(db_, head);
  auto cut = [&] {
    if (last != 0)
      db_.addr.set16(last, chain::kNext, 0);
    else
      cut_link(db_, head);
  };
  while (h != 0) {
    if (!in_addrs(h)) {
      report(Line() << "ID#" << i << "address record #" << j + 1 << "for RTYPE" << r << "RNO" << o
                    << " has invalid REC#=" << h << "; last address REC#=" << last);
      return cut();
    }
    ++j;
    auto lead = [&] {
      return Line() << "ID#" << i << "address record #" << j << "REC#" << h << "for RTYPE" << r
                    << "RNO" << o;
    };
    if (marks_.addr[h] != 0) {
      report(lead() << "previously referenced; PTRCK2=" << int(marks_.addr[h])
                    << "; last address REC#" << last);
      return cut();
    }
    RecordBuf b(db_.addr, h);
    b.unprint_type(prefix::kRTYPE, kAddressType);
    if (b.get8(prefix::kRTYPE) != kAddressType) {
      report(lead() << "has RECORD TYPE" << Ch{b.get8(prefix::kRTYPE)});
      b.set8(prefix::kRTYPE, kAddressType);
    }
    if (b.get16(prefix::kRNO) != h) {
      report(lead() << "has internal record #" << b.get16(prefix::kRNO));
      b.set16(prefix::kRNO, int16_t(h));
    }
    b.unprint_type(prefix::kSRTYPE, r);
    if (b.get8(prefix::kSRTYPE) != r) {
      report(lead() << "has SRTYPE=" << Ch{b.get8(prefix::kSRTYPE)});
      b.set8(prefix::kSRTYPE, uint8_t(r));
    }
    if (b.get16(prefix::kSRNO) != o) {
      report(lead() << "has SRNO=" << b.get16(prefix::kSRNO) << "; last address REC#" << last);
      return cut();
    }
    b.store();
    marks_.addr[h] = r == kPersonType ? kAddrOfPerson : kAddrOfOther;
    last = h;
    h = db_.addr.get16(h, chain::kNext);
    check_comment_chain(i, kAddressType, last, {FileId::kAddr, last, address::kComment});
  }
}

}  // namespace tav::tavvalid
