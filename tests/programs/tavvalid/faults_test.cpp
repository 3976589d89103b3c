// One fault of the sound family at a time: the exact report lines, the repaired records, and
// a second validation over the repaired image that finds nothing the first one repaired.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "programs/tavvalid/record_fields.h"
#include "tests/programs/tavvalid/fixture.h"

namespace tav::tavvalid::test {
namespace {

using Damage = std::function<void(db::DatabaseBuilder&)>;
using Check = std::function<void(ValidImage&)>;

// One row of the fault tables: how to spoil a sound database and what the validator must then say
// and do. run_cases applies damage to a new builder, turns it into an image, compares the first
// report with lines, lets repaired look at the image, and compares a second report with second.
// Rows are brace-initialised by position, so the order of the fields matters and the last two may
// be left out.
struct FaultCase {
  // Pushed as a gtest trace, so a failure inside the shared loop tells which row it came from.
  std::string name;
  // Runs on the builder before the image is made, so the validator meets the fault as stored data.
  Damage damage;
  // The whole first report, compared for exact text, order and number of lines. An empty list
  // means the validator must stay silent, which some rows use for faults that are mended without a
  // message.
  std::vector<std::string> lines;
  // Optional look at the image between the two validations. When it is left out, the row relies on
  // the two reports alone.
  Check repaired = {};
  // Empty by default, so a row claims a full repair unless it says otherwise. The rows that fill
  // it hold faults that are reported but not mended, such as a father whose SEX is F.
  std::vector<std::string> second = {};  // what the second run still reports
};

// Hands out a reference into the builder, so a setter called on the result changes the database
// being built and not a copy. M and A below work the same way for the other two files.
db::PersonRecord& P(db::DatabaseBuilder& b, int id) {
  return b.person_record(id);
}
db::MiscRecord& M(db::DatabaseBuilder& b, int rec) {
  return b.misc_record(rec);
}
db::AddressRecord& A(db::DatabaseBuilder& b, int rec) {
  return b.address_record(rec);
}
// Writes an integer by offset, which lets the tables damage chain links, counts and marriage
// fields in misc records of different kinds through one helper.
void set_misc_int(db::DatabaseBuilder& b, int rec, int off, int v) {
  M(b, rec).set_int_at(off, v);
}

// Reads back from the image, not from the builder, so it sees what the validator wrote. The
// person's ID serves directly as the record number in the name file.
int pint(ValidImage& im, int id, int off) {
  return im.name.get16(id, off);
}
// The same for the misc file. Record 0 is the file's header, which is how the checks reach the
// free chain's head and count.
int mint(ValidImage& im, int rec, int off) {
  return im.misc.get16(rec, off);
}

// Misc record 1 is John's birth place, 2 the marriage (John, Mary), 3 its place, 4 its comment;
// 5 and 6 John's comments; 7 the comment of John's address (address 2); 8 John's occupation,
// 9 its comment; 10 Ann's education; 11 and 12 free. Address 1 is the marriage's, 3 is free.
const std::vector<FaultCase>& person_cases() {
  // Built on the first call and kept for the whole run, so the returned reference stays valid. In
  // the expected text a positive number has a blank before it and a negative one has its minus
  // sign there instead: "MID= 900 " but "FID=-2 ". The two SEX rows damage one parent yet expect
  // three lines, because persons 3, 4 and 5 each name that parent. Nothing is changed there, so
  // the second run repeats all three.
  static const std::vector<FaultCase> cases = {
      {"wrong person type",
       [](auto& b) { P(b, 3).set_TYPE('X'); },
       {"ID# 3 has name record TYPE=X"},
       [](auto& im) { EXPECT_EQ(im.name.get8(3, person::kTYPE), 1); }},
      {"printable person type is turned silently",
       [](auto& b) { P(b, 3).set_TYPE('1'); },
       {},
       [](auto& im) { EXPECT_EQ(im.name.get8(3, person::kTYPE), 1); }},
      {"wrong ID",
       [](auto& b) { P(b, 3).set_ID(7); },
       {"ID# 3 has name record ID= 7 "},
       [](auto& im) { EXPECT_EQ(pint(im, 3, person::kID), 3); }},
      {"invalid MID",
       [](auto& b) { P(b, 1).set_MID(900); },
       {"ID# 1 has invalid MID= 900 "},
       [](auto& im) { EXPECT_EQ(pint(im, 1, person::kMID), 0); }},
      {"invalid FID", [](auto& b) { P(b, 1).set_FID(-2); }, {"ID# 1 has invalid FID=-2 "}},
      {"invalid oldest child",
       [](auto& b) { P(b, 3).set_FCH(900); },
       {"ID# 3 has invalid Oldest Child ID= 900 "}},
      {"invalid paternal sibling",
       [](auto& b) { P(b, 1).set_FSIB(900); },
       {"ID# 1 has invalid Younger Paternal Sibling ID= 900 "}},
      {"invalid maternal sibling",
       [](auto& b) { P(b, 1).set_MSIB(32000); },
       {"ID# 1 has invalid Younger Maternal Sibling ID= 32000 "}},
      {"paternal sibling without a father",
       [](auto& b) { P(b, 1).set_FSIB(3); },
       {"ID# 1 has FID=0 but Younger Sibling ID= 3 "},
       [](auto& im) { EXPECT_EQ(pint(im, 1, person::kFSIB), 0); }},
      {"maternal sibling without a mother",
       [](auto& b) { P(b, 2).set_MSIB(4); },
       {"ID# 2 has MID=0 but Younger Sibling ID= 4 "}},
      {"invalid spouse pointer",
       [](auto& b) { P(b, 3).set_MREC(900); },
       {"ID# 3 has invalid Spouse Pointer"},
       [](auto& im) { EXPECT_EQ(pint(im, 3, person::kMREC), 0); }},
      {"father of the wrong sex is only reported",
       [](auto& b) { P(b, 1).set_SEX('F'); },
       {"ID# 3 FID= 1 has SEX=F", "ID# 4 FID= 1 has SEX=F", "ID# 5 FID= 1 has SEX=F"},
       {},
       {"ID# 3 FID= 1 has SEX=F", "ID# 4 FID= 1 has SEX=F", "ID# 5 FID= 1 has SEX=F"}},
      {"mother of unknown sex is only reported",
       [](auto& b) { P(b, 2).set_SEX('U'); },
       {"ID# 3 MID= 2 has SEX=U", "ID# 4 MID= 2 has SEX=U", "ID# 5 MID= 2 has SEX=U"},
       {},
       {"ID# 3 MID= 2 has SEX=U", "ID# 4 MID= 2 has SEX=U", "ID# 5 MID= 2 has SEX=U"}},
      {"negative birth year",
       [](auto& b) { P(b, 3).set_BYEAR(-5); },
       {"ID# 3  has birth year = -5 "},
       [](auto& im) { EXPECT_EQ(pint(im, 3, person::kBYEAR), 0); }},
      {"negative death year",
       [](auto& b) { P(b, 4).set_DYEAR(-1900); },
       {"ID# 4  has death year = -1900 "}},
  };
  return cases;
}

// Faults in the lists of children. A parent's FCH names the first child; the father's list goes on
// through FSIB and the mother's through MSIB, here 3, 4, 5 for both. A bad link is cut at the
// record that holds it: the parent's FCH when the first child is wrong, otherwise the previous
// child's sibling field. With FCH of 1 set to 2, person 2 has FID 0, so the head is cleared and 3,
// 4 and 5 are then reported as missing from the father's chain.
const std::vector<FaultCase>& child_cases() {
  static const std::vector<FaultCase> cases = {
      {"child chain leaves the persons",
       [](auto& b) { P(b, 5).set_FSIB(900); },
       {"ID# 1 child # 3 with ID= 5 , has invalid sibling pointer"},
       [](auto& im) { EXPECT_EQ(pint(im, 5, person::kFSIB), 0); }},
      {"child chain loops back",
       [](auto& b) { P(b, 4).set_FSIB(3); },
       {"ID# 1 child # 2 with ID= 4 has circular sibling pointer",
        "ID# 5 has FID 1 but is not on father's child chain"},
       [](auto& im) {
         // The walk goes 3, 4 and back to 3, so the link out of 4 is the one to be cleared.
         EXPECT_EQ(pint(im, 4, person::kFSIB), 0);
         // Cutting after 4 leaves 5 off the chain although it still names father 1. The repair
         // drops the child's claim to the father; it does not put the child back on the chain.
         EXPECT_EQ(pint(im, 5, person::kFID), 0);
       }},
      {"child of another parent on the chain",
       [](auto& b) { P(b, 1).set_FCH(2); },
       {"ID# 1 child # 1 with ID= 2 has MID= 0 and FID= 0 ; previous child ID= 0 ",
        "ID# 3 has FID 1 but is not on father's child chain",
        "ID# 4 has FID 1 but is not on father's child chain",
        "ID# 5 has FID 1 but is not on father's child chain"},
       [](auto& im) { EXPECT_EQ(pint(im, 1, person::kFCH), 0); }},
      {"mother's chain cut at a child that names another mother",
       [](auto& b) { P(b, 5).set_MID(900); },
       {"ID# 2 child # 3 with ID= 5 has MID= 900 and FID= 1 ; previous child ID= 4 ",
        "ID# 5 has invalid MID= 900 "},
       [](auto& im) { EXPECT_EQ(pint(im, 4, person::kMSIB), 0); }},
      {"children missing from their mother's chain",
       [](auto& b) { P(b, 2).set_FCH(0); },
       {"ID# 3 has MID 2 but is not on mother's child chain",
        "ID# 4 has MID 2 but is not on mother's child chain",
        "ID# 5 has MID 2 but is not on mother's child chain"},
       [](auto& im) {
         // With the mother's FCH at 0 none of her children can be reached, so the children give up
         // their MID.
         EXPECT_EQ(pint(im, 3, person::kMID), 0);
         // The sibling link has to go along with MID: a younger sibling without the matching
         // parent is a fault of its own, and the second run would report it.
         EXPECT_EQ(pint(im, 3, person::kMSIB), 0);
         // Only the mother's side is broken, so the link to the father must survive.
         EXPECT_EQ(pint(im, 3, person::kFID), 1);
       }},
      {"a child on two fathers' chains",
       [](auto& b) { P(b, 3).set_FCH(4); },
       {"ID# 3 child # 1 with ID= 4 has MID= 2 and FID= 1 ; previous child ID= 0 "},
       [](auto& im) { EXPECT_EQ(pint(im, 3, person::kFCH), 0); }},
  };
  return cases;
}

// Faults around birth places, which show two kinds of repair. A wrong RNO or SRTYPE is corrected
// inside the place record and the person keeps it. A wrong RTYPE or SRNO makes the person drop the
// record, which then turns up as unreferenced. The first message prints a bad type as a character
// and the unreferenced line prints it as a number, so 'X' appears again as 88.
const std::vector<FaultCase>& place_cases() {
  static const std::vector<FaultCase> cases = {
      {"invalid birth place",
       [](auto& b) { P(b, 1).set_PLACEREC(900); },
       {"ID# 1 has invalid Birth REC# 900 ",
        "MISC File REC# 1 is unreferenced; RTYPE=( 4 ) RNO= 1  SRTYPE=( 1 ) SRNO= 1 ",
        "MISC File has 1 unreferenced records"},
       [](auto& im) {
         // The pointer is cleared, which leaves misc record 1 without an owner and leads to the
         // next two report lines.
         EXPECT_EQ(pint(im, 1, person::kPLACEREC), 0);
         // The unreferenced record is not just reported but given to the free chain, here as its
         // new head.
         EXPECT_EQ(mint(im, 0, hdr::kFreeHead), 1);
         // Two free records, 11 and 12, plus the released record 1 make 3.
         EXPECT_EQ(mint(im, 0, hdr::kFreeCount), 3);
         // Record 1 must link on to the former head, otherwise 11 and 12 would be lost from the
         // free chain.
         EXPECT_EQ(mint(im, 1, chain::kNext), 11);
       }},
      {"birth place of another person",
       [](auto& b) { P(b, 2).set_PLACEREC(1); },
       {"ID# 2 birth REC# 1 was previously referenced; PTRCK3= 1089 "},
       [](auto& im) { EXPECT_EQ(pint(im, 2, person::kPLACEREC), 0); }},
      {"birth place of the wrong type",
       [](auto& b) { M(b, 1).set_RTYPE('X'); },
       {"ID# 1 birth REC# 1 has record type=X",
        "MISC File REC# 1 is unreferenced; RTYPE=( 88 ) RNO= 1  SRTYPE=( 1 ) SRNO= 1 ",
        "MISC File has 1 unreferenced records"}},
      {"printable place type",
       [](auto& b) { M(b, 1).set_RTYPE('4'); },
       {},
       [](auto& im) { EXPECT_EQ(im.misc.get8(1, prefix::kRTYPE), 4); }},
      {"birth place owned by another",
       [](auto& b) { M(b, 1).set_SRNO(2); },
       {"ID# 1 birth REC# 1 has SRNO= 2 ",
        "MISC File REC# 1 is unreferenced; RTYPE=( 4 ) RNO= 1  SRTYPE=( 1 ) SRNO= 2 ",
        "MISC File has 1 unreferenced records"}},
      {"birth place with a wrong RNO",
       [](auto& b) { M(b, 1).set_RNO(77); },
       {"ID# 1 birth REC# 1 has internal record # 77 "},
       [](auto& im) { EXPECT_EQ(mint(im, 1, prefix::kRNO), 1); }},
      {"birth place with a wrong SRTYPE",
       [](auto& b) { M(b, 1).set_SRTYPE('Q'); },
       {"ID# 1 birth REC# 1 has SRTYPE=Q"},
       [](auto& im) { EXPECT_EQ(im.misc.get8(1, prefix::kSRTYPE), 1); }},
  };
  return cases;
}

// Faults in comment chains, mostly John's, which runs from record 5 to 6 with the number of
// comments kept in the first record. In the messages "comment record # 2" is the position in the
// chain, while "REC# 6" and "first comment record # 5" are record numbers. In the loop row the
// walk is 5, 6, 5, so the fault is met at position 3 and the link out of 6 is cleared. A chain
// that gets shorter also brings a count line and an unreferenced line for the record cut off.
const std::vector<FaultCase>& comment_cases() {
  static const std::vector<FaultCase> cases = {
      {"comment chain leaves the file",
       [](auto& b) { set_misc_int(b, 5, chain::kNext, 900); },
       {"ID# 1 comment record # 1 for RTYPE 1 RNO 1  has invalid REC#= 900 ",
        "ID# 1 first comment record # 5 for RTYPE 1 RNO 1 has comcount= 2 ; actual count= 1 ",
        "MISC File REC# 6 is unreferenced; RTYPE=( 5 ) RNO= 6  SRTYPE=( 1 ) SRNO= 1 ",
        "MISC File has 1 unreferenced records"},
       [](auto& im) {
         // The link is cut in the last good record; record 6, which it used to reach, goes to the
         // free chain.
         EXPECT_EQ(mint(im, 5, chain::kNext), 0);
         // The stored count follows the shortened chain, from 2 down to 1.
         EXPECT_EQ(mint(im, 5, comment::kCount), 1);
       }},
      {"comment chain loops",
       [](auto& b) { set_misc_int(b, 6, chain::kNext, 5); },
       {"ID# 1 comment record # 3 REC# 5 for RTYPE 1 RNO 1 previously referenced; PTRCK3= 1345 "
        "; last comment REC# 6 "},
       [](auto& im) { EXPECT_EQ(mint(im, 6, chain::kNext), 0); }},
      {"comment of the wrong type",
       [](auto& b) { M(b, 6).set_RTYPE('Z'); },
       {"ID# 1 comment record # 2 REC# 6 for RTYPE 1 RNO 1 has RECORD TYPEZ; last comment REC# 5 ",
        "ID# 1 first comment record # 5 for RTYPE 1 RNO 1 has comcount= 2 ; actual count= 1 ",
        "MISC File REC# 6 is unreferenced; RTYPE=( 90 ) RNO= 6  SRTYPE=( 1 ) SRNO= 1 ",
        "MISC File has 1 unreferenced records"}},
      {"printable comment type",
       [](auto& b) { M(b, 6).set_RTYPE('F'); },
       {},
       [](auto& im) { EXPECT_EQ(im.misc.get8(6, prefix::kRTYPE), 5); }},
      {"comment with a wrong RNO",
       [](auto& b) { M(b, 6).set_RNO(0); },
       {"ID# 1 comment record # 2 REC# 6 for RTYPE 1 RNO 1 has internal record # 0 "}},
      {"comment with a wrong SRTYPE",
       [](auto& b) { M(b, 6).set_SRTYPE('S'); },
       {"ID# 1 comment record # 2 REC# 6 for RTYPE 1 RNO 1 has SRTYPE=S"}},
      {"comment owned by another",
       [](auto& b) { M(b, 6).set_SRNO(2); },
       {"ID# 1 comment record # 2 REC# 6 for RTYPE 1 RNO 1 has SRNO= 2 ; last comment REC# 5 ",
        "ID# 1 first comment record # 5 for RTYPE 1 RNO 1 has comcount= 2 ; actual count= 1 ",
        "MISC File REC# 6 is unreferenced; RTYPE=( 5 ) RNO= 6  SRTYPE=( 1 ) SRNO= 2 ",
        "MISC File has 1 unreferenced records"}},
      {"comment with a wrong backward pointer",
       [](auto& b) { set_misc_int(b, 6, comment::kBack, 0); },
       {"ID# 1 comment record # 2 REC# 6 for RTYPE 1 RNO 1 has incorrect BWD PTR= 0 ;SHOULD BE= "
        "5 "},
       [](auto& im) { EXPECT_EQ(mint(im, 6, comment::kBack), 5); }},
      {"comment count too high",
       [](auto& b) { set_misc_int(b, 5, comment::kCount, 3); },
       {"ID# 1 first comment record # 5 for RTYPE 1 RNO 1 has comcount= 3 ; actual count= 2 "},
       [](auto& im) { EXPECT_EQ(mint(im, 5, comment::kCount), 2); }},
      {"address comment of the wrong owner",
       [](auto& b) { M(b, 7).set_SRNO(1); },
       {"ID# 1 comment record # 1 REC# 7 for RTYPE 2 RNO 2 has SRNO= 1 ; last comment REC# 0 ",
        "MISC File REC# 7 is unreferenced; RTYPE=( 5 ) RNO= 7  SRTYPE=( 2 ) SRNO= 1 ",
        "MISC File has 1 unreferenced records"},
       [](auto& im) { EXPECT_EQ(im.addr.get16(2, address::kComment), 0); }},
  };
  return cases;
}

// Faults in John's address, record 2. Unlike a birth place, an address with a wrong RTYPE is kept
// and its type set back to 2, so that row expects no unreferenced line. A wrong SRNO does make
// John drop it, and its comment goes too.
const std::vector<FaultCase>& address_cases() {
  static const std::vector<FaultCase> cases = {
      {"invalid address pointer",
       [](auto& b) { P(b, 1).set_ADDRREC(900); },
       {"ID# 1 address record # 1 for RTYPE 1 RNO 1  has invalid REC#= 900 ; last address REC#= 0 ",
        "ADDRESS File REC# 2 is unreferenced; SRTYPE=( 1 ) SRNO= 1 ",
        "ADDRESS File has 1 unreferenced records",
        "MISC File REC# 7 is unreferenced; RTYPE=( 5 ) RNO= 7  SRTYPE=( 2 ) SRNO= 2 ",
        "MISC File has 1 unreferenced records"},
       [](auto& im) {
         // Dropping the address has a second effect: misc record 7 was reachable only as that
         // address's comment, so the report shows one unreferenced record in each of the two
         // files, the address file first.
         EXPECT_EQ(pint(im, 1, person::kADDRREC), 0);
         // The released address 2 goes in front of address 3, which was the only free one.
         EXPECT_EQ(im.addr.get16(0, hdr::kFreeHead), 2);
         // One free address before the repair and one released by it.
         EXPECT_EQ(im.addr.get16(0, hdr::kFreeCount), 2);
         // The new head keeps the old free record on the chain.
         EXPECT_EQ(im.addr.get16(2, chain::kNext), 3);
       }},
      {"address of another person",
       [](auto& b) { P(b, 2).set_ADDRREC(2); },
       {"ID# 2 address record # 1 REC# 2 for RTYPE 1 RNO 2 previously referenced; PTRCK2= 577 ; "
        "last address REC# 0 "}},
      {"address of the wrong type stays",
       [](auto& b) { A(b, 2).set_RTYPE(9); },
       {"ID# 1 address record # 1 REC# 2 for RTYPE 1 RNO 1 has RECORD TYPE\x09"},
       [](auto& im) { EXPECT_EQ(im.addr.get8(2, prefix::kRTYPE), 2); }},
      {"address with a wrong RNO",
       [](auto& b) { A(b, 2).set_RNO(5); },
       {"ID# 1 address record # 1 REC# 2 for RTYPE 1 RNO 1 has internal record # 5 "}},
      {"address with a wrong SRTYPE",
       [](auto& b) { A(b, 2).set_SRTYPE('3'); },
       {"ID# 1 address record # 1 REC# 2 for RTYPE 1 RNO 1 has SRTYPE=3"},
       [](auto& im) { EXPECT_EQ(im.addr.get8(2, prefix::kSRTYPE), 1); }},
      {"address owned by another",
       [](auto& b) { A(b, 2).set_SRNO(4); },
       {"ID# 1 address record # 1 REC# 2 for RTYPE 1 RNO 1 has SRNO= 4 ; last address REC# 0 ",
        "ADDRESS File REC# 2 is unreferenced; SRTYPE=( 1 ) SRNO= 4 ",
        "ADDRESS File has 1 unreferenced records",
        "MISC File REC# 7 is unreferenced; RTYPE=( 5 ) RNO= 7  SRTYPE=( 2 ) SRNO= 2 ",
        "MISC File has 1 unreferenced records"}},
  };
  return cases;
}

// Faults in misc record 2, the marriage, which is reached from both partners and has a separate
// next link for each. A fault that is mended on the first visit, such as a wrong RNO or a negative
// year, is reported for person 1 only. A wrong type is met twice, as both partners drop the
// record, and everything it owned loses its owner: address 1, place 3 and comment 4.
const std::vector<FaultCase>& marriage_cases() {
  using L = db::MarriageLayout;
  // Damage is written at the offsets of the builder's layout, while the checks read through the
  // marriage constants of record_fields.h, so these rows also depend on the two agreeing.
  static const std::vector<FaultCase> cases = {
      {"marriage chain leaves the file",
       [](auto& b) { set_misc_int(b, 2, L::spouse1_next.offset, 900); },
       {"ID# 1 spouse record # 2  has invalid REC#= 900 ; last REC# 2 "},
       [](auto& im) { EXPECT_EQ(mint(im, 2, marriage::kNext1), 0); }},
      {"marriage of the wrong type",
       [](auto& b) { M(b, 2).set_RTYPE('Q'); },
       {"ID# 1 spouse record # 1 has record type=Q; previous spouse REC= 0 ",
        "ID# 2 spouse record # 1 has record type=Q; previous spouse REC= 0 ",
        "ADDRESS File REC# 1 is unreferenced; SRTYPE=( 3 ) SRNO= 2 ",
        "ADDRESS File has 1 unreferenced records",
        "MISC File REC# 2 is unreferenced; RTYPE=( 81 ) RNO= 2  SRTYPE=( 1 ) SRNO= 1 ",
        "MISC File REC# 3 is unreferenced; RTYPE=( 4 ) RNO= 3  SRTYPE=( 3 ) SRNO= 2 ",
        "MISC File REC# 4 is unreferenced; RTYPE=( 5 ) RNO= 4  SRTYPE=( 3 ) SRNO= 2 ",
        "MISC File has 3 unreferenced records"},
       [](auto& im) {
         // Each partner has a pointer of their own to the marriage. Both must be cleared, or one
         // of them would lead into a record that is now free.
         EXPECT_EQ(pint(im, 1, person::kMREC), 0);
         EXPECT_EQ(pint(im, 2, person::kMREC), 0);
       }},
      {"printable marriage type", [](auto& b) { M(b, 2).set_RTYPE('3'); }, {}},
      {"marriage with a wrong RNO",
       [](auto& b) { M(b, 2).set_RNO(9); },
       {"id# 1 spouse record REC# 2 has internal record # 9 "}},
      {"negative marriage year",
       [](auto& b) { set_misc_int(b, 2, L::marriage_year.offset, -3); },
       {"ID# 1  spouse record # 1  has marriage year=-3 "}},
      {"negative end year",
       [](auto& b) { set_misc_int(b, 2, L::end_year.offset, -1); },
       {"ID# 1  spouse record # 1  has end marriage year=-1 "}},
      {"invalid marriage place",
       [](auto& b) { set_misc_int(b, 2, L::place_record.offset, 900); },
       {"ID# 1 spouse record # 1 has invalid Place REC# 900 ",
        "MISC File REC# 3 is unreferenced; RTYPE=( 4 ) RNO= 3  SRTYPE=( 3 ) SRNO= 2 ",
        "MISC File has 1 unreferenced records"},
       [](auto& im) { EXPECT_EQ(mint(im, 2, marriage::kPlace), 0); }},
      {"marriage place of the wrong type",
       [](auto& b) { M(b, 3).set_RTYPE('P'); },
       {"ID# 1 spouse record # 1 Place REC# 3 has record type=P",
        "MISC File REC# 3 is unreferenced; RTYPE=( 80 ) RNO= 3  SRTYPE=( 3 ) SRNO= 2 ",
        "MISC File has 1 unreferenced records"}},
      {"marriage place with a wrong RNO",
       [](auto& b) { M(b, 3).set_RNO(0); },
       {"ID# 1 spouse record # 1 Place REC# 3 has internal record # 0 "}},
      {"marriage place with a wrong SRTYPE",
       [](auto& b) { M(b, 3).set_SRTYPE(1); },
       {"ID# 1 spouse record # 1 PLACE REC# 3 HAS SRTYPE=\x01"}},
      {"marriage place of another marriage",
       [](auto& b) { M(b, 3).set_SRNO(5); },
       {"ID# 1 spouse record # 1 PLACE REC# 3 HAS SRNO= 5 ",
        "MISC File REC# 3 is unreferenced; RTYPE=( 4 ) RNO= 3  SRTYPE=( 3 ) SRNO= 5 ",
        "MISC File has 1 unreferenced records"}},
      {"marriage that does not name the person",
       [](auto& b) { set_misc_int(b, 2, L::spouse2.offset, 4); },
       {"ID# 2 spouse record # 1 with REC#= 2 has Spouse #1 ID= 1 and Spouse #2 ID= 4 ; "
        "previous spouse REC#= 0 ",
        "Spouse Record REC# 2 with Spouse #1 ID 1 and Spouse #2 ID 4 referenced only by spouse 1 "},
       [](auto& im) { EXPECT_EQ(pint(im, 2, person::kMREC), 0); },
       {"Spouse Record REC# 2 with Spouse #1 ID 1 and Spouse #2 ID 4 referenced only by spouse "
        "1 "}},
      {"person on both sides of a marriage loses both links out of it",
       [](auto& b) {
         // Naming person 1 as both partners makes both next links belong to the same person. Mary
         // is no longer named, so she loses her pointer as well.
         set_misc_int(b, 2, L::spouse2.offset, 1);
         // Both links get the same bad target, yet a single line about 900 is expected, since
         // person 1 passes through the record once.
         set_misc_int(b, 2, L::spouse1_next.offset, 900);
         set_misc_int(b, 2, L::spouse2_next.offset, 900);
       },
       {"ID# 1 spouse record # 2  has invalid REC#= 900 ; last REC# 2 ",
        "ID# 2 spouse record # 1 with REC#= 2 has Spouse #1 ID= 1 and Spouse #2 ID= 1 ; "
        "previous spouse REC#= 0 ",
        "Spouse Record REC# 2 with Spouse #1 ID 1 and Spouse #2 ID 1 referenced only by spouse 1 "},
       [](auto& im) {
         // The one reported fault must clear both links. A 900 left on either side would be a
         // dangling pointer that the report does not show.
         EXPECT_EQ(mint(im, 2, marriage::kNext1), 0);
         EXPECT_EQ(mint(im, 2, marriage::kNext2), 0);
         // Person 2 drops the marriage, but the marriage keeps its two partner fields as they are.
         // The line "referenced only by spouse 1" therefore comes back in the second run, as it
         // does in the row before, where the second partner is 4.
         EXPECT_EQ(pint(im, 2, person::kMREC), 0);
       },
       {"Spouse Record REC# 2 with Spouse #1 ID 1 and Spouse #2 ID 1 referenced only by spouse "
        "1 "}},
      {"marriage chain loops",
       [](auto& b) { set_misc_int(b, 2, L::spouse2_next.offset, 2); },
       {"ID# 2 spouse record # 2 with Spouse #1 ID= 1 and Spouse #2 ID= 2 is involved in a loop"},
       [](auto& im) { EXPECT_EQ(mint(im, 2, marriage::kNext2), 0); }},
  };
  return cases;
}

// Faults in the typed information chains, where a person has one head per record type: 8 is John's
// occupation chain and 7 Ann's education chain. The words "last REC# 0" do not by themselves mean
// that the record was dropped: the row with a wrong RNO has them too, yet expects no unreferenced
// line. A wrong RTYPE or SRNO does release the record, and with record 8 its comment 9 goes as
// well.
const std::vector<FaultCase>& info_cases() {
  static const std::vector<FaultCase> cases = {
      {"information chain leaves the file",
       [](auto& b) { set_misc_int(b, 8, chain::kNext, 900); },
       {"ID# 1 MISC record TYPE 8 # 1  has invalid REC#= 900 ; last REC# 8 "},
       [](auto& im) { EXPECT_EQ(mint(im, 8, chain::kNext), 0); }},
      {"information record of another person",
       [](auto& b) { P(b, 2).set_INFO(8, 8); },
       {"ID# 2 MISC record TYPE 8 # 1 REC# 8 was previously referenced; PTRCK3= 2113 ; last REC# "
        "0 "},
       [](auto& im) { EXPECT_EQ(pint(im, 2, person::info_head(8)), 0); }},
      {"information record of the wrong type",
       [](auto& b) { M(b, 8).set_RTYPE(9); },
       {"ID# 1 MISC record TYPE 8 # 1 REC# 8 has RECORD TYPE\x09; last REC# 0 ",
        "MISC File REC# 8 is unreferenced; RTYPE=( 9 ) RNO= 8  SRTYPE=( 1 ) SRNO= 1 ",
        "MISC File REC# 9 is unreferenced; RTYPE=( 5 ) RNO= 9  SRTYPE=( 8 ) SRNO= 8 ",
        "MISC File has 2 unreferenced records"}},
      {"printable information type", [](auto& b) { M(b, 10).set_RTYPE('7'); }, {}},
      {"information record with a wrong RNO",
       [](auto& b) { M(b, 10).set_RNO(1); },
       {"ID# 3 MISC record TYPE 7 # 1 REC# 10 has internal record # 1 ; last REC# 0 "}},
      {"information record with a wrong SRTYPE",
       [](auto& b) { M(b, 10).set_SRTYPE(2); },
       {"ID# 3 MISC record TYPE 7 # 1 REC# 10 has SRTYPE=\x02"}},
      {"information record of another owner",
       [](auto& b) { M(b, 10).set_SRNO(4); },
       {"ID# 3 MISC record TYPE 7 # 1 REC# 10 has SRNO= 4 ; last REC# 0 ",
        "MISC File REC# 10 is unreferenced; RTYPE=( 7 ) RNO= 10  SRTYPE=( 1 ) SRNO= 4 ",
        "MISC File has 1 unreferenced records"}},
      {"comment of an information record with a wrong SRTYPE",
       [](auto& b) { M(b, 9).set_SRTYPE(1); },
       {"ID# 1 comment record # 1 REC# 9 for RTYPE 8 RNO 8 has SRTYPE=\x01"},
       [](auto& im) { EXPECT_EQ(im.misc.get8(9, prefix::kSRTYPE), 8); }},
  };
  return cases;
}

// Faults in the free chains and their counts. A record already claimed by a person is reported
// when the free chain runs into it, so the free chain has to be walked after the persons' chains.
// The misc loop goes 11, 12, 11; both free records were counted before the cut at 12, so the
// stored 2 still holds and no count line is expected.
const std::vector<FaultCase>& free_cases() {
  static const std::vector<FaultCase> cases = {
      {"address free chain leaves the file",
       [](auto& b) { b.address_header().set_FREEHEAD(900); },
       {"ADDRESS File FREE record # 0 has invalid REC# 900 ",
        "ADDRESS File FREE Record Count= 1 ; actual count= 0 ",
        "ADDRESS File REC# 3 is unreferenced; SRTYPE=( 0 ) SRNO= 0 ",
        "ADDRESS File has 1 unreferenced records"},
       [](auto& im) {
         // The bad head hides address 3, which is then found unreferenced and becomes the head
         // again.
         EXPECT_EQ(im.addr.get16(0, hdr::kFreeHead), 3);
         // The count ends where it began, but by two steps: it is corrected from 1 to 0 for the
         // empty chain, then raised to 1 when record 3 is added.
         EXPECT_EQ(im.addr.get16(0, hdr::kFreeCount), 1);
       }},
      {"address free chain into a used record",
       [](auto& b) { b.address_header().set_FREEHEAD(2); },
       {"ADDRESS File FREE record # 0 REC# 2 previously encountered; PTRCK2= 577 ",
        "ADDRESS File FREE Record Count= 1 ; actual count= 0 ",
        "ADDRESS File REC# 3 is unreferenced; SRTYPE=( 0 ) SRNO= 0 ",
        "ADDRESS File has 1 unreferenced records"}},
      {"address free count",
       [](auto& b) { b.address_header().set_FREECOUNT(5); },
       {"ADDRESS File FREE Record Count= 5 ; actual count= 1 "}},
      {"misc free chain leaves the file",
       [](auto& b) { set_misc_int(b, 11, chain::kNext, 900); },
       {"MISC File FREE record # 1 has invalid REC# 900 ",
        "MISC File FREE Record Count= 2 ; actual count= 1 ",
        "MISC File REC# 12 is unreferenced; RTYPE=( 0 ) RNO= 0  SRTYPE=( 0 ) SRNO= 0 ",
        "MISC File has 1 unreferenced records"},
       [](auto& im) {
         // Record 11 stays the head because only the link after it was bad.
         EXPECT_EQ(im.misc.get16(0, hdr::kFreeHead), 11);
         // One record left on the cut chain plus the recovered 12 gives 2.
         EXPECT_EQ(im.misc.get16(0, hdr::kFreeCount), 2);
         // Record 12 comes back behind 11 and not in front of it. Together with the birth place
         // row, where 1 precedes 11, this fixes the expected order of the free chain as rising
         // record numbers.
         EXPECT_EQ(im.misc.get16(11, chain::kNext), 12);
       }},
      {"misc free chain loops",
       [](auto& b) { set_misc_int(b, 12, chain::kNext, 11); },
       {"MISC File FREE record # 2 REC# 11 previously encountered; PTRCK3= 129 "},
       [](auto& im) { EXPECT_EQ(im.misc.get16(12, chain::kNext), 0); }},
      {"misc free count",
       [](auto& b) { b.misc_header().set_FREECOUNT(0); },
       {"MISC File FREE Record Count= 0 ; actual count= 2 "}},
      {"misc record on no chain",
       [](auto& b) {
         // Ends the free chain at 11, so that nothing leads to 12.
         set_misc_int(b, 11, chain::kNext, 0);
         // The count is lowered to match the shortened chain. Left at 2, it would add a count line
         // to the report, and the row would no longer test a stray record alone.
         b.misc_header().set_FREECOUNT(1);
       },
       {"MISC File REC# 12 is unreferenced; RTYPE=( 0 ) RNO= 0  SRTYPE=( 0 ) SRNO= 0 ",
        "MISC File has 1 unreferenced records"},
       [](auto& im) { EXPECT_EQ(im.misc.get16(0, hdr::kFreeCount), 2); }},
  };
  return cases;
}

// Runs each row through the same steps. The EXPECT checks do not stop the loop, so one failing row
// does not hide the results of those after it.
void run_cases(const std::vector<FaultCase>& cases) {
  for (const FaultCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new sound database for each row keeps the damage and repairs of one from reaching the
    // next.
    db::DatabaseBuilder b = sound_family();
    c.damage(b);
    ValidImage image = image_of(b);
    // This call does more than report: it repairs the image in place, so everything below sees the
    // repaired data.
    EXPECT_EQ(validate(image), c.lines);
    // The test is needed because calling an empty std::function throws. The check has to run
    // before the second validation, which could change the image again.
    if (c.repaired) c.repaired(image);
    // Uses the same image on purpose. A repair that was reported but not stored, or one that
    // causes a new fault, shows up here as an extra line.
    EXPECT_EQ(validate(image), c.second) << "second run";
  }
}

// The baseline for the tables: as the undamaged family gives no lines, any line in a row comes
// from its damage.
TEST(Faults, SoundFamilyHasNone) {
  db::DatabaseBuilder b = sound_family();
  ValidImage image = image_of(b);
  EXPECT_EQ(validate(image), std::vector<std::string>{});
  // An empty report is not enough, because some repairs are silent, such as a person type '1'
  // turned into 1. Asking each file whether it changed catches those too.
  EXPECT_FALSE(image.name.any_changed() || image.addr.any_changed() || image.misc.any_changed());
}
// Each table is a single gtest test, so a failing row is found by its trace name and not by the
// name of the test.
TEST(Faults, PersonRecord) {
  run_cases(person_cases());
}
TEST(Faults, ChildChains) {
  run_cases(child_cases());
}
TEST(Faults, BirthPlace) {
  run_cases(place_cases());
}
TEST(Faults, CommentChains) {
  run_cases(comment_cases());
}
TEST(Faults, AddressChains) {
  run_cases(address_cases());
}
TEST(Faults, MarriageChains) {
  run_cases(marriage_cases());
}
TEST(Faults, InformationChains) {
  run_cases(info_cases());
}
TEST(Faults, FreeChainsAndUnreferenced) {
  run_cases(free_cases());
}

}  // namespace
}  // namespace tav::tavvalid::test
