// The record views against bytes laid out by hand as the files store them.
#include <gtest/gtest.h>

#include <string>

#include "common/database/address_record.h"
#include "common/database/builder.h"
#include "common/database/coding.h"
#include "common/database/header_record.h"
#include "common/database/misc_record.h"
#include "common/database/person_record.h"

namespace tav::db {
namespace {

// Little-endian 16-bit value as two bytes.
std::string le(int v) {
  // The low byte comes first: 1850 is 0x073A and gives 3A 07. Negative values work as well, since
  // -1 gives FF FF.
  return {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)};
}

template <typename R>
R from_bytes(const std::string& raw) {
  // The bytes are passed with their full length, so each test checks the size of its hand-made
  // record before it builds a view.
  return R(std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(raw.data()), raw.size()));
}

// Each link gets a different number, so a getter that reads a neighbouring field fails. The full
// record is 100 bytes: 50 of numbers, flags and sex, then 20 for SURNAME and 30 for GIVEN.
TEST(Layout, PersonRecordAsStored) {
  std::string raw;
  raw += '\x01';                                         // TYPE
  raw += le(7) + le(3) + le(4) + le(9) + le(8) + le(0);  // ID FID MID FCH FSIB MSIB
  raw += le(21) + le(22) + "rr" + le(23) + le(24);       // PLACEREC MREC reserved ADDRREC COMREC
  raw += le(25) + le(26) + le(27) + le(28) + le(-1);     // INFO7 ... INFO11
  // 0x29 is 0x01 + 0x08 + 0x20: father marker 1, mother marker 2 shifted up two bits, and the
  // birth flag.
  raw += '\x29';  // FLAGS: father adoptive, mother second marker, birth confirmed
  raw += '\x80';  // NAMEFLAGS: SNUS
  raw += "ss";    // reserved
  raw += 'F';
  raw += le(1850) + le(203) + le(630) + le(9999) + le(0) + le(0);
  // Names that fill their fields have neither a trailing blank nor a terminator, so a getter must
  // stop at the field width or it would run on into the next field.
  raw += "Abcdefghijklmnopqrst";            // SURNAME filling all 20 bytes
  raw += "Abcdefghijklmnopqrstuvwxyzabcd";  // GIVEN filling all 30 bytes
  ASSERT_EQ(raw.size(), 100u);
  const auto p = from_bytes<PersonRecord>(raw);
  EXPECT_EQ(p.TYPE(), 1);
  EXPECT_EQ(p.ID(), 7);
  EXPECT_EQ(p.FID(), 3);
  EXPECT_EQ(p.MID(), 4);
  EXPECT_EQ(p.FCH(), 9);
  EXPECT_EQ(p.FSIB(), 8);
  EXPECT_EQ(p.PLACEREC(), 21);
  EXPECT_EQ(p.MREC(), 22);
  EXPECT_EQ(p.ADDRREC(), 23);
  EXPECT_EQ(p.COMREC(), 24);
  EXPECT_EQ(p.INFO(kEducationType), 25);
  EXPECT_EQ(p.INFO(kMedicalType), 28);
  // Links are signed 16-bit values, so FF FF must read as -1 and not as 65535.
  EXPECT_EQ(p.INFO(kInfo11Type), -1);
  // The slots start at type 7. Type 6 must give 0; counting one slot back from there would land on
  // COMREC and return 24.
  EXPECT_EQ(p.INFO(6), 0);
  EXPECT_EQ(p.father_link(), 1);
  EXPECT_EQ(p.mother_link(), 2);
  EXPECT_TRUE(p.FLAGS() & person_flags::kBirthConfirmed);
  EXPECT_TRUE(p.snus());
  EXPECT_EQ(p.SEX(), 'F');
  EXPECT_EQ(p.BYEAR(), 1850);
  EXPECT_EQ(p.BTIME(), 630);
  EXPECT_EQ(p.DYEAR(), kUnknownDateYear);
  EXPECT_EQ(p.SURNAME(), "Abcdefghijklmnopqrst");
  EXPECT_EQ(p.GIVEN(), "Abcdefghijklmnopqrstuvwxyzabcd");
  // A rewrite through the setters changes its own bytes only.
  PersonRecord q = p;
  q.set_FSIB(0);
  q.set_SURNAME("Smith");
  std::string want = raw;
  // FSIB begins at byte 9, after TYPE and four 2-byte numbers, and SURNAME at byte 50. The shorter
  // name is padded to 20 with blanks, so nothing of the old one remains behind it.
  want.replace(9, 2, le(0));
  want.replace(50, 20, "Smith" + std::string(15, ' '));
  EXPECT_EQ(std::string(q.bytes().begin(), q.bytes().end()), want);
}

TEST(Layout, MiscRecordsAsStored) {
  // Marriage: husband 5, wife 0 (unknown), divorced.
  std::string raw = std::string("\x03") + le(12) + '\x01' + le(5) + le(0) + le(0) + le(40) +
                    le(1868) + le(516) + le(1880) + le(302) + le(13) + le(0) + le(0) +
                    "Married     " + "Divorced 188";
  ASSERT_EQ(raw.size(), 50u);
  const auto m = from_bytes<MarriageRecord>(raw);
  EXPECT_EQ(m.RTYPE(), kMarriageType);
  EXPECT_EQ(m.RNO(), 12);
  EXPECT_EQ(m.SRNO(), 5) << "spouse #1 doubles as SRNO";
  EXPECT_EQ(m.spouse1(), 5);
  EXPECT_EQ(m.first_comment(), 40);
  EXPECT_EQ(m.end_year(), 1880);
  EXPECT_EQ(m.place_record(), 13);
  // Partner 5 is known and the other is 0, so the spouse comes back as 0, meaning unknown. A next
  // link of 0 ends the chain, which is why a person who is no partner gets -1 instead.
  EXPECT_EQ(m.spouse_of(5), 0);
  EXPECT_EQ(m.next_for(5), 0);
  EXPECT_EQ(m.next_for(6), -1) << "not a partner: broken chain";
  EXPECT_TRUE(m.is_divorce());
  // A divorce needs the full eight letters of the word in either case. "Divorce" has seven and
  // fails; "Annulled" has eight and is told apart here by its second letter.
  for (const char* reason : {"DIVORCED", "divorced", "Divorce", "Annulled"}) {
    MarriageRecord r = m;
    r.set_end_reason(reason);
    EXPECT_EQ(r.is_divorce(), std::string(reason).size() == 8 && reason[1] != 'n') << reason;
  }

  // Comment: the first of a chain of one.
  raw = std::string("\x05") + le(40) + '\x03' + le(12) + le(0) + le(0) + le(1) +
        "A {braced} word\\ and a forced break   ";
  ASSERT_EQ(raw.size(), 50u);
  // The first 12 bytes are numbers and the other 38 are text. The braces and the backslash are
  // stored as plain characters, and the view returns them unchanged.
  const auto c = from_bytes<CommentRecord>(raw);
  EXPECT_EQ(c.count(), 1);
  EXPECT_EQ(c.comment_text().size(), 38u);
  EXPECT_EQ(trim_right(c.comment_text()), "A {braced} word\\ and a forced break");

  // Education record: the four type-specific fields.
  raw = std::string("\x07") + le(50) + '\x01' + le(5) + le(0) + le(0) + le(0) + le(1863) + le(0) +
        le(1867) + le(600) + "College " + "Medicine " + "Latin    " + "MD  ";
  ASSERT_EQ(raw.size(), 50u);
  const auto e = from_bytes<InfoRecord>(raw);
  // The four fields are 8, 9, 9 and 4 bytes wide, 30 in all after 20 bytes of numbers. The getters
  // keep the padding, so callers have to trim.
  EXPECT_EQ(e.level(), "College ");
  EXPECT_EQ(e.subject1(), "Medicine ");
  EXPECT_EQ(e.subject2(), "Latin    ");
  EXPECT_EQ(e.degree(), "MD  ");
  EXPECT_EQ(e.date2_mmdd(), 600);
}

TEST(Layout, AddressAndHeaderAsStored) {
  std::string raw = std::string("\x02") + le(3) + '\x01' + le(5) + le(0) + le(0) + le(1875) +
                    le(0) + le(0) + le(0) + le(617) + le(55) + le(1212);
  raw += std::string("12 Beacon Street") + std::string(14, ' ') + std::string(30, ' ');
  raw += std::string("Boston") + std::string(9, ' ') + "MA  " + "02108";
  ASSERT_EQ(raw.size(), 108u);
  const auto a = from_bytes<AddressRecord>(raw);
  EXPECT_EQ(a.from_year(), 1875);
  // The middle part is stored as the number 55, so its leading zero has to be put back when the
  // phone number is formatted. The zip code is text and keeps its own zero.
  EXPECT_EQ(format_phone(a), "617-055-1212");
  EXPECT_EQ(trim_right(a.line1()), "12 Beacon Street");
  EXPECT_TRUE(is_blank(a.line2()));
  EXPECT_EQ(a.state(), "MA  ");
  EXPECT_EQ(a.zip(), "02108");

  raw = std::string("M") + "xy" + le(321) + "STAMP!" + le(1996) + le(1015) + le(17) + le(4);
  // The named fields take 19 bytes, and zeros fill the rest up to the 50 bytes of the misc
  // records, whose file this header belongs to.
  raw.resize(50, '\0');
  const auto h = from_bytes<MiscHeader>(raw);
  EXPECT_EQ(h.letter(), 'M');
  EXPECT_EQ(h.COUNT(), 321);
  const Stamp want = {'S', 'T', 'A', 'M', 'P', '!'};
  EXPECT_EQ(h.stamp(), want);
  EXPECT_EQ(h.update_year(), 1996);
  EXPECT_EQ(h.FREEHEAD(), 17);
  EXPECT_EQ(h.FREECOUNT(), 4);
}

// One place record holds both places of a marriage. The second was never given and must be 22
// blanks, not zero bytes, and the record must name the marriage as its owner.
TEST(Layout, MarriagePlaceWithoutDivorcePlaceKeepsItBlank) {
  DatabaseBuilder b;
  const int h = b.person("Smith", "John", 'M');
  const int m = b.marry(h, 0).place("Salem");
  b.finish();
  const MarriageRecord mr(b.misc_record(m).bytes());
  const PlaceRecord place(b.misc_record(mr.place_record()).bytes());
  EXPECT_EQ(place.SRTYPE(), kMarriageType);
  EXPECT_EQ(place.SRNO(), m);
  EXPECT_EQ(trim_right(place.first_place()), "Salem");
  EXPECT_EQ(place.second_place(), std::string(22, ' '));
}

// Where a stored text ends: the first run of n blanks, against the plain search for it.
TEST(Coding, BlankRunIsTheFirstRunOfNBlanks) {
  const std::string texts[] = {"",          "   ",        "ab",           "ab   cd",   "a b  c   d",
                               "abc  ",     "  x",        "x  y   ",      "a b c d e", "ab    ",
                               "a  b c  d", "    a    b", "abcdefghij   "};
  for (const std::string& t : texts) {
    for (int n = 1; n <= 5; ++n) {
      // The start position runs up to and including the text's length, where no run can follow and
      // the length itself is the answer.
      for (size_t from = 0; from <= t.size(); ++from) {
        const size_t plain = t.find(std::string(static_cast<size_t>(n), ' '), from);
        // When no run is found the result is the length, not npos. In "ab   cd" with n = 3,
        // starting at 0 gives 2, but starting at 3 leaves only two blanks and gives 7.
        EXPECT_EQ(blank_run(t, from, n), plain == std::string::npos ? t.size() : plain)
            << '"' << t << "\" n=" << n << " from=" << from;
      }
    }
  }
}

}  // namespace
}  // namespace tav::db
