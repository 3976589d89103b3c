// The five information chains of a person (types 7 to 11, heads INFO7 ... INFO11), each
// record with its own comment and address chains.
#include "programs/tavvalid/record_fields.h"
#include "programs/tavvalid/validation.h"

namespace tav::tavvalid {

// The five chains are independent: a cut leaves the inner loop only, and the walk goes on with the
// next type.
void Validation::check_info_chains(int i) {
  for (int t = 7; t <= 11; ++t) {
    int n = 0;
    int last = 0;
    int c = db_.name.get16(i, person::info_head(t));
    // Clears the link that led to c: the next field of the last accepted record, or the person's
    // own head field when none was accepted yet.
    auto cut = [&] {
      if (last != 0)
        db_.misc.set16(last, chain::kNext, 0);
      else
        db_.name.set16(i, person::info_head(t), 0);
    };
    while (c != 0) {
      if (!in_miscs(c)) {
        report(Line() << "ID#" << i << "MISC record TYPE" << t << "#" << n
                      << " has invalid REC#=" << c << "; last REC#" << last);
        cut();
        break;
      }
      ++n;
      auto lead = [&] {
        return Line() << "ID#" << i << "MISC record TYPE" << t << "#" << n << "REC#" << c;
      };
      // marks_.misc is shared with the comment and marriage checks, so this finds a record claimed
      // by any of them, as well as a loop in this chain.
      if (marks_.misc[c] != 0) {
        report(lead() << "was previously referenced; PTRCK3=" << int(marks_.misc[c])
                      << "; last REC#" << last);
        cut();
        break;
      }
      RecordBuf b(db_.misc, c);
      b.unprint_type(prefix::kRTYPE, t);
      // A type 8 record on the type 7 chain is cut off, not retyped.
      if (b.get8(prefix::kRTYPE) != t) {
        report(lead() << "has RECORD TYPE" << Ch{b.get8(prefix::kRTYPE)} << "; last REC#" << last);
        cut();
        break;
      }
      if (b.get16(prefix::kRNO) != c) {
        report(lead() << "has internal record #" << b.get16(prefix::kRNO) << "; last REC#" << last);
        b.set16(prefix::kRNO, int16_t(c));
      }
      b.unprint_type(prefix::kSRTYPE, kPersonType);
      if (b.get8(prefix::kSRTYPE) != kPersonType) {
        report(lead() << "has SRTYPE=" << Ch{b.get8(prefix::kSRTYPE)});
        b.set8(prefix::kSRTYPE, kPersonType);
      }
      if (b.get16(prefix::kSRNO) != i) {
        report(lead() << "has SRNO=" << b.get16(prefix::kSRNO) << "; last REC#" << last);
        cut();
        break;
      }
      b.store();
      // Marked before its own chains are walked, so a comment link that leads back to this record
      // is found as already referenced.
      marks_.misc[c] = info_mark(t);
      last = c;
      c = db_.misc.get16(c, chain::kNext);
      // Run after b.store(), since a cut at the head of either chain clears a link field inside
      // this very record. c has already moved on, so the owner is passed as `last`.
      check_comment_chain(i, t, last, {FileId::kMisc, last, info::kComment});
      check_address_chain(i, t, last, {FileId::kMisc, last, info::kAddr});
    }
  }
}

}  // namespace tav::tavvalid
