// A comment chain (miscellaneous file) of a person, an address, a marriage or an
// information record: forward links, backward pointers, and the record count that the
// chain's first record carries.
#include "programs/tavvalid/record_fields.h"
#include "programs/tavvalid/validation.h"

namespace tav::tavvalid {

namespace {
// Tells later passes and the "previously referenced" report what kind of owner claimed the record.
uint16_t comment_mark(int r) {
  return r == kPersonType ? kCommentOfPerson : r == kAddressType ? kCommentOfAddr : kCommentOfOther;
}
}  // namespace

// Walks the chain from `head` and repairs or cuts as it goes. `r` and `o` are the owner's type and
// record number, which each record must name; `i` is the person being checked and serves the
// reports only.
void Validation::check_comment_chain(int i, int r, int o, Link head) {
  int j = 0;
  // The last accepted record, 0 before the first. It is both the place to cut and the value the
  // next backward pointer must have.
  int last = 0;
  int valid = 0;
  int first = 0;
  int first_count = 0;
  int h = get_link(db_, head);
  bool cut_at_head = false;
  auto cut = [&] {
    if (last != 0) {
      db_.misc.set16(last, chain::kNext, 0);
    } else {
      cut_link(db_, head);
      cut_at_head = true;
    }
  };
  while (h != 0) {
    // Must come first, since h indexes the marks and the records below.
    if (!in_miscs(h)) {
      report(Line() << "ID#" << i << "comment record #" << j << "for RTYPE" << r << "RNO" << o
                    << " has invalid REC#=" << h);
      cut();
      break;
    }
    ++j;
    if (j == 1) {
      first = h;
      first_count = db_.misc.get16(h, comment::kCount);
    }
    auto lead = [&] {
      return Line() << "ID#" << i << "comment record #" << j << "REC#" << h << "for RTYPE" << r
                    << "RNO" << o;
    };
    // Catches loops as well as sharing: records accepted earlier in this walk are already marked.
    if (marks_.misc[h] != 0) {
      report(lead() << "previously referenced; PTRCK3=" << int(marks_.misc[h])
                    << "; last comment REC#" << last);
      cut();
      break;
    }
    RecordBuf b(db_.misc, h);
    b.unprint_type(prefix::kRTYPE, kCommentType);
    if (b.get8(prefix::kRTYPE) != kCommentType) {
      report(lead() << "has RECORD TYPE" << Ch{b.get8(prefix::kRTYPE)} << "; last comment REC#"
                    << last);
      // A wrong type ends the chain here, while the address chain repairs it and goes on.
      cut();
      break;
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
      report(lead() << "has SRNO=" << b.get16(prefix::kSRNO) << "; last comment REC#" << last);
      cut();
      break;
    }
    // For a chain 5, 9 record 5 must hold 0 and record 9 must hold 5.
    if (b.get16(comment::kBack) != last) {
      report(lead() << "has incorrect BWD PTR=" << b.get16(comment::kBack)
                    << ";SHOULD BE=" << last);
      b.set16(comment::kBack, int16_t(last));
    }
    // Reached only when no test has cut the chain, so the mark and the count cover accepted
    // records alone.
    b.store();
    marks_.misc[h] = comment_mark(r);
    ++valid;
    last = h;
    h = db_.misc.get16(h, chain::kNext);
  }
  // With no accepted record there is no first record to carry a count. Otherwise a chain whose
  // first record says 4, but which was cut after three records, gets 3.
  if (cut_at_head || valid == 0 || first_count == valid) return;
  report(Line() << "ID#" << i << "first comment record #" << first << "for RTYPE" << r << "RNO" << o
                << "has comcount=" << first_count << "; actual count=" << valid);
  db_.misc.set16(first, comment::kCount, int16_t(valid));
}

}  // namespace tav::tavvalid
