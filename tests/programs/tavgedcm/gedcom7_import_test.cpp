// GEDCOM 7 files: one small file per rule of the 7 import, the date grammar, and the
// published test files of the GEDCOM 7 project, each imported whole and then valid for the
// pointer validation, with what each loses listed.
#include <cstdio>
#include <filesystem>
#include <functional>

#include "common/database/family_edit.h"
#include "programs/tavgedcm/date_v7.h"
#include "tests/programs/tavgedcm/gedcom7_fixture.h"

namespace tav::tavgedcm::test {
namespace {

namespace pf = db::person_flags;

// The body follows directly on the GEDC lines of the header. Level 1 lines at its start, such as
// CHAR or SCHMA, therefore belong to HEAD until the first level 0 line opens a record.
std::string v7_file(const std::string& body, const std::string& vers = "7.0") {
  return "0 HEAD\n1 GEDC\n2 VERS " + vers + "\n" + body + "0 TRLR\n";
}

// Opens the database anew for each call, so it sees what the last import wrote. A failed read is
// reported, but the test goes on with the record as it then stands.
db::MarriageRecord marriage(Session& s, int rec) {
  auto d = s.open();
  db::MarriageRecord m;
  EXPECT_TRUE(d->read_misc(rec, &m).ok());
  return m;
}

// Addresses are in a file of their own, which must be opened before read_address; open() alone is
// not enough.
db::AddressRecord address(Session& s, int rec) {
  auto d = s.open();
  EXPECT_TRUE(d->open_address_file());
  db::AddressRecord a;
  EXPECT_TRUE(d->read_address(rec, &a).ok()) << "address " << rec;
  return a;
}

// The header holds COUNT, the number of address records, and the head and length of the chain of
// freed ones, which the residence tests compare after an import.
db::AddressHeader address_header(Session& s) {
  auto d = s.open();
  EXPECT_TRUE(d->open_address_file());
  db::AddressHeader h;
  EXPECT_TRUE(d->read_header(&h).ok());
  return h;
}

// An address record's owner, period, texts and telephone in one line.
std::string address_text(const db::AddressRecord& a) {
  // A person's residence reads "2 1:1 1880/303-1885/0 [12 Elm Street|Flat 2|Salem|MA|01970]
  // 617-555-1212". The number before the colon is 1 for a person and 3 for a marriage, the one
  // after it is the owner's number. A missing end of the period shows as 0/0, and without a
  // telephone the text ends in a blank.
  return std::to_string(a.RTYPE()) + " " + std::to_string(a.SRTYPE()) + ":" +
         std::to_string(a.SRNO()) + " " + std::to_string(a.from_year()) + "/" +
         std::to_string(a.from_mmdd()) + "-" + std::to_string(a.to_year()) + "/" +
         std::to_string(a.to_mmdd()) + " [" + trimmed(a.line1()) + "|" + trimmed(a.line2()) + "|" +
         trimmed(a.city()) + "|" + trimmed(a.state()) + "|" + trimmed(a.zip()) + "] " +
         db::format_phone(a);
}

TEST(Gedcom7Dates, GrammarToYearMonthDayAndMarkers) {
  struct Case {
    const char* value;
    int year, mmdd;
    // The two flags are independent: "ABT 1850" is uncertain but fully kept, "1401 BCE" is lost
    // without being uncertain, and "about 1850" is both.
    bool uncertain, lost;
  };
  const Case cases[] = {
      {"", 0, 0, false, false},
      {"1850", 1850, 0, false, false},
      {"FEB 1850", 1850, 200, false, false},
      {"3 FEB 1850", 1850, 203, false, false},
      {"GREGORIAN 3 FEB 1850", 1850, 203, false, false},
      {"JULIAN 12 AUG 1401", 1401, 812, false, false},  // no calendar in the database
      {"ABT 1850", 1850, 0, true, false},
      {"CAL MAR 1850", 1850, 300, true, false},
      {"EST 2 JAN 1850", 1850, 102, true, false},
      {"BEF 1850", 1850, 0, true, false},
      {"AFT JULIAN 1850", 1850, 0, true, false},
      {"BET 1850 AND 1860", 1850, 0, true, false},  // a range keeps its first date
      {"FROM 4 JUL 1850 TO 1860", 1850, 704, true, false},
      {"FROM 1850", 1850, 0, true, false},
      {"TO 23 FEB 1042", 1042, 223, true, false},
      {"1750/51", 1750, 0, false, false},  // a dual year keeps its first year
      {"12 FEB 1750/51", 1750, 212, false, false},
      {"1401 BCE", 0, 0, false, true},
      {"ABT 26 AUG 918 BCE", 0, 0, false, true},
      {"HEBREW 26 TVT 5627", 0, 0, false, true},
      {"FRENCH_R 27 THER 7", 0, 0, false, true},
      {"_UNKNOWN 13 _MONTH 17", 0, 0, false, true},
      {"BET 1850 AND HEBREW 5600", 1850, 0, true, false},
      {"31 FEB 1850", 1850, 231, false, true},  // no such day: not 7.0, read as before
      {"BET 1850", 1850, 0, true, true},
      {"about 1850", 1850, 0, true, true},  // not 7.0: the older rules read it, counted
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value);
    const DateV7 d = parse_date_v7(c.value);
    // A value that yields no year is written as 0 in the table, whatever the year field holds
    // then.
    EXPECT_EQ(d.date.has_year ? d.date.year : 0, c.year);
    EXPECT_EQ(d.date.mmdd, c.mmdd);
    EXPECT_EQ(d.date.uncertain(), c.uncertain);
    EXPECT_EQ(d.lost, c.lost);
  }
  // The way back writes as much as is a real date: 231 has no such day and falls back to the
  // month, 1300 has no such month and falls back to the year, and the year 9999 gives an empty
  // text.
  EXPECT_EQ(date_v7(1850, 203), "3 FEB 1850");
  EXPECT_EQ(date_v7(1850, 231), "FEB 1850");
  EXPECT_EQ(date_v7(1850, 1300), "1850");
  EXPECT_EQ(date_v7(9999, 101), "");
}

// One file per rule: what the database holds after it, and the lines counted unprocessed.
TEST(Gedcom7Import, OneFilePerRule) {
  struct Case {
    const char* name;
    std::string file;
    // The number of lines the import could not use, without those of the header, which the loop
    // below subtracts.
    int unprocessed;
    // Runs on the session after the import and looks at the records the rule is about.
    std::function<void(Session&)> check;
  };
  const Case cases[] = {
      {"UTF-8 whatever CHAR says, with a byte-order mark",
       "\xEF\xBB\xBF" + v7_file("1 CHAR ANSEL\n0 @I1@ INDI\n1 NAME Jos\xC3\xA9 /N\xC3\xBA\xC3\xB1"
                                "ez/\n"),
       0,
       [](Session& s) {
         // The database keeps one byte for a character: the UTF-8 pair C3 A9 becomes 82. That the
         // letters come out right shows that the CHAR ANSEL line was not followed.
         EXPECT_EQ(trimmed(person(s, 1).GIVEN()), "Jos\x82");
         // The literal is split because the e after \xA4 is a hexadecimal digit and would be taken
         // into the escape.
         EXPECT_EQ(trimmed(person(s, 1).SURNAME()),
                   "N\xA3\xA4"
                   "ez");
       }},
      {"version 7.1 is read by the same rules",
       v7_file("0 @I1@ INDI\n1 NAME Ann /Lee/\n1 SEX X\n", "7.1"), 1,
       [](Session& s) { EXPECT_EQ(person(s, 1).SEX(), 'U'); }},
      {"CONT is a line break, CONC no continuation",
       v7_file("0 @I1@ INDI\n1 NOTE abc\n2 CONT def\n2 CONC ghi\n"), 1,
       [](Session& s) { EXPECT_EQ(comment_chain(s, person(s, 1).COMREC()), "abc\\def"); }},
      {"lines of any length",
       v7_file("0 @I1@ INDI\n1 NOTE " + std::string(260, 'a') + "\n2 CONT " + std::string(50, 'b') +
               "\n"),
       0,
       [](Session& s) {
         // The text in records of 38 characters.
         std::string chunks, text = std::string(260, 'a') + "\\" + std::string(50, 'b');
         // comment_chain puts a bar between records. The text has 260 + 1 + 50 = 311 characters,
         // which makes eight records of 38 and a last one of 7. The backslash is character 33 of
         // the seventh record, so a line break does not start a new record.
         for (size_t k = 0; k < text.size(); k += 38) {
           chunks += k == 0 ? "" : "|";
           chunks += text.substr(k, 38);
         }
         EXPECT_EQ(comment_chain(s, person(s, 1).COMREC()), chunks);
       }},
      {"a leading @@ is one @, others stay",
       v7_file("0 @I1@ INDI\n1 NOTE @@me at a@@b\n2 CONT @@@ three\n"), 0,
       [](Session& s) {
         // One @ is taken off at the start of a line, after CONT as well: "@@@ three" becomes "@@
         // three". The pair inside a@@b is left as it is.
         EXPECT_EQ(comment_chain(s, person(s, 1).COMREC()), "@me at a@@b\\@@ three");
       }},
      {"@VOID@ is no pointer",
       v7_file("0 @I1@ INDI\n1 NAME Ann /Lee/\n1 SEX F\n1 FAMC @VOID@\n1 FAMS @F1@\n"
               "0 @F1@ FAM\n1 HUSB @VOID@\n1 WIFE @I1@\n1 CHIL @VOID@\n"),
       1,  // the FAMC line
       [](Session& s) {
         const db::PersonRecord p = person(s, 1);
         EXPECT_EQ(p.FID(), 0);
         // The family still makes a marriage record, reached from the wife, with 0 for the
         // husband. The HUSB and CHIL lines with @VOID@ are not counted as unprocessed, unlike the
         // FAMC line.
         const db::MarriageRecord m = marriage(s, p.MREC());
         EXPECT_EQ(m.spouse1(), 0);
         EXPECT_EQ(m.spouse2(), 1);
         EXPECT_EQ(m.first_address(), 0);
       }},
      {"shared note records and pointers, inline notes",
       v7_file("0 @I1@ INDI\n1 SNOTE @N1@\n1 NOTE Inline\n1 SNOTE @VOID@\n"
               "0 @N1@ SNOTE Shared text\n1 CONT second line\n1 CONC not this\n"),
       1,  // the SNOTE @VOID@ line
       [](Session& s) {
         // The text of the shared record stands where the pointer was, and the inline note follows
         // after a line break. The CONC text does not get in.
         EXPECT_EQ(comment_chain(s, person(s, 1).COMREC()), "Shared text\\second line\\ Inline");
       }},
      {"name pieces fill what the NAME value lacks",
       v7_file("0 @I1@ INDI\n1 NAME\n2 GIVN Ann\n2 SURN Lee\n2 NSFX jr.\n"
               "0 @I2@ INDI\n1 NAME Lt. Joe /de Allen/ jr.\n2 NPFX Lt.\n2 GIVN Joe\n2 SPFX de\n"
               "2 SURN Allen\n2 NSFX jr.\n2 TYPE BIRTH\n"),
       3,  // the two suffixes (no field holds them) and the TYPE
       [](Session& s) {
         EXPECT_EQ(trimmed(person(s, 1).GIVEN()), "Ann");
         EXPECT_EQ(trimmed(person(s, 1).SURNAME()), "Lee");
         // The NAME value wins where it has one: GIVN Joe does not replace "Lt. Joe", and SPFX and
         // SURN add nothing to "de Allen". The first person has an empty NAME, so there the pieces
         // supply both fields.
         EXPECT_EQ(trimmed(person(s, 2).GIVEN()), "Lt. Joe");
         EXPECT_EQ(trimmed(person(s, 2).SURNAME()), "de Allen");
       }},
      {"sex M, F, X and U",
       v7_file("0 @I1@ INDI\n1 SEX M\n0 @I2@ INDI\n1 SEX F\n0 @I3@ INDI\n1 SEX X\n"
               "0 @I4@ INDI\n1 SEX U\n0 @I5@ INDI\n1 SEX male\n"),
       2,  // X and the value outside the set
       [](Session& s) {
         // The expected letters in the order of the persons; X, U and the word male all end as U.
         const char sexes[] = "MFUUU";
         for (int id = 1; id <= 5; ++id) EXPECT_EQ(person(s, id).SEX(), sexes[id - 1]) << id;
       }},
      {"dates, times and the quality of the source",
       v7_file("0 @I1@ INDI\n1 BIRT\n2 DATE ABT 3 FEB 1850\n3 TIME 08:30\n1 DEAT\n"
               "2 DATE 1401 BCE\n2 SOUR @S1@\n3 QUAY 3\n0 @I2@ INDI\n1 BIRT\n2 DATE 1900\n"
               "3 TIME 9:05:30Z\n2 SOUR @S1@\n3 QUAY 0\n3 PAGE 12\n0 @S1@ SOUR\n1 TITL Register\n"),
       6,  // the BCE date, two SOUR lines, the PAGE, the source record and its TITL
       [](Session& s) {
         const db::PersonRecord p = person(s, 1);
         EXPECT_EQ(p.BYEAR(), 1850);
         EXPECT_EQ(p.BMMDD(), 203);
         EXPECT_EQ(p.BTIME(), 830);
         EXPECT_EQ(p.DYEAR(), db::kUnknownDateYear);  // died, on a date the database lacks
         // The two marks have different origins: ABT makes the birth uncertain, while QUAY 3 under
         // the source confirms the death, although the date of that death was lost.
         EXPECT_EQ(p.FLAGS(), pf::kBirthUncertain | pf::kDeathConfirmed);
         // QUAY 0 makes the birth uncertain even though its date has no ABT.
         EXPECT_EQ(person(s, 2).FLAGS(), pf::kBirthUncertain);
         // The time keeps hours and minutes, so 9:05:30Z is 905; the seconds and the zone are
         // dropped without being counted.
         EXPECT_EQ(person(s, 2).BTIME(), 905);
       }},
      {"FAMC with PEDI ADOPTED marks both parents adoptive",
       v7_file("0 @I1@ INDI\n1 SEX M\n1 FAMS @F1@\n0 @I2@ INDI\n1 FAMC @F1@\n2 PEDI ADOPTED\n"
               "1 FAMC @F2@\n2 PEDI FOSTER\n0 @I3@ INDI\n1 FAMC @F1@\n2 PEDI BIRTH\n"
               "0 @F1@ FAM\n1 HUSB @I1@\n1 CHIL @I2@\n1 CHIL @I3@\n"),
       3,  // the second FAMC's PEDI and the BIRTH pedigree (no marker) and the family F2
           // that no record supplies
       [](Session& s) {
         // ADOPTED sets the markers of both parents, though the family has only a husband. The
         // second FAMC, a foster family, neither adds a marker nor replaces the father found
         // through F1.
         EXPECT_EQ(person(s, 2).FLAGS(), pf::kFatherAdoptive | pf::kMotherAdoptive);
         EXPECT_EQ(person(s, 2).FID(), 1);
         EXPECT_EQ(person(s, 3).FLAGS(), 0);
       }},
      {"an adoption event names the adopting parent",
       v7_file("0 @I1@ INDI\n1 SEX M\n1 FAMS @F1@\n0 @I2@ INDI\n1 ADOP\n2 FAMC @F1@\n"
               "3 ADOP HUSB\n2 DATE 1900\n1 FAMC @F1@\n0 @I3@ INDI\n1 ADOP\n2 FAMC @F1@\n"
               "3 ADOP BOTH\n1 FAMC @F1@\n0 @F1@ FAM\n1 HUSB @I1@\n1 CHIL @I2@\n1 CHIL @I3@\n"),
       1,  // the date of the adoption
       [](Session& s) {
         // ADOP HUSB marks the father's side alone, and BOTH marks the two sides as PEDI ADOPTED
         // does.
         EXPECT_EQ(person(s, 2).FLAGS(), pf::kFatherAdoptive);
         EXPECT_EQ(person(s, 3).FLAGS(), pf::kFatherAdoptive | pf::kMotherAdoptive);
       }},
      {"DIV gives the divorce",
       v7_file("0 @I1@ INDI\n1 SEX M\n1 FAMS @F1@\n0 @I2@ INDI\n1 SEX F\n1 FAMS @F1@\n"
               "0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n1 MARR\n2 DATE 1 APR 1911\n1 DIV\n"
               "2 DATE BET 2 MAY 1912 AND 1913\n"),
       0,
       [](Session& s) {
         const db::MarriageRecord m = marriage(s, person(s, 1).MREC());
         EXPECT_TRUE(m.is_divorce());
         EXPECT_EQ(m.marriage_year(), 1911);
         // A range keeps its first date, so BET 2 MAY 1912 AND 1913 ends the marriage on 2 May
         // 1912, stored as 1912 and 502.
         EXPECT_EQ(m.end_year(), 1912);
         EXPECT_EQ(m.end_mmdd(), 502);
       }},
      {"extensions, identifiers and records the database cannot hold are counted",
       v7_file("1 SCHMA\n2 TAG _MILT https://example.org/milt\n0 @I1@ INDI\n1 NAME Ann /Lee/\n"
               "1 _MILT Sergeant\n2 DATE 1918\n1 EXID 123\n2 TYPE https://example.org\n"
               "1 UID 0f2b\n1 SOUR @S1@\n1 OBJE @O1@\n1 SUBM @U1@\n1 _UNDECLARED x\n"
               "0 @S1@ SOUR\n0 @O1@ OBJE\n1 FILE a.jpg\n2 FORM image/jpeg\n0 @U1@ SUBM\n"
               "1 NAME Me\n0 @X1@ _RECORD\n"),
       14,  // all but the _MILT structure, which is a military record (as the export writes it)
       [](Session& s) {
         const db::PersonRecord p = person(s, 1);
         EXPECT_EQ(trimmed(p.SURNAME()), "Lee");
         auto d = s.open();
         db::InfoRecord r;
         // A failed ASSERT leaves this lambda only. The loop goes on with the pointer validation
         // and the next case.
         ASSERT_TRUE(d->read_misc(p.INFO(db::kMilitaryType), &r).ok());
         EXPECT_EQ(trimmed(r.rank()), "Sergeant");
         EXPECT_EQ(r.date1_year(), 1918);
       }},
      {"education, occupation, military and medical records",
       v7_file("0 @I1@ INDI\n1 EDUC College, , Latin, MD\n2 DATE FROM 1863 TO JUN 1867\n"
               "2 NOTE Two\n3 CONT lines\n1 OCCU Engineer, Mills\n2 DATE 1891\n2 TYPE Civil\n"
               "1 OCCU Teacher\n2 DATE TO 1900 BCE\n1 _MEDI Gout\n2 TYPE Treated\n"
               "2 ADDR Ward 3\n"),
       3,  // the occupation's TYPE, the BCE date, the address
       [](Session& s) {
         const db::PersonRecord p = person(s, 1);
         auto d = s.open();
         db::InfoRecord r;
         ASSERT_TRUE(d->read_misc(p.INFO(db::kEducationType), &r).ok());
         // The commas of EDUC divide its text into level, two subjects and degree, in that order.
         // The empty second item keeps its place, so Latin is the second subject and not the
         // first.
         EXPECT_EQ(trimmed(r.level()), "College");
         EXPECT_EQ(trimmed(r.subject1()), "");
         EXPECT_EQ(trimmed(r.subject2()), "Latin");
         EXPECT_EQ(trimmed(r.degree()), "MD");
         EXPECT_EQ(r.date1_year(), 1863);
         // JUN 1867 has no day, so the month stands alone as 600.
         EXPECT_EQ(r.date2_mmdd(), 600);
         EXPECT_EQ(comment_chain(s, r.first_comment()), "Two\\lines");
         ASSERT_TRUE(d->read_misc(p.INFO(db::kOccupationType), &r).ok());
         // OCCU is not divided at commas as EDUC is: the whole text is the occupation.
         EXPECT_EQ(trimmed(r.occupation()), "Engineer, Mills");
         EXPECT_EQ(r.date1_year(), 1891);
         // The records of one type are chained in the order of the file, so Teacher comes after
         // the engineer.
         ASSERT_TRUE(d->read_misc(r.next(), &r).ok());
         EXPECT_EQ(trimmed(r.occupation()), "Teacher");
         // The BCE date cannot be held and leaves the end year at 0; the occupation itself is
         // kept.
         EXPECT_EQ(r.date2_year(), 0);
         ASSERT_TRUE(d->read_misc(p.INFO(db::kMedicalType), &r).ok());
         EXPECT_EQ(trimmed(r.diagnosis()), "Gout");
         EXPECT_EQ(trimmed(r.medical_status()), "Treated");
       }},
      {"residences of a person and of a marriage, in the order of the file",
       v7_file(
           "0 @I1@ INDI\n1 NAME John /Smith/\n1 SEX M\n1 FAMS @F1@\n"
           "1 RESI\n2 DATE FROM 3 MAR 1880 TO 1885\n2 ADDR 12 Elm Street\n3 CONT Flat 2\n"
           "3 CONT Salem, MA 01970\n3 CITY Salem\n3 STAE MA\n3 POST 01970\n"
           "2 PHON 617-555-1212\n2 NOTE First home\n3 CONT by the mill\n"
           "1 RESI\n2 DATE TO 1901\n2 ADDR Hill Farm\n3 CONT Far Road\n3 CONT Third line\n"
           "2 SOUR @VOID@\n2 PHON +1 (617) 555\n2 ADDR Second address\n3 CONT its line\n"
           "0 @I2@ INDI\n1 NAME Mary /Jones/\n1 SEX F\n1 FAMS @F1@\n"
           "0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n1 MARR\n2 DATE 1879\n"
           "1 RESI\n2 DATE FROM 1879\n2 ADDR Boston 02108-1234\n3 CITY Boston\n3 POST 02108-1234\n"
           "2 NOTE Their first years\n"),
       6,  // the third street line, the source, the telephone of another form, a second ADDR
           // (two lines), the postal code longer than its field
       [](Session& s) {
         const db::PersonRecord p = person(s, 1);
         const db::AddressRecord first = address(s, p.ADDRREC());
         // The third line of the ADDR text, "Salem, MA 01970", repeats CITY, STAE and POST. It is
         // neither kept as a street line nor counted as lost.
         EXPECT_EQ(address_text(first),
                   "2 1:1 1880/303-1885/0 [12 Elm Street|Flat 2|Salem|MA|01970] 617-555-1212");
         EXPECT_EQ(first.RNO(), p.ADDRREC());
         EXPECT_EQ(comment_chain(s, first.first_comment()), "First home\\by the mill");
         auto d = s.open();
         db::CommentRecord c;
         ASSERT_TRUE(d->read_misc(first.first_comment(), &c).ok());
         // The note must point back to its owner: its type says address and its number is that of
         // the address record, not that of the person.
         EXPECT_EQ(c.SRTYPE(), db::kAddressType);
         EXPECT_EQ(c.SRNO(), p.ADDRREC());
         const db::AddressRecord second = address(s, first.next());
         // TO 1901 leaves the start at 0/0. The third street line has no field, and a telephone
         // not in the form of the first one is dropped, so the text ends in a blank.
         EXPECT_EQ(address_text(second), "2 1:1 0/0-1901/0 [Hill Farm|Far Road|||] ");
         EXPECT_EQ(second.next(), 0);
         EXPECT_EQ(second.first_comment(), 0);
         const db::MarriageRecord m = marriage(s, p.MREC());
         const db::AddressRecord home = address(s, m.first_address());
         // "Boston 02108-1234" is just the city and the postal code again, so both street lines
         // stay empty. The field for the code takes five characters, which leaves 02108. The owner
         // is the marriage record, under type 3.
         EXPECT_EQ(address_text(home),
                   "2 3:" + std::to_string(p.MREC()) + " 1879/0-0/0 [||Boston||02108] ");
         EXPECT_EQ(home.next(), 0);
         EXPECT_EQ(comment_chain(s, home.first_comment()), "Their first years");
         const db::AddressHeader h = address_header(s);
         // Two residences of the person and one of the marriage, none of them freed.
         EXPECT_EQ(h.COUNT(), 3);
         EXPECT_EQ(h.FREEHEAD(), 0);
       }},
      {"a residence of nothing the database holds makes no address record",
       v7_file("0 @I1@ INDI\n1 RESI Lodgings\n2 TYPE Rented\n1 RESI\n"), 3,
       [](Session& s) {
         // RESI Lodgings, its TYPE and the bare RESI are the three counted lines. The person's
         // pointer stays 0 and the address file gets no record.
         EXPECT_EQ(person(s, 1).ADDRREC(), 0);
         EXPECT_EQ(address_header(s).COUNT(), 0);
       }},
      {"a record without a cross-reference is a person",
       v7_file("0 INDI\n1 NAME No /Xref/\n0 @I1@ INDI\n1 NAME With /Xref/\n"), 0,
       [](Session& s) {
         // Persons are numbered in the order of the file, and the record without a cross-reference
         // takes number 1 like any other.
         EXPECT_EQ(trimmed(person(s, 1).SURNAME()), "Xref");
         EXPECT_EQ(trimmed(person(s, 2).GIVEN()), "With");
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets a session of its own, so the record numbers in its check start from 1.
    Session s;
    const ImportResult r = import_text(s, c.file, Dialect::kPaf20);  // the file's rules win
    // Header lines the import does not use are left out, so that a case counts its own records
    // alone.
    EXPECT_EQ(r.counts[kTypeUnprocessed] - r.header_unprocessed, c.unprocessed);
    c.check(s);
    for (const std::string& fault : validation_faults(s)) ADD_FAILURE() << fault;
  }
}

// New residences take the address records on the free chain first, then go after COUNT;
// the header's COUNT and free chain say so afterwards.
TEST(Gedcom7Import, ResidencesTakeFreedAddressRecordsFirst) {
  Session s;
  (void)import_text(s,
                    v7_file("0 @I1@ INDI\n1 RESI\n2 ADDR One\n1 RESI\n2 ADDR Two\n"
                            "1 RESI\n2 ADDR Three\n"),
                    Dialect::kPaf21);
  {
    // Deletes the second of the three residences, which puts its record on the free chain. The
    // block ends the read-write access before address_header opens the database again.
    auto d = s.open(db::Access::kReadWrite);
    ASSERT_TRUE(d->open_address_file());
    db::FamilyEdit e(*d);
    ASSERT_TRUE(e.delete_residence(2).ok());
    // The deletion is made through the edit and has to be committed before the block ends.
    ASSERT_TRUE(e.commit(DateTime{}).ok());
  }
  EXPECT_EQ(address_header(s).FREEHEAD(), 2);
  EXPECT_EQ(address_header(s).FREECOUNT(), 1);
  const ImportResult r = import_text(
      s, v7_file("0 @I1@ INDI\n1 RESI\n2 ADDR Four\n1 RESI\n2 ADDR Five\n"), Dialect::kPaf21);
  // The number matches COUNT after the import, the three old records and one new, and not the two
  // residences just read.
  EXPECT_EQ(r.addresses, 4);
  // The second import adds to the database, so its @I1@ becomes person 2.
  const db::PersonRecord p = person(s, 2);
  // Four takes the freed record 2. The free chain is then empty, and Five goes behind the last
  // record as number 4, with Four pointing to it.
  EXPECT_EQ(p.ADDRREC(), 2);
  EXPECT_EQ(address_text(address(s, 2)), "2 1:2 0/0-0/0 [Four||||] ");
  EXPECT_EQ(address(s, 2).next(), 4);
  EXPECT_EQ(address_text(address(s, 4)), "2 1:2 0/0-0/0 [Five||||] ");
  const db::AddressHeader h = address_header(s);
  EXPECT_EQ(h.COUNT(), 4);
  EXPECT_EQ(h.FREEHEAD(), 0);
  EXPECT_EQ(h.FREECOUNT(), 0);
  for (const std::string& fault : validation_faults(s)) ADD_FAILURE() << fault;
}

// The 5.5.1 and PAF rules read no residence: RESI stays unprocessed there.
TEST(Gedcom7Import, OlderFilesKeepResidencesUnprocessed) {
  Session s;
  const ImportResult r =
      import_text(s, "0 HEAD\n1 GEDC\n2 VERS 5.5.1\n0 @I1@ INDI\n1 RESI\n2 ADDR One\n0 TRLR\n",
                  Dialect::kPaf21);
  // The two lines are RESI and the ADDR below it.
  EXPECT_EQ(r.counts[kTypeUnprocessed] - r.header_unprocessed, 2);
  EXPECT_EQ(person(s, 1).ADDRREC(), 0);
}

// TAV_SOURCE_DIR is a macro set by the build; the files lie beside the source folder, not in it.
std::string shared_folder() {
  return std::string(TAV_SOURCE_DIR) + "/../shared/data/gedcom7";
}

// Binary mode keeps the line ends and a byte-order mark as they are in the file. A file that
// cannot be opened gives an empty text.
std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// Every published file imports with each of its INDI and FAM records, and the database then
// passes the pointer validation. `loses` says what the database cannot carry of it.
TEST(Gedcom7Import, PublishedFilesImportWholeAndValidate) {
  // The files are optional: without the folder the test is skipped and does not fail.
  if (!std::filesystem::is_directory(shared_folder())) {
    GTEST_SKIP() << "no GEDCOM 7 test files at " << shared_folder();
  }
  struct Expected {
    const char* file;
    int persons, families, notes, unprocessed;
    // Text for the reader of the table. It is printed with the counts but not compared with
    // anything.
    const char* loses;
  };
  const Expected table[] = {
#include "tests/programs/tavgedcm/gedcom7_files.inc"
  };
  std::vector<std::string> names;
  for (const auto& e : std::filesystem::directory_iterator(shared_folder())) {
    if (e.path().extension() == ".ged") names.push_back(e.path().filename().string());
  }
  // A directory is listed in no fixed order, and the table is matched by position, so its rows
  // must be in the byte order of the file names.
  std::sort(names.begin(), names.end());
  // Stops here if a file was added or removed, since table[k] below relies on equal lengths.
  ASSERT_EQ(names.size(), std::size(table));
  for (size_t k = 0; k < names.size(); ++k) {
    const Expected& x = table[k];
    SCOPED_TRACE(names[k]);
    EXPECT_EQ(names[k], x.file);
    const std::string text = read_file(shared_folder() + "/" + names[k]);
    // Counts the records straight from the text, so that the import is measured against the file
    // and not only against the table.
    int indi = 0, fam = 0;
    std::istringstream in(text);
    for (std::string l; std::getline(in, l);) {
      if (!l.empty() && l.back() == '\r') l.pop_back();
      // Only level 0 lines open a record. The first line may have a byte-order mark before its
      // level.
      if (l.rfind("0 ", 0) != 0 && l.rfind("\xEF\xBB\xBF"
                                           "0 ",
                                           0) != 0)
        continue;
      indi += l.size() >= 4 && l.compare(l.size() - 5, 5, " INDI") == 0;
      fam += l.size() >= 4 && l.compare(l.size() - 4, 4, " FAM") == 0;
    }
    Session s;
    const ImportResult r = import_text(s, text, Dialect::kPaf21);
    // Prints the counts found as an initializer of Expected, in the order of its fields, so that a
    // row can be compared with or copied into the table.
    std::printf("{\"%s\", %d, %d, %d, %d, \"%s\"},\n", names[k].c_str(), r.counts[kTypeNames],
                r.counts[kTypeFamilies], r.counts[kTypeNotes],
                r.counts[kTypeUnprocessed] - r.header_unprocessed, x.loses);
    EXPECT_EQ(r.counts[kTypeNames], indi);
    EXPECT_EQ(r.counts[kTypeNames], x.persons);
    EXPECT_EQ(r.counts[kTypeFamilies], x.families);
    // Fewer families than FAM records are accepted, never more; the exact number is held by the
    // table.
    EXPECT_LE(r.counts[kTypeFamilies], fam);
    EXPECT_EQ(r.counts[kTypeNotes], x.notes);
    EXPECT_EQ(r.counts[kTypeUnprocessed] - r.header_unprocessed, x.unprocessed);
    for (const std::string& fault : validation_faults(s)) ADD_FAILURE() << fault;
    // What was taken goes out again as 7.0, valid, and comes back the same.
    round_trip(s);
  }
}

}  // namespace
}  // namespace tav::tavgedcm::test
