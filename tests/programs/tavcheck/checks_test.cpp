// The plausibility rules over small builder databases: each case switches on the options it
// is about and lists the exact report lines expected.
#include <gtest/gtest.h>

#include <functional>

#include "programs/tavcheck/date_rules.h"
#include "tests/programs/tavcheck/fixture.h"

namespace tav::tavcheck::test {
namespace {

using Build = std::function<void(db::DatabaseBuilder&)>;

// John (1, M, 1850-1910) and Mary (2, F, 1852-1915), married 1875, and their son Tom
// (3, 1880-1950); `change` is applied to the records before they are linked.
Build couple(std::function<void(db::DatabaseBuilder&)> change = {}) {
  // The change is captured by value because the returned function runs long after couple() has
  // ended. Cases name people by number, so the order of the person() calls below fixes the IDs:
  // John 1, Mary 2, Tom 3.
  return [change](db::DatabaseBuilder& b) {
    int john = b.person("Smith", "John", 'M').born(1850, 203).died(1910);
    int mary = b.person("Brown", "Mary", 'F').born(1852).died(1915);
    b.marry(john, mary).on(1875, 612);
    b.person("Smith", "Tom", 'M').born(1880).died(1950).parents(john, mary);
    // Runs last so that a case can overwrite any of the values set above. The guard is needed
    // because calling an empty std::function throws, and couple() without an argument passes one.
    if (change) change(b);
  };
}

// One row of the rule table: a family, the options in force and the full list of findings. The
// year stands for "this year" in the future-date and age checks, so results do not depend on the
// clock; date_code picks the layout of dates in the messages. Most rows leave both at their
// defaults.
struct Case {
  const char* name;
  Build build;
  Parameters p;
  std::vector<std::string> expected;
  int year = 1992;
  int date_code = 1;
};

// Default-constructed, with no selection by only(), so the sound family must pass under the
// options as they start out.
const Parameters kAll;

// Most rows damage one value of the sound couple and run the rule concerned, so the side effects
// of the change on other rules stay out of the result. Expected numbers follow from the dates in
// couple(): a marriage moved to 1862 makes John 1862 - 1850 = 12 and Mary 10, and Tom without a
// death is 1992 - 1880 = 112. A second line for the same person starts with nine blanks in place
// of the ID.
std::vector<Case> cases() {
  return {
      {"a sound family has no findings", couple(), kAll, {}},
      {"a year-only birth date is valid",
       couple([](auto& b) { b.person(1).born(1850, 0); }),
       only({1}),
       {}},
      {"month 13 is invalid",
       couple([](auto& b) { b.person(1).born(1850, 1301); }),
       only({1}),
       {"ID=1     Invalid Birth Date=13-01-1850"}},
      {"day 32 is invalid",
       couple([](auto& b) { b.person(1).born(1850, 132); }),
       only({1}),
       {"ID=1     Invalid Birth Date=01-32-1850"}},
      {"31 April is invalid",
       couple([](auto& b) { b.person(1).born(1850, 431); }),
       only({1}),
       {"ID=1     Invalid Birth Date=04-31-1850"}},
      {"29 February 1900 is invalid",
       couple([](auto& b) { b.person(1).born(1900, 229); }),
       only({1}),
       {"ID=1     Invalid Birth Date=02-29-1900"}},
      {"29 February 1896 and 1600 are valid",
       couple([](auto& b) {
         // 1896 divides by 4 and 1600 by 400, so both have a 29 February; 1900, in the row before,
         // divides by 100 but not by 400. Mary's birth in 1600 makes her age absurd, which goes
         // unreported because only rule 1 runs.
         b.person(1).born(1896, 229);
         b.person(2).born(1600, 229);
       }),
       only({1}),
       {}},
      {"a birth after this year",
       couple([](auto& b) { b.person(3).born(1993).died(0); }),
       only({1}),
       {"ID=3     Invalid Birth Date=00-00-1993"}},
      {"a death of 9999 is neither future nor checked for age",
       couple([](auto& b) { b.person(1).died(9999); }),
       only({1, 2}),
       {}},
      {"a death after this year",
       couple([](auto& b) { b.person(1).died(1993, 101); }),
       only({1}),
       {"ID=1     Invalid Death Date=01-01-1993"}},
      {"a death before the birth names the birth year",
       couple([](auto& b) { b.person(1).died(1840); }),
       only({1}),
       {"ID=1     Invalid Death Date=00-00-1840, Birth year=1850"}},
      {"dates in the second format",
       couple([](auto& b) { b.person(1).born(1850, 132); }),
       only({1}),
       {"ID=1     Invalid Birth Date=32.01.1850"},
       1992,
       2},
      {"dates in the third format",
       couple([](auto& b) { b.person(1).born(1850, 132); }),
       only({1}),
       {"ID=1     Invalid Birth Date=1850.01.32"},
       1992,
       3},
      {"a marriage ending before it began, from both sides",
       couple([](auto& b) { b.marriage(1).ended(1870); }),
       only({1}),
       {"ID=1     Invalid Marriage End Date=00-00-1870, Begin year=1875",
        "ID=2     Invalid Marriage End Date=00-00-1870, Begin year=1875"}},
      {"marriage dates are not checked without MD",
       couple([](auto& b) { b.marriage(1).ended(1870); }),
       [] {
         // The lambda is called on the spot, as a row needs a finished Parameters value. The
         // family is the one that gives two findings in the row before, so the empty list here is
         // due to MD alone.
         Parameters p = only({1});
         p.set_field("MD", "N");
         return p;
       }(),
       {}},
      {"person dates are not checked without ND",
       couple([](auto& b) { b.person(1).born(1850, 1301); }),
       [] {
         // A blank switches the check off just as "N" does for MD above. The birth date 1301,
         // month 13, is reported when ND is left alone.
         Parameters p = only({1});
         p.set_field("ND", " ");
         return p;
       }(),
       {}},
      {"an address in the future",
       couple([](auto& b) { b.person(3).address().from(1993); }),
       only({1}),
       {"ID=3     Invalid Personal Address Begin Date=00-00-1993"}},
      {"an occupation with a bad end date",
       couple([](auto& b) { b.occupation(1, "Farmer").from(1870).to(1880, 1345); }),
       only({1}),
       {"ID=1     Invalid Work End Date=13-45-1880"}},
      {"the address of an education record",
       couple([](auto& b) { b.education(3, "School", "", "", "").address().from(1993); }),
       only({1}),
       {"ID=3     Invalid Education Address Begin Date=00-00-1993"}},
      {"the address of a marriage, once for the couple",
       couple([](auto& b) { b.marriage(1).address().from(1890).to(1885); }),
       only({1}),
       {"ID=1     Invalid Marriage Address End Date=00-00-1885, Begin year=1890"}},
      {"an age above the highest",
       couple([](auto& b) { b.person(1).died(1960); }),
       only({2}),
       {"ID=1     Age = 110"}},
      {"the living are as old as this year makes them",
       couple([](auto& b) { b.person(3).died(0); }),
       only({2}),
       {"ID=3     Age = 112"}},
      {"a negative age",
       couple([](auto& b) { b.person(1).died(1840); }),
       only({2}),
       {"ID=1     Age =-10"}},
      {"married too young, both spouses",
       couple([](auto& b) { b.marriage(1).on(1862); }),
       only({3}),
       {"ID=1     Married to spouse with ID=2 at age  12",
        "ID=2     Married to spouse with ID=1 at age  10"}},
      {"married too old",
       couple([](auto& b) { b.marriage(1).on(1940); }),
       only({3}),
       {"ID=1     Married to spouse with ID=2 at age  90",
        "ID=2     Married to spouse with ID=1 at age  88"}},
      {"spouses far apart in age, once for the couple",
       couple([](auto& b) { b.person(2).born(1910).died(0); }),
       only({4}),
       {"ID=1     spouse with ID=2 differs in age by 60 years"}},
      {"parents too young",
       couple([](auto& b) { b.person(3).born(1862); }),
       only({5}),
       {"ID=3     father was  12 years old when this person was born",
        "         mother was  10 years old when this person was born"}},
      {"a father too old",
       couple([](auto& b) { b.person(3).born(1916); }),
       only({5}),
       {"ID=3     father was  66 years old when this person was born"}},
      {"parents who are not married, for each child",
       [](db::DatabaseBuilder& b) {
         // There is no marry() call, so John and Mary are parents without a marriage, and each
         // child is reported once from the father's side and once from the mother's.
         int john = b.person("Smith", "John", 'M').born(1850);
         int mary = b.person("Brown", "Mary", 'F').born(1852);
         b.person("Smith", "Tom", 'M').born(1880).parents(john, mary);
         b.person("Smith", "Ann", 'F').born(1882).parents(john, mary);
         // Bob, ID 5, has no mother on record, so there is no couple to compare and he appears in
         // none of the expected lines.
         b.person("Smith", "Bob", 'M').born(1884).parents(john, 0);
       },
       only({6}),
       {"ID=1     not married to mother of child with ID= 3",
        "         not married to mother of child with ID= 4",
        "ID=2     not married to father of child with ID= 3",
        "         not married to father of child with ID= 4"}},
      {"a blank marriage record",
       [](db::DatabaseBuilder& b) {
         // The 0 leaves the marriage without a second spouse and no date is added, which is what
         // makes the record count as blank.
         int john = b.person("Smith", "John", 'M').born(1850);
         b.marry(john, 0);
       },
       only({7}),
       {"ID=1     has Blank marriage record"}},
      {"a child with another surname (Soundex)",
       couple([](auto& b) { b.person(3).record().set_SURNAME("Jones"); }),
       only({8}),
       {"ID=1     Child with ID=3 has surname with soundex different from father's"}},
      {"the same Soundex passes, the same surname does not",
       couple([](auto& b) { b.person(3).record().set_SURNAME("Smyth"); }),
       [] {
         // With SE set and SS blank the surnames are compared by spelling. Smyth and Smith share
         // the code S530, so the Soundex comparison would pass them, but the spelling differs. The
         // two blanks in the expected message stand where the Soundex wording would be.
         Parameters p = only({8});
         p.set_field("SE", "X");
         p.set_field("SS", " ");
         return p;
       }(),
       {"ID=1     Child with ID=3 has surname  different from father's"}},
      {"a child of an adoptive father is never reported",
       couple([](auto& b) { b.person(3).father_link(1).record().set_SURNAME("Jones"); }),
       only({8}),
       {}},
      {"a sex code that is neither",
       couple([](auto& b) { b.person(3).record().set_SEX('U'); }),
       only({9}),
       {"ID=3     has invalid SEX Code=U"}},
      {"parents of the wrong sex",
       couple([](auto& b) {
         // Both parents are changed so that one run covers the father's line and the mother's; the
         // second belongs to the same child and so has its ID blanked.
         b.person(1).record().set_SEX('F');
         b.person(2).record().set_SEX('M');
       }),
       only({10}),
       {"ID=3     father has sex=F", "         mother has sex=M"}},
      {"spouses of the same sex, once for the couple",
       couple([](auto& b) { b.person(2).record().set_SEX('M'); }),
       only({11}),
       {"ID=1     has same sex as spouse with ID=2"}},
      {"other sex codes",
       couple([](auto& b) {
         b.person(1).record().set_SEX('H');
         b.person(2).record().set_SEX('W');
         b.person(3).record().set_SEX('H');
       }),
       [] {
         // MSC and FSC replace the codes for the two sexes. All three people are recoded to match,
         // so neither the code check (9) nor the parents' check (10) has anything to report.
         Parameters p = only({9, 10});
         p.set_field("MSC", "H");
         p.set_field("FSC", "W");
         return p;
       }(),
       {}},
  };
}

TEST(Checks, FindExactlyTheErrorsOfEachRule) {
  for (const Case& c : cases()) {
    SCOPED_TRACE(c.name);
    // A new fixture and builder for each row: IDs start again at 1 and the sink holds no findings
    // of the row before.
    CheckFixture f;
    db::DatabaseBuilder b;
    c.build(b);
    std::vector<std::string> lines = f.check(b, c.p, c.year, c.date_code);
    // Repeated IDs are blanked as the report writes them.
    for (size_t i = 1; i < lines.size(); ++i) {
      // sink.ids runs parallel to lines. The comparison uses the IDs and not the text, since the
      // line before may already have lost its own ID columns; this way a third line for one person
      // is blanked too.
      if (f.sink.ids[i] == f.sink.ids[i - 1]) lines[i].replace(0, 9, std::string(9, ' '));
    }
    // The whole list is compared, so an extra finding, a missing one or a changed order fails the
    // row.
    EXPECT_EQ(lines, c.expected);
  }
}

// The table has this couple reported once, under ID 1. If the check left such couples to the lower
// ID, a run limited to Mary would miss it; the last argument of check() is that list of IDs.
TEST(Checks, ACoupleIsComparedFromTheCheckedSide) {
  CheckFixture f;
  db::DatabaseBuilder b;
  couple([](auto& bb) { bb.person(2).record().set_SEX('M'); })(b);
  // Only the wife (ID 2) is checked: the couple is compared from her side.
  EXPECT_EQ(f.check(b, only({11}), 1992, 1, {2}),
            std::vector<std::string>{"ID=2     has same sex as spouse with ID=1"});
}

// Following the sibling links blindly would go 3, 4, 3, 4 without end. The exact list proves both
// that the walk stops and that no child is reported twice. The ID stands on both lines here
// because the blanking is done in the table test, not by check().
TEST(Checks, ALoopingChildChainEnds) {
  CheckFixture f;
  db::DatabaseBuilder b;
  couple()(b);
  b.person("Smith", "Ann", 'F').born(1882).parents(1, 2);
  b.finish();
  // The damage is written straight into the records after finish(), as the builder's own calls
  // describe sound families.
  b.person_record(4).set_FSIB(3);  // Tom -> Ann -> Tom ...
  b.person_record(1).set_MREC(0);  // and John has no marriage: his children are reported
  // Each child once; Mary still finds John on her marriage.
  EXPECT_EQ(f.check(b, only({6})),
            (std::vector<std::string>{"ID=1     not married to mother of child with ID= 3",
                                      "ID=1     not married to mother of child with ID= 4"}));
}

// The code is the first letter and three digits, filled up with zeros; a surname without a letter
// gives 0000.
struct SoundexCase {
  const char* name;
  const char* surname;
  const char* code;
};

// A letter whose digit equals the last one kept is dropped, and vowels do not reset that memory:
// in Tymczak m gives 5, c gives 2, and z and k are both dropped as further 2s, hence T520. In
// Pfister the f shares the digit of the P and is dropped, leaving 2, 3, 6. Coding ends at the
// first non-letter after the start, so O'Brien is only its O.
TEST(Soundex, CodesOfSurnames) {
  const SoundexCase soundex_cases[] = {
      {"plain", "Smith", "S530"},
      {"same sound", "Smyth               ", "S530"},
      {"short", "Lee", "L000"},
      {"first letter's digit is remembered", "Pfister", "P236"},
      {"a 0 does not separate equal digits", "Tymczak", "T520"},
      {"h between equal digits", "Ashcraft", "A261"},
      {"leading non-letters skipped, stop at the next", "  O'Brien", "O000"},
      {"lower case", "mc donald", "M200"},
      {"no letter", "    ", "0000"},
  };
  for (const SoundexCase& c : soundex_cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(soundex(c.surname), c.code);
  }
}

struct DateCase {
  const char* name;
  // mmdd is month times 100 plus day, so 1200 is December with the day unknown and 132 is 32
  // January.
  int year, mmdd;
  bool valid;
};

TEST(DateRule, ValidAndInvalidDates) {
  const DateCase date_cases[] = {
      {"unknown", 0, 0, true},           {"year only", 1850, 0, true},
      {"day unknown", 1850, 1200, true}, {"month 13", 1850, 1301, false},
      {"day 32", 1850, 132, false},      {"30 April", 1850, 430, true},
      {"31 April", 1850, 431, false},    {"29 Feb 1900", 1900, 229, false},
      {"29 Feb 2000", 2000, 229, true},  {"29 Feb 1991", 1991, 229, false},
      {"next year", 1993, 0, false},     {"known, date unknown", 9999, 0, true},
  };
  for (const DateCase& c : date_cases) {
    SCOPED_TRACE(c.name);
    // The last argument is this year. The 1993 row is judged in 2026 - 34 = 1992, so that 1993
    // lies one year ahead; the others use 2026. Year 9999 passes although it is later than either.
    EXPECT_EQ(valid_date(c.year, c.mmdd, 2026 - (c.year == 1993 ? 34 : 0)), c.valid);
  }
}

// Formatting does not judge the date: month 99 or a negative value is still written out. Month and
// day take two places and the year four, sign included, so -102 splits into -1 and -2 and year -5
// becomes -005. A longer year such as 32767 is not cut.
TEST(DateRule, ReportDatesInTheThreeFormats) {
  struct ReportDateCase {
    int year, mmdd, code;
    const char* text;
  };
  const ReportDateCase cases[] = {
      {1850, 203, 1, "02-03-1850"},    {1850, 203, 2, "03.02.1850"}, {1850, 203, 3, "1850.02.03"},
      {0, 0, 1, "00-00-0000"},         {9999, 0, 3, "9999.00.00"},   {1850, 9999, 1, "99-99-1850"},
      {32767, 1301, 2, "01.13.32767"}, {-5, -102, 1, "-1--2--005"},  {7, 1231, 3, "0007.12.31"},
  };
  for (const ReportDateCase& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(report_date(c.year, c.mmdd, c.code), c.text);
  }
}

// The report writes a line up to the first run of three blanks from column 10: a run of two
// stays, a run anywhere in its three positions ends it, and the ID columns blank for the same
// person.
TEST(ErrorLine, ReportTextEndsAtTheFirstRunOfThreeBlanks) {
  // The blanks between a short ID and column 10 must not count as a run, which is why the search
  // starts at the message. For ID 7 the message "   x" is a run at once, and the text shrinks to
  // "ID=7". A message ending in one blank is also cut, because the rest of the line after it is
  // blank.
  struct TextCase {
    const char* name;
    const char* message;  // from column 10
    bool same_person;
    const char* text;
  };
  const TextCase cases[] = {
      {"the blanks after the message", "Age = 110", false, "ID=7     Age = 110"},
      {"two blanks stay", "father was  12 years old", false, "ID=7     father was  12 years old"},
      {"a run cuts the rest", "a b  c   d", false, "ID=7     a b  c"},
      {"a run right at column 10", "   x", false, "ID=7"},
      {"a run after one character", "x   y", false, "ID=7     x"},
      {"a run after two characters", "xy   z", false, "ID=7     xy"},
      {"four blanks", "xyz    w", false, "ID=7     xyz"},
      {"the same person", "Age = 110", true, "         Age = 110"},
      {"no message", "", false, "ID=7"},
      {"no message, the same person", "", true, "    "},
      {"one blank at the end", "ab ", false, "ID=7     ab"},
      {"two blanks at the end", "ab  ", false, "ID=7     ab"},
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.name);
    Message m;
    m.add(c.message);
    EXPECT_EQ(report_text(error_line(7, m), c.same_person), c.text);
    // Filled beforehand to show that the direct form replaces the string and does not append to
    // it.
    std::string direct = "left over";
    report_text(7, m, c.same_person, &direct);  // the form that makes no whole line
    EXPECT_EQ(direct, c.text);
  }
  EXPECT_EQ(report_text("ID=7", false), "ID=7");  // shorter than the ID columns
  // A message that fills the line to column 133 has no blanks after it.
  Message full;
  // 200 characters are more than a message holds, so add() has to cut them to kCapacity.
  full.add(std::string(200, 'x'));
  std::string direct;
  report_text(123456, full, false, &direct);
  // The six-digit ID fills all nine ID columns, so the message follows with no blank between.
  EXPECT_EQ(direct, "ID=123456" + std::string(Message::kCapacity, 'x'));
  EXPECT_EQ(report_text(error_line(123456, full), false), direct);
}

}  // namespace
}  // namespace tav::tavcheck::test
