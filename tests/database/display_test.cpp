// The shared display forms: dates, markers, the four name formats, short names and ages.
#include "common/database/display.h"

#include <gtest/gtest.h>

#include <climits>

#include "common/database/address_record.h"

namespace tav::db {
namespace {

// The fields not set here keep the record's defaults.
PersonRecord named(std::string_view surname, std::string_view given) {
  PersonRecord p;
  p.set_SURNAME(surname);
  p.set_GIVEN(given);
  return p;
}

// The formatters return the full 52-column field, so the short expected texts are padded to match:
// "John Smith" gains 42 blanks. Texts that end in an ID field are already 52 long.
std::string pad52(std::string s) {
  s.resize(52, ' ');
  return s;
}

TEST(FormatDate, Table) {
  struct Case {
    const char* name;
    int year, mmdd;
    char fill;
    const char* want;
  } cases[] = {
      {"day month year", 1850, 203, ' ', " 3 Feb 1850"},
      {"two-digit day", 1850, 1231, ' ', "31 Dec 1850"},
      // Month 0 is "???" only where no year is shown.
      {"year with month/day 0", 1850, 0, ' ', "       1850"},
      {"death 9999 without month or day", 9999, 0, ' ', "   ???     "},
      {"month 13 is not shown, day 0 blank", 1850, 1300, ' ', "       1850"},
      {"unknown date in blank fill", 0, 0, ' ', "           "},
      {"unknown date in underscore fill", 0, 0, '_', "___________"},
      {"fill only for a wholly unknown date", 1850, 1300, '_', "       1850"},
      {"day and month without year", 0, 1225, ' ', "25 Dec     "},
      {"day without month", 1850, 5, ' ', " 5     1850"},
      {"day without month or year", 0, 5, ' ', " 5 ???     "},
      {"three-digit year", 850, 101, ' ', " 1 Jan  850"},
      {"9999 keeps month and day", 9999, 704, ' ', " 4 Jul     "},
      {"negative year not shown", -5, 0, ' ', "   ???     "},
      // Digit widths at each edge of the year and the day.
      {"year 1", 1, 101, ' ', " 1 Jan    1"},
      {"year 99", 99, 1010, ' ', "10 Oct   99"},
      {"year 100", 100, 0, ' ', "        100"},
      {"year 1000", 1000, 229, ' ', "29 Feb 1000"},
      {"year 9998", 9998, 1299, ' ', "99 Dec 9998"},
      // Damaged values: what a broken record can hold.
      {"negative day, month 0", 0, -5, ' ', "   ???     "},
      {"negative month and day", 1850, -101, ' ', "       1850"},
      {"month and day 99", 1850, 9999, ' ', "99     1850"},
      {"month 15, year 100", 100, 1505, ' ', " 5      100"},
      {"year above 9999", 32767, 612, ' ', "12 Jun     "},
      {"lowest int both", INT_MIN, INT_MIN, '_', "           "},
      {"highest int both", INT_MAX, INT_MAX, '_', "47         "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(format_date(c.year, c.mmdd, c.fill), c.want);
  }
}

// Bits 16 and 32 belong to the birth, 64 and 128 to the death, and the kind picks the pair. The
// four low bits, 15 together, have no effect on dates. No row sets both bits of the pair it asks
// for, so that result is not fixed here.
TEST(DateMarker, Table) {
  struct Case {
    const char* name;
    int flags;
    DateKind kind;
    char want;
  } cases[] = {
      {"none", 0, DateKind::kBirth, ' '},
      {"birth uncertain", 16, DateKind::kBirth, '?'},
      {"birth confirmed", 32, DateKind::kBirth, '!'},
      {"death bits do not mark the birth", 64 | 128, DateKind::kBirth, ' '},
      {"death uncertain", 64, DateKind::kDeath, '?'},
      {"death confirmed", 128, DateKind::kDeath, '!'},
      {"parent links do not mark dates", 15, DateKind::kDeath, ' '},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(date_marker(c.flags, c.kind), c.want);
  }
}

// Formats 1 and 2 put the surname first with a comma, 3 and 4 put it last; 2 and 4 capitalise it.
// A link code of 1, 2 or 3 puts one marker character in front and shifts the rest right. Only a to
// z are capitalised, so bytes such as \x81 stay as they are.
TEST(FormatName, Table) {
  // These fill the 20-column surname and the 30-column given names completely, leaving no trailing
  // blank to mark where the name ends. They also reach the 52-column limit: marker 1, surname 20,
  // comma and blank 2, which leaves 29 of the 30 given-name characters.
  const std::string full20 = "Abcdefghijklmnopqrst";
  const std::string full30 = "Abcdefghijklmnopqrstuvwxyzabcd";
  struct Case {
    const char* name;
    std::string surname, given;
    int format, link;
    bool show_id;
    int id;
    // Written without trailing blanks. The ID field takes the last 10 columns, so a name keeps 42:
    // surname 20, comma and blank 2, given names 20.
    std::string want;
  } cases[] = {
      {"format 1", "Smith", "John Henry", 1, 0, false, 0, "Smith, John Henry"},
      {"format 2", "Smith", "John Henry", 2, 0, false, 0, "SMITH, John Henry"},
      {"format 3", "Smith", "John Henry", 3, 0, false, 0, "John Henry Smith"},
      {"format 4", "Smith", "John Henry", 4, 0, false, 0, "John Henry SMITH"},
      {"format 4 capitals the whole surname", "van der Berg", "Anna", 4, 0, false, 0,
       "Anna VAN DER BERG"},
      {"format 2 keeps other characters", "o'Hara-\x81x", "Kate", 2, 0, false, 0,
       "O'HARA-\x81X, Kate"},
      {"adoptive marker", "Smith", "John", 1, 1, false, 0, "*Smith, John"},
      {"second marker", "Smith", "John", 3, 2, false, 0, "?John Smith"},
      {"both markers", "Smith", "John", 1, 3, false, 0, "iSmith, John"},
      {"empty surname in format 1", "", "John Henry", 1, 0, false, 0, "John Henry"},
      {"empty surname with a marker", "", "John", 1, 1, false, 0, "*, John"},
      {"empty given names in format 3", "Smith", "", 3, 0, false, 0, "Smith"},
      // With a marker e is 2, not 1: the surname goes to e + 1.
      {"empty given names with a marker in format 4", "Smith", "", 4, 2, false, 0, "? SMITH"},
      {"format 4 capitals a-z only, up to the double blank", "d'\x84rby", "Jo", 4, 0, false, 0,
       "Jo D'\x84RBY"},
      {"only the two low bits are a link code", "Smith", "John", 1, 4 | 1, false, 0,
       "*Smith, John"},
      {"bits above the code give no marker", "Smith", "John", 1, 4, false, 0, "Smith, John"},
      {"negative ID right-aligned", "Smith", "John", 1, 0, true, -42,
       "Smith, John" + std::string(31, ' ') + "(ID=  -42)"},
      {"full surname: comma right after it", full20, "John", 1, 0, false, 0, full20 + ", John"},
      {"full surname and marker in format 2", full20, "John", 2, 1, false, 0,
       "*ABCDEFGHIJKLMNOPQRST, John"},
      {"full given names in format 3", "Smith", full30, 3, 0, false, 0, full30 + " Smith"},
      {"full given names, marker, full surname", full20, full30, 3, 2, false, 0,
       "?" + full30 + " " + full20},
      {"full fields in format 1 are cut at 52", full20, full30, 1, 1, false, 0,
       "*" + full20 + ", " + full30.substr(0, 29)},
      {"ID field", "Smith", "John", 1, 0, true, 12,
       "Smith, John" + std::string(31, ' ') + "(ID=   12)"},
      {"ID field of five digits", "Smith", "John", 3, 0, true, 32767,
       "John Smith" + std::string(32, ' ') + "(ID=32767)"},
      {"ID field overwrites a long name", full20, full30, 1, 0, true, 7,
       full20 + ", " + full30.substr(0, 20) + "(ID=    7)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const PersonRecord p = named(c.surname, c.given);
    EXPECT_EQ(format_name(p, c.format, c.link, c.show_id, c.id), pad52(c.want));
  }
}

// The form is given names, one blank, surname, with no marker and no ID. In "John  Henry" the
// blanks are at index 4 and 5; the surname starts at 5 and replaces the rest, including the final
// y at index 10, which lies beyond the end of "Smith".
TEST(ShortName, Table) {
  const std::string full30 = "Abcdefghijklmnopqrstuvwxyzabcd";
  struct Case {
    const char* name;
    std::string surname, given, want;
  } cases[] = {
      {"given names and surname", "Smith", "John Henry", "John Henry Smith"},
      {"no given names", "Smith", "", "Smith"},
      {"full given names", "Smith", full30, full30 + " Smith"},
      {"full surname", "Abcdefghijklmnopqrst", "Jo", "Jo Abcdefghijklmnopqrst"},
      {"no names at all", "", "", ""},
      // The surname goes where the search met a blank right at the position reached.
      {"double blank inside the given names", "Smith", "John  Henry", "John Smith"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(short_name(named(c.surname, c.given)), pad52(c.want));
  }
}

TEST(Markers, LinkCharacters) {
  EXPECT_EQ(link_marker(1), '*');
  EXPECT_EQ(link_marker(2), '?');
  EXPECT_EQ(link_marker(3), 'i');
  EXPECT_EQ(link_flag_char(0), ' ');
  EXPECT_EQ(link_flag_char(1), '*');
  EXPECT_EQ(link_flag_char(2), '?');
  EXPECT_EQ(link_flag_char(3), 'I');
}

// The age is the difference of the years, less one if the death's month and day come before the
// birth's: 1850 to 1900 is 50, and 503 before 512 makes it 49. Year 0 or 9999 at the death, or an
// unknown birth year, gives three blanks, as does an age of 1000 or more.
TEST(Ages, AgeAtDeath) {
  struct Case {
    const char* name;
    int by, bmmdd, dy, dmmdd;
    std::string want;
  } cases[] = {
      {"birthday not yet reached", 1850, 512, 1900, 503, " 49"},
      {"birthday reached", 1850, 512, 1900, 512, " 50"},
      {"death 9999: no age", 1850, 512, 9999, 0, "   "},
      {"living: no age", 1850, 512, 0, 0, "   "},
      {"birth unknown: no age", 0, 0, 1900, 0, "   "},
      {"one digit", 1899, 0, 1904, 0, "  5"},
      {"three digits", 1700, 0, 1800, 0, "100"},
      {"a thousand or more: blank", 800, 0, 1900, 0, "   "},
      {"negative keeps its sign", 1900, 0, 1897, 0, " -3"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PersonRecord p;
    p.set_BYEAR(c.by);
    p.set_BMMDD(c.bmmdd);
    p.set_DYEAR(c.dy);
    p.set_DMMDD(c.dmmdd);
    EXPECT_EQ(age_text(age_at_death(p)), c.want);
  }
  // The arguments are the two month-day values. If either is 0 the age may be a year off, which
  // the question mark shows.
  EXPECT_EQ(age_mark(512, 503), ' ');
  EXPECT_EQ(age_mark(0, 503), '?');
  EXPECT_EQ(age_mark(512, 0), '?');
}

// The buffer forms write every byte of their field whatever the buffer held before, and
// agree with the string forms.
TEST(BufferForms, OverwriteStaleBytesAndMatchStrings) {
  struct DateCase {
    int year, mmdd;
    char fill;
  } dates[] = {{1850, 203, ' '}, {0, 0, '_'},   {9999, 0, ' '},    {0, 5, ' '},
               {850, 1231, '_'}, {-5, -1, ' '}, {1850, 1300, ' '}, {2026, 9999, ' '}};
  for (const DateCase& c : dates) {
    char buf[kDateWidth];
    // Any column the formatter leaves unwritten would still hold x and make the comparison fail.
    std::fill(std::begin(buf), std::end(buf), 'x');
    EXPECT_EQ(format_date(buf, c.year, c.mmdd, c.fill), format_date(c.year, c.mmdd, c.fill));
  }
  // Matched with want by index, so both lists must keep the same order and length. Negative ages
  // don't follow the rule for large ones: 1000 is blank, but -999 loses its sign and -5000 shows
  // its last three digits, 000.
  const std::optional<int> ages[] = {std::nullopt, 0, 5, 49, 100, 999, 1000, -3, -45, -999, -5000};
  const char* want[] = {"   ", "  0", "  5", " 49", "100", "999",
                        "   ", " -3", "-45", "999", "000"};
  for (size_t i = 0; i < std::size(ages); ++i) {
    char buf[kAgeWidth] = {'x', 'x', 'x'};
    EXPECT_EQ(age_text(buf, ages[i]), want[i]) << i;
    EXPECT_EQ(age_text(ages[i]), want[i]) << i;
  }
  const PersonRecord p = named("Smith", "John Henry");
  for (int format = 1; format <= 4; ++format) {
    char buf[kNameWidth];
    std::fill(std::begin(buf), std::end(buf), 'x');
    // The ID has six digits, one more than its column holds. The two forms are compared only with
    // each other, so this doesn't fix how such an ID looks.
    EXPECT_EQ(format_name(buf, p, format, 1, true, 123456),
              format_name(p, format, 1, true, 123456));
  }
}

TEST(Ages, YearsMarried) {
  // One marriage and two partners are changed step by step, and each check relies on the values
  // set before it, so the order of the steps matters.
  MarriageRecord m;
  m.set_marriage_date(1868, 516);
  PersonRecord h, w;
  h.set_DYEAR(1912);
  h.set_DMMDD(1119);
  w.set_DYEAR(1910);
  w.set_DMMDD(0);
  // She died first, in 1910: 42 years from 1868, less one because her month-day 0 counts as before
  // 516.
  EXPECT_EQ(years_married(m, &h, &w), 41) << "to the earlier death";
  EXPECT_EQ(years_married_mark(m, &h, &w), '?') << "her death has no month/day";
  // With only the husband given, his death on 1119 in 1912 is past the anniversary, so the full 44
  // years count.
  EXPECT_EQ(years_married(m, &h, nullptr), 44);
  EXPECT_EQ(years_married_mark(m, &h, nullptr), ' ');
  // A known end date takes precedence over both deaths: 1868 to 1880 is 12, less one because 302
  // comes before 516.
  m.set_end_date(1880, 302);
  EXPECT_EQ(years_married(m, &h, &w), 11) << "to the end date";
  EXPECT_EQ(years_married_mark(m, &h, &w), ' ');
  // Year 9999 is now in both the end date and her death, so only his death in 1912 is left to
  // count to.
  m.set_end_date(9999, 0);
  w.set_DYEAR(9999);
  EXPECT_EQ(years_married(m, &h, &w), 44) << "9999 is no known end";
  EXPECT_EQ(years_married(m, nullptr, nullptr), std::nullopt);
  // A month and day without a year are not enough to count from, even though his death is known.
  m.set_marriage_date(0, 516);
  EXPECT_EQ(years_married(m, &h, &w), std::nullopt);
}

// Only a wholly blank field is replaced, over its full length; the trailing blanks of a field with
// text stay blank.
TEST(Fill, BlankFieldsBecomeFill) {
  EXPECT_EQ(filled("Boston                ", '_'), "Boston                ");
  EXPECT_EQ(filled("                      ", '_'), std::string(22, '_'));
  EXPECT_EQ(filled("    ", ' '), "    ");
}

// The first column holds the sign, blank for zero and above, and one blank follows the number.
TEST(Numbers, FreeForm) {
  EXPECT_EQ(free_number(12), " 12 ");
  EXPECT_EQ(free_number(0), " 0 ");
  EXPECT_EQ(free_number(-3), "-3 ");
}

// The parts are padded with zeros to 3, 3 and 4 digits. Three zeros mean no phone and give empty
// text, not "000-000-0000".
TEST(Phone, Table) {
  struct Case {
    const char* name;
    int area, exchange, number;
    std::string want;
  } cases[] = {
      {"no phone", 0, 0, 0, ""},
      {"zero padded", 61, 5, 34, "061-005-0034"},
      {"full", 617, 555, 1234, "617-555-1234"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    AddressRecord a;
    a.set_phone(c.area, c.exchange, c.number);
    EXPECT_EQ(format_phone(a), c.want);
  }
}

}  // namespace
}  // namespace tav::db
