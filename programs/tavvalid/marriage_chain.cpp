// The marriage chain of a person, from MREC through the "next" field of the side (spouse #1
// or #2) on which the person stands. A marriage record lies on both partners' chains; the
// side bits of its mark tell which chains reached it, so a return to it on the same side is
// a loop. Its comments and addresses are checked on its first visit only.
#include "programs/tavvalid/record_fields.h"
#include "programs/tavvalid/validation.h"

namespace tav::tavvalid {

void Validation::check_marriage_chain(int i) {
  int k = 0;
  int previous = 0;  // the record that led to s
  int s = db_.name.get16(i, person::kMREC);
  // Cuts the link into s: the person's MREC, or the next field of each side of `previous`
  // on which the person stands.
  auto cut = [&] {
    if (previous == 0) {
      db_.name.set16(i, person::kMREC, 0);
      return;
    }
    if (db_.misc.get16(previous, marriage::kSpouse1) == i)
      db_.misc.set16(previous, marriage::kNext1, 0);
    if (db_.misc.get16(previous, marriage::kSpouse2) == i)
      db_.misc.set16(previous, marriage::kNext2, 0);
  };
  while (s != 0) {
    if (!in_miscs(s)) {
      report(Line() << "ID#" << i << "spouse record #" << k + 1 << " has invalid REC#=" << s
                    << "; last REC#" << previous);
      return cut();
    }
    ++k;
    RecordBuf m(db_.misc, s);
    m.unprint_type(prefix::kRTYPE, kMarriageType);
    if (m.get8(prefix::kRTYPE) != kMarriageType) {
      report(Line() << "ID#" << i << "spouse record #" << k << "has record type="
                    << Ch{m.get8(prefix::kRTYPE)} << "; previous spouse REC=" << previous);
      return cut();
    }
    if (m.get16(prefix::kRNO) != s) {
      report(Line() << "id#" << i << "spouse record REC#" << s << "has internal record #"
                    << m.get16(prefix::kRNO));
      m.set16(prefix::kRNO, int16_t(s));
    }
    if (m.get16(marriage::kYear) < 0) {
      report(Line() << "ID#" << i << " spouse record #" << k
                    << " has marriage year=" << m.get16(marriage::kYear));
      m.set16(marriage::kYear, 0);
    }
    if (m.get16(marriage::kEndYear) < 0) {
      report(Line() << "ID#" << i << " spouse record #" << k
                    << " has end marriage year=" << m.get16(marriage::kEndYear));
      m.set16(marriage::kEndYear, 0);
    }
    m.store();
    check_marriage_place(i, k, s);

    int a = db_.misc.get16(s, marriage::kSpouse1);
    int b = db_.misc.get16(s, marriage::kSpouse2);
    uint16_t side;
    int next_field;
    if (a == i) {
      side = 1;
      next_field = marriage::kNext1;
    } else if (b == i) {
      side = 2;
      next_field = marriage::kNext2;
    } else {
      report(Line() << "ID#" << i << "spouse record #" << k << "with REC#=" << s
                    << "has Spouse #1 ID=" << a << "and Spouse #2 ID=" << b
                    << "; previous spouse REC#=" << previous);
      // A marriage that no chain reached so far gives up the place just marked for it,
      // so the unreferenced pass frees both in this run rather than the place in the next.
      const int p = db_.misc.get16(s, marriage::kPlace);
      if (marks_.misc[s] == 0 && in_miscs(p) && marks_.misc[p] == kPlaceOfMarriage)
        marks_.misc[p] = 0;
      return cut();
    }
    if ((marks_.misc[s] & side) != 0) {
      // The link that led back here is cut, so the records after s stay on the chain.
      report(Line() << "ID#" << i << "spouse record #" << k << "with Spouse #1 ID=" << a
                    << "and Spouse #2 ID=" << b << "is involved in a loop");
      return cut();
    }
    marks_.misc[s] |= uint16_t(side | kMarriageMark);
    if ((marks_.misc[s] & 15) == side) {
      check_comment_chain(i, kMarriageType, s, {FileId::kMisc, s, marriage::kComment});
      check_address_chain(i, kMarriageType, s, {FileId::kMisc, s, marriage::kAddr});
    }
    previous = s;
    s = db_.misc.get16(s, next_field);
  }
}

void Validation::check_marriage_place(int i, int k, int s) {
  int p = db_.misc.get16(s, marriage::kPlace);
  if (p == 0) return;
  auto cut = [&] { db_.misc.set16(s, marriage::kPlace, 0); };
  if (!in_miscs(p)) {
    report(Line() << "ID#" << i << "spouse record #" << k << "has invalid Place REC#" << p);
    return cut();
  }
  RecordBuf b(db_.misc, p);
  b.unprint_type(prefix::kRTYPE, kPlaceType);
  if (b.get8(prefix::kRTYPE) != kPlaceType) {
    report(Line() << "ID#" << i << "spouse record #" << k << "Place REC#" << p
                  << "has record type=" << Ch{b.get8(prefix::kRTYPE)});
    return cut();
  }
  // A place that a person's PLACEREC already claimed stays the person's: taking it over
  // would leave it with two referrers whose repairs undo each other on every run.
  if (marks_.misc[p] != 0 && marks_.misc[p] != kPlaceOfMarriage) {
    report(Line() << "ID#" << i << "spouse record #" << k << "Place REC#" << p
                  << "was previously referenced; PTRCK3=" << int(marks_.misc[p]));
    return cut();
  }
  if (b.get16(prefix::kRNO) != p) {
    report(Line() << "ID#" << i << "spouse record #" << k << "Place REC#" << p
                  << "has internal record #" << b.get16(prefix::kRNO));
    b.set16(prefix::kRNO, int16_t(p));
  }
  if (b.get8(prefix::kSRTYPE) != kMarriageType) {
    report(Line() << "ID#" << i << "spouse record #" << k << "PLACE REC#" << p
                  << "HAS SRTYPE=" << Ch{b.get8(prefix::kSRTYPE)});
    b.set8(prefix::kSRTYPE, kMarriageType);
  }
  if (b.get16(prefix::kSRNO) != s) {
    report(Line() << "ID#" << i << "spouse record #" << k << "PLACE REC#" << p
                  << "HAS SRNO=" << b.get16(prefix::kSRNO));
    return cut();
  }
  b.store();
  marks_.misc[p] = kPlaceOfMarriage;
}

}  // namespace tav::tavvalid
