// The first layers of the transfer-file reader: taking lines apart, the character sets, the
// cross-reference table and the value readers.
#include <gtest/gtest.h>

#include "programs/tavgedcm/charset.h"
#include "programs/tavgedcm/gedcom_line.h"
#include "programs/tavgedcm/import_text.h"
#include "programs/tavgedcm/quick_scan.h"
#include "programs/tavgedcm/transfer_reader.h"
#include "programs/tavgedcm/xref_table.h"

namespace tav::tavgedcm {
namespace {

// A line ends up as level, optional cross-reference, tag and then either a pointer or a value,
// never both in these rows. The cross-reference and the pointer come back without their @ signs,
// so "0 @I12@ INDI" gives "I12".
TEST(GedcomLine, TakesLinesApart) {
  struct Case {
    const char* name;
    const char* line;
    bool well_formed;
    int level;
    const char* xref;
    const char* tag4;
    const char* pointer;
    const char* value;
  };
  // One blank parts the tag from its value and any further blank belongs to the value: "2 CONT
  // two" gives " two", or joined notes would lose the blank between words. Before a tag or a
  // pointer extra blanks are skipped. A value that starts with "@#" is a calendar escape and must
  // not be taken for a pointer.
  const Case cases[] = {
      {"record", "0 @I12@ INDI", true, 0, "I12", "INDI", "", ""},
      {"PAF 2.0 record", "0 @7@INDI", true, 0, "7", "INDI", "", ""},
      {"PAF 2.0 family", "0 @3@FAMI ", true, 0, "3", "FAMI", "", ""},
      {"pointer", "1 FAMS @F2@ ", true, 1, "", "FAMS", "F2", ""},
      {"value keeps trailing blanks", "2 PLAC London   ", true, 2, "", "PLAC", "", "London   "},
      {"continuation keeps its leading blank", "2 CONT  two", true, 2, "", "CONT", "", " two"},
      {"short tag padded", "1 SEX M", true, 1, "", "SEX ", "", "M"},
      {"tag keeps its case", "1 sex m", true, 1, "", "sex ", "", "m"},
      {"long tag cut", "1 _MARNM Smith", true, 1, "", "_MAR", "", "Smith"},
      {"extra blanks", "1   CHIL   @I1@", true, 1, "", "CHIL", "I1", ""},
      {"date escape is a value", "2 DATE @#DJULIAN@ 1700", true, 2, "", "DATE", "",
       "@#DJULIAN@ 1700"},
      {"two-digit level", "12 CONT x", true, 12, "", "CONT", "", "x"},
      {"no level", "HEAD", false, 0, "", "", "", ""},
      {"empty", "", false, 0, "", "", "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const GedLine g = parse_gedcom_line(c.line);
    EXPECT_EQ(g.well_formed, c.well_formed);
    // For a line that is not well formed only the flag is compared; the zero and the empty strings
    // in those rows are fillers, not expected results.
    if (!c.well_formed) continue;
    EXPECT_EQ(g.level, c.level);
    EXPECT_EQ(g.xref, c.xref);
    // The short tag has a fixed width of four: "SEX" is padded to "SEX " and "_MARNM" is cut to
    // "_MAR". Code that compares this text must allow for the padding and for the case, which is
    // kept.
    EXPECT_EQ(g.tag4.text(), c.tag4);
    EXPECT_EQ(g.pointer, c.pointer);
    EXPECT_EQ(g.value, c.value);
  }
}

TEST(Charset, ConvertsToCodePage437) {
  struct Case {
    const char* name;
    std::string in;
    Charset from;
    // Expected bytes are code page 437: 82 is e acute, 81 u umlaut, 94 o umlaut and A2 o acute. A
    // letter the page lacks becomes its nearest form, so o with double acute turns into 94 and L
    // with stroke into a plain L.
    std::string out;
  };
  // Some literals are split because a hex escape takes in every hex digit after it: "\xA2dz" in
  // one piece would read the d as part of the number. In the ANSEL rows the accent stands before
  // its letter, so E2 and e together give the single byte 82, and an accent with no composed form
  // is dropped, leaving the letter.
  const Case cases[] = {
      {"UTF-8 letter code page 437 has", "Jos\xC3\xA9", Charset::kUtf8, "Jos\x82"},
      {"UTF-8 l with stroke", "\xC5\x81\xC3\xB3\x64\xC5\xBA", Charset::kUtf8,
       "L\xA2"
       "dz"},
      {"UTF-8 o with double acute", "Erd\xC5\x91s", Charset::kUtf8, "Erd\x94s"},
      {"UTF-8 without a plain form", "\xE2\x98\x83", Charset::kUtf8, "?"},
      {"bad UTF-8",
       "a\xFF"
       "b",
       Charset::kUtf8, "a?b"},
      {"cp1252", "M\xFCller \x96 \x93x\x94", Charset::kCp1252, "M\x81ller - \"x\""},
      {"ANSEL acute before its letter",
       "Jos\xE2"
       "e",
       Charset::kAnsel, "Jos\x82"},
      {"ANSEL umlaut", "M\xE8uller", Charset::kAnsel, "M\x81ller"},
      {"ANSEL spacing letter",
       "\xA1\xE2o\xE2"
       "dz",
       Charset::kAnsel,
       "L\xA2"
       "dz"},
      {"ANSEL caron without a composed form in cp437",
       "\xE9"
       "c",
       Charset::kAnsel, "c"},
      {"code page 437 as it is", "M\x81ller", Charset::kCp437, "M\x81ller"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // One character gives one "?", not one for each byte: the three bytes E2 98 83 come out as a
    // single "?". A bad byte also costs just one, and conversion goes on with the next letter, as
    // in "a?b".
    EXPECT_EQ(to_cp437(c.in, c.from), c.out);
  }
}

TEST(Charset, NamesOfTheHeader) {
  // The second argument is the answer for an unknown name. Here and in the next three checks it
  // differs from the expected set, so a name that was not recognised could not pass by falling
  // back.
  EXPECT_EQ(charset_from_name("UTF-8", Charset::kCp437), Charset::kUtf8);
  EXPECT_EQ(charset_from_name("ansel", Charset::kCp437), Charset::kAnsel);
  EXPECT_EQ(charset_from_name("ANSI", Charset::kCp437), Charset::kCp1252);
  EXPECT_EQ(charset_from_name("IBMPC", Charset::kUtf8), Charset::kCp437);
  // An unknown name gives back the fallback unchanged.
  EXPECT_EQ(charset_from_name("KLINGON", Charset::kUtf8), Charset::kUtf8);
}

TEST(TransferReader, ByteOrderMarkLineEndsAndHeaderCharset) {
  TransferReader r;
  r.open_bytes(
      "\xEF\xBB\xBF"
      "0 HEAD\r\n1 CHAR UTF-8\r\r\n0 @I1@ INDI\n1 NAME Jos\xC3\xA9\r0 TRLR");
  // The scan goes through the file and leaves the reader at the start again, which is why the loop
  // below still gets HEAD as its first line.
  const ScanResult scan = quick_scan(r);
  EXPECT_TRUE(r.had_byte_order_mark());
  EXPECT_TRUE(scan.has_header);
  EXPECT_EQ(scan.individuals, 1);
  std::vector<std::string> tags;
  std::string name;
  // The end is told by a flag on a line of its own, after the last real one; TRLR has no line end
  // here and is still delivered before it.
  for (GedLine g = r.next(); !g.end_of_file; g = r.next()) {
    tags.push_back(g.tag4.text());
    if (g.is("NAME")) name = g.value;
  }
  // Five tags for five lines: the CR CR LF after the CHAR line adds no empty line, and the byte
  // order mark does not spoil the level of HEAD.
  EXPECT_EQ(tags, (std::vector<std::string>{"HEAD", "CHAR", "INDI", "NAME", "TRLR"}));
  EXPECT_EQ(name, "Jos\x82");
}

TEST(TransferReader, AnselHeaderConvertsTheRecords) {
  TransferReader r;
  // The test sets no character set itself, so the conversion of E8 and u into 81 can only come
  // from the CHAR line.
  r.open_bytes("0 HEAD\n1 CHAR ANSEL\n0 @I1@ INDI\n1 NAME M\xE8uller\n0 TRLR\n");
  (void)quick_scan(r);
  std::string name;
  for (GedLine g = r.next(); !g.end_of_file; g = r.next()) {
    if (g.is("NAME")) name = g.value;
  }
  EXPECT_EQ(name, "M\x81ller");
}

// The lines of the file as the reader gives them: split at CR, LF or any run of them, a NUL
// a blank, a byte above 127 converted only outside code page 437, long lines cut.
TEST(TransferReader, SplitsLines) {
  struct Case {
    const char* name;
    // Rows with a NUL give std::string an explicit length, since a plain literal would end at the
    // NUL: "1 A\0B" is 5 bytes.
    std::string bytes;
    Charset charset;
    std::vector<std::string> lines;
  };
  // With its first two characters replaced by "1 " this makes a line of exactly kMaxLineLength.
  // The last row puts "1 " in front and "yz" behind, four too many; the excess is dropped and does
  // not turn up as a line of its own before "1 B".
  const std::string long_value(kMaxLineLength, 'x');
  const Case cases[] = {
      {"LF, CR LF, CR and LF CR",
       "1 A\n1 B\r\n1 C\r1 D\n\r1 E",
       Charset::kCp437,
       {"1 A", "1 B", "1 C", "1 D", "1 E"}},
      {"empty lines are passed over", "\n\n1 A\r\r\n\n1 B\n\n", Charset::kCp437, {"1 A", "1 B"}},
      {"no line end at the end", "1 A\n1 LAST", Charset::kCp437, {"1 A", "1 LAST"}},
      {"only line ends", "\r\n\r\n", Charset::kCp437, {}},
      {"NUL in a short line", std::string("1 A\0B", 5), Charset::kCp437, {"1 A B"}},
      {"NUL past the first eight bytes",
       std::string("1 NOTE abcdefgh\0ij", 18),
       Charset::kCp437,
       {"1 NOTE abcdefgh ij"}},
      {"NUL in the last byte",
       std::string("1 NOTE abcdefghij\0", 18),
       Charset::kUtf8,
       {"1 NOTE abcdefghij "}},
      {"code page 437 as it is",
       "1 NAME M\x81ller/Smith/\n",
       Charset::kCp437,
       {"1 NAME M\x81ller/Smith/"}},
      {"UTF-8 past the first eight bytes",
       "1 NAME Jos\xC3\xA9/Smith/",
       Charset::kUtf8,
       {"1 NAME Jos\x82/Smith/"}},
      {"a line as long as a line may be",
       "1 " + long_value.substr(2) + "\n1 B",
       Charset::kCp437,
       {"1 " + long_value.substr(2), "1 B"}},
      {"a longer line is cut",
       "1 " + long_value + "yz\n1 B",
       Charset::kCp437,
       {("1 " + long_value).substr(0, kMaxLineLength), "1 B"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TransferReader r;
    r.open_bytes(c.bytes);
    // These files have no header to name a character set, so it is set by hand.
    r.set_charset(c.charset);
    std::vector<std::string> lines;
    for (GedLine g = r.next(); !g.end_of_file; g = r.next()) lines.emplace_back(g.text);
    EXPECT_EQ(lines, c.lines);
    // The number counts lines given out, not line ends: the row with empty lines ends at 2, the
    // one of only line ends at 0, and meeting the end of the file adds nothing.
    EXPECT_EQ(r.line_number(), static_cast<long>(c.lines.size()));
  }
}

// A kept line stays whole while the reader goes on, the cross-reference the GEDCOM 7 rules
// give a record without one included.
TEST(TransferReader, KeptLineOutlivesTheReadersNextLine) {
  TransferReader r;
  r.open_bytes("0 HEAD\n1 GEDC\n2 VERS 7.0\n0 INDI\n1 NAME Ann /Bell/\n0 TRLR\n");
  (void)quick_scan(r);
  ASSERT_TRUE(r.gedcom7());
  // Holds the text of the kept line, so it is declared outside the loop to last as long as the
  // record that relies on it.
  std::string store;
  GedLine record;
  for (GedLine g = r.next(); !g.end_of_file; g = r.next()) {
    if (g.is("INDI")) {
      record = keep_line(g, &store);
      break;
    }
  }
  // Reading on before the record is checked is the point of the test: a line that was not kept
  // properly would show its damage now.
  const GedLine name = r.next();
  EXPECT_EQ(name.value, "Ann /Bell/");
  EXPECT_EQ(record.text, "0 INDI");
  EXPECT_EQ(record.tag, "INDI");
  // The record is the fourth line of the file, and its made-up cross-reference matches that. The
  // text of the line stays "0 INDI", without it.
  EXPECT_EQ(record.xref, "#4");
}

TEST(XrefTable, NumbersOfAnyForm) {
  XrefTable t;
  // I3 is defined twice but counts once; a second entry would push the highest number below from
  // 16 to 17.
  for (const char* k : {"I3", "I1", "I0", "P12", "I0001", "X1", "abc", "I3"}) {
    t.define(XrefKind::kPerson, k);
  }
  // Numbers are given out only after all keys are defined, because the keys without a usable
  // number start after the highest one spelled, here 12 from P12.
  t.assign_numbers();
  EXPECT_EQ(t.number(XrefKind::kPerson, "I3"), 3);
  EXPECT_EQ(t.number(XrefKind::kPerson, "I1"), 1);
  EXPECT_EQ(t.number(XrefKind::kPerson, "P12"), 12);
  // Keys that spell no free number follow the highest one, in file order.
  EXPECT_EQ(t.number(XrefKind::kPerson, "I0"), 13);
  EXPECT_EQ(t.number(XrefKind::kPerson, "I0001"), 14);  // 1 is taken by I1
  EXPECT_EQ(t.number(XrefKind::kPerson, "X1"), 15);
  EXPECT_EQ(t.number(XrefKind::kPerson, "abc"), 16);
  EXPECT_EQ(t.highest(XrefKind::kPerson), 16);
  EXPECT_EQ(t.number(XrefKind::kPerson, "I99"), 0);  // never supplied
  EXPECT_EQ(t.number(XrefKind::kPerson, "Q12"), 0);  // 12 is P12's, not every key's
  EXPECT_EQ(t.number(XrefKind::kFamily, "I3"), 0);   // kinds are apart
}

TEST(ImportText, Dates) {
  struct Case {
    const char* name;
    const char* value;
    Dialect dialect;
    // Month times 100 plus day: 12 JAN is 112, JAN alone 100, a lone year 0. An unknown part is
    // left 0 and the rest kept, so "12 XYZ 1950" gives 12 and "123 JAN 1950" gives 100.
    int year, mmdd;
    bool uncertain;
  };
  const Case cases[] = {
      {"day month year", "12 JAN 1950", Dialect::kPaf21, 1950, 112, false},
      {"month and year", "JAN 1950", Dialect::kPaf21, 1950, 100, false},
      {"lone number is the year", "1950", Dialect::kPaf21, 1950, 0, false},
      {"AB word and a year", "ABOUT 1850", Dialect::kPaf21, 1850, 0, true},
      {"ABT", "ABT 3 MAR 1850", Dialect::kPaf21, 1850, 303, true},
      {"BEF does not give the day as year", "BEF 23 JUL 1930", Dialect::kPaf21, 1930, 723, true},
      {"AFT", "AFT 1900", Dialect::kPaf21, 1900, 0, true},
      {"EST", "EST 1799", Dialect::kPaf21, 1799, 0, true},
      {"CAL", "CAL 1 FEB 1700", Dialect::kPaf21, 1700, 201, true},
      {"range keeps its first date", "BET 1900 AND 1910", Dialect::kPaf21, 1900, 0, true},
      {"FROM TO", "FROM 5 MAY 1901 TO 1905", Dialect::kPaf21, 1901, 505, true},
      {"INT", "INT 1 JAN 1900 (about then)", Dialect::kPaf21, 1900, 101, true},
      {"qualifier after the year", "1850A", Dialect::kPaf21, 1850, 0, true},
      {"word qualifier not overwritten", "ABT 1850X", Dialect::kPaf21, 1850, 0, true},
      {"mixed case month", "3 Feb 1850", Dialect::kPaf21, 1850, 203, false},
      {"calendar escape", "@#DGREGORIAN@ 4 JUL 1776", Dialect::kPaf21, 1776, 704, false},
      {"no date", "", Dialect::kPaf21, 0, 0, false},
      // Beside the usual forms (read at once): what is read by the rules in full.
      {"two-digit day", "31 DEC 1999", Dialect::kPaf21, 1999, 1231, false},
      {"four-letter month", "11 SEPT 1735", Dialect::kPaf21, 1735, 911, false},
      {"no month name", "12 XYZ 1950", Dialect::kPaf21, 1950, 12, false},
      {"year 0", "12 JAN 0000", Dialect::kPaf21, 0, 112, false},
      {"five-digit year", "12 JAN 19500", Dialect::kPaf21, 0, 112, false},
      {"blank at the end", "1950 ", Dialect::kPaf21, 1950, 0, false},
      {"blank at the start", " APR 1772", Dialect::kPaf21, 1772, 400, false},
      {"three-digit day", "123 JAN 1950", Dialect::kPaf21, 1950, 100, false},
      {"PAF 2.0 digits", "18500203 ", Dialect::kPaf20, 1850, 203, false},
      {"PAF 2.0 uncertain", "18520000A", Dialect::kPaf20, 1852, 0, true},
      {"PAF 2.0 D prefix", "D     19000101", Dialect::kPaf20, 1900, 101, false},
      {"PAF 2.0 zeros", "00000000", Dialect::kPaf20, 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The PAF 2.0 dialect reads eight digits as year, month and day: "18500203 " is 1850 and 203,
    // and an A after the digits makes the date uncertain.
    const ParsedDate d = parse_date(c.value, c.dialect);
    EXPECT_EQ(d.year, c.year);
    EXPECT_EQ(d.mmdd, c.mmdd);
    EXPECT_EQ(d.uncertain(), c.uncertain);
  }
  // The table can only show year 0 for these digits; has_year is what tells that a year was read.
  EXPECT_TRUE(parse_date("00000000", Dialect::kPaf20).has_year);  // a stored year of 0
}

TEST(ImportText, Names) {
  struct Case {
    const char* name;
    const char* value;
    const char* surname;
    const char* given;
  };
  // Without slashes a comma puts the surname first, and with neither the whole value is the given
  // name. The blank before a slash stays in the given name ("John "), while the one after a comma
  // goes. The last row shows the widths: 20 characters of surname and 30 of given name.
  const Case cases[] = {
      {"slashes", "John Henry/Smith/", "Smith", "John Henry"},
      {"suffix ignored", "John /Smith/ Jr", "Smith", "John "},
      {"no closing slash", "Ann /Brown", "Brown", "Ann "},
      {"surname only", "/Smith/", "Smith", ""},
      {"comma form", "Smith, John", "Smith", "John"},
      {"given only", "Nobody", "", "Nobody"},
      {"cut to width", "Alexandrina Victoria Maud Lucy Anne/Greenwood-Whitfield-Smythe/",
       "Greenwood-Whitfield-", "Alexandrina Victoria Maud Lucy"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const ParsedName n = parse_name(c.value);
    EXPECT_EQ(n.surname, c.surname);
    EXPECT_EQ(n.given, c.given);
  }
}

}  // namespace
}  // namespace tav::tavgedcm
