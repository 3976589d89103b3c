// The running-text layout of one report, over small databases: phrases, wrapping at the
// right edge, comment chains with braces, forced breaks and cut-offs, marriages, children,
// residences and information entries. Margin 0, so report columns are file columns.
#include <functional>
#include <string>
#include <vector>

#include "common/database/misc_record.h"
#include "common/database/record_types.h"
#include "common/platform/concat.h"
#include "tests/programs/tavffgrp/fixture.h"

namespace tav::tavffgrp::test {
namespace {

// One small database with its form width and the exact lines expected. The build function must add
// the subject first, since body() always selects ID 1.
struct LayoutCase {
  const char* name;
  int width;
  // The report options typed after "Y" (PID LIN SEP BKT BYP PNO REF), or "" to keep them.
  std::string options;
  std::function<void(db::DatabaseBuilder&)> build;  // the subject is ID 1
  std::vector<std::string> body;  // the lines after the title block, trailing blanks cut
};

// Builds the case's database, prints the report to a file through the key script and cuts the
// result down to the lines after the title block.
class LayoutTest : public FreeFormTest {
 protected:
  // The report of subject 1 in name format 1; the lines after the four of the title block.
  std::vector<std::string> body(const LayoutCase& c) {
    // The margin is the byte at index 40, so the string is brought to 41 characters before that
    // byte is set. A zero margin lets the expected lines match the file column for column.
    block_.options[2].resize(41, ' ');
    block_.options[2][40] = 0;  // margin 0
    set_width(c.width);
    db::DatabaseBuilder b;
    c.build(b);
    write(b);
    std::string keys = select_one(1) + "F4 " + to_file();
    // "N" keeps the stored options. "Y" opens them, the letters are typed in order and F1 closes
    // them. The name format follows in both cases.
    keys += c.options.empty() ? "\"N\" " : "\"Y\" " + c.options + " F1 ";
    run(keys + "\"1\" SPACE ");
    std::vector<std::string> lines;
    std::string text = report();
    size_t start = 0;
    // Takes only lines ended by a newline and stops at the first form feed mark, so later pages
    // are not compared.
    for (size_t nl; (nl = text.find('\n', start)) != std::string::npos; start = nl + 1) {
      std::string line = text.substr(start, nl - start);
      if (line == "<FF>") break;
      // On a line of blanks find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole
      // line is erased.
      line.erase(line.find_last_not_of(' ') + 1);
      lines.push_back(line);
    }
    // Without this check a report shorter than the title block would make the erase below run past
    // the end.
    if (lines.size() < 4) return {};
    lines.erase(lines.begin(), lines.begin() + 4);
    while (!lines.empty() && lines.back().empty()) lines.pop_back();
    return lines;
  }
};

// PID "N", no lineage, SEP, BKT, bypass none, no line references or page numbers.
std::string opts(char sep, char bkt, char pid = 'N') {
  // Puts one letter into the script as a quoted key with a blank after it.
  auto q = [](char c) { return concat("\"", std::string(1, c), "\" "); };
  return q(pid) + q('N') + q(sep) + q(bkt) + q('N') + q('N') + q('N');
}

// John is added first to become ID 1, and his parents are attached afterwards, once their IDs
// exist. The value 203 is 3 February, while 1300 leaves only the year to print: "Died 1921".
// Adam's two years give his age, 1880 - 1820 = 60.
void smith_family(db::DatabaseBuilder& b) {
  const int john = b.person("Smith", "John", 'M')
                       .born(1850, 203)
                       .birth_place("Boston")
                       .died(1921, 1300)
                       .death_place("Chicago");
  const int adam = b.person("Smith", "Adam", 'M').born(1820, 1300).died(1880, 1300);
  const int mary = b.person("Brown", "Mary", 'F');
  b.person(john).parents(adam, mary).comment("He was a farmer.");
}

// An empty comment is not attached at all, so the subject then has no comment chain.
void one_person(db::DatabaseBuilder& b, const std::string& comment) {
  auto p = b.person("Smith", "John", 'M');
  if (!comment.empty()) p.comment(comment);
}

TEST_F(LayoutTest, Cases) {
  // Continuation lines are indented by two, and the last column is kept for a blank or
  // punctuation. At width 30 that leaves 30 - 2 - 1 = 27 characters for a word. The 36 letters
  // therefore lose one per line for nine lines until the remaining 27 fit.
  const std::vector<LayoutCase> cases = {
      {"subject paragraph wraps at the right edge",
       80,
       opts('N', 'N'),
       smith_family,
       {"NAME: Smith, John, Born 3 Feb 1850 in Boston, Died 1921 in Chicago; FATHER:",
        "  Smith, Adam, Born 1820, Died 1880 at age 60; MOTHER: Brown, Mary; He was a",
        "  farmer."}},
      {"a birth place without a date follows Born directly",
       80,
       opts('N', 'N'),
       [](db::DatabaseBuilder& b) { b.person("Smith", "John", 'M').birth_place("Boston"); },
       {"NAME: Smith, John, Born in Boston"}},
      {"no birth data, no Born",
       80,
       opts('N', 'N'),
       [](db::DatabaseBuilder& b) { b.person("Smith", "John", 'M').died(1900, 1300); },
       {"NAME: Smith, John, Died 1900"}},
      {"braced text left out leaves no semicolon",
       80,
       opts('N', 'N'),
       [](db::DatabaseBuilder& b) { one_person(b, "{a family secret}"); },
       {"NAME: Smith, John"}},
      {"an unclosed brace prints the text before it",
       80,
       opts('N', 'N'),
       [](db::DatabaseBuilder& b) { one_person(b, "Seen in 1870 {rest of the note"); },
       {"NAME: Smith, John; Seen in 1870"}},
      {"braces blanked with Y, kept with S",
       80,
       opts('N', 'S'),
       [](db::DatabaseBuilder& b) { one_person(b, "A {braced} word"); },
       {"NAME: Smith, John; A {braced} word"}},
      {"a backslash ends the line, two give no empty line",
       80,
       opts('N', 'N'),
       [](db::DatabaseBuilder& b) { one_person(b, "One\\Two\\\\Three"); },
       {"NAME: Smith, John; One", "  Two", "  Three"}},
      {"five blanks cut the comment off",
       80,
       opts('N', 'N'),
       [](db::DatabaseBuilder& b) { one_person(b, "Before     after"); },
       {"NAME: Smith, John; Before"}},
      {"a word longer than a line goes one character per line until it fits",
       30,
       opts('N', 'N'),
       [](db::DatabaseBuilder& b) { one_person(b, std::string(36, 'x')); },
       {"NAME: Smith, John;", "  x", "  x", "  x", "  x", "  x", "  x", "  x", "  x", "  x",
        "  " + std::string(27, 'x')}},
      {"the last column is taken only by a blank or punctuation",
       30,
       opts('N', 'N'),
       [](db::DatabaseBuilder& b) { one_person(b, "abcdefghijk."); },
       // "NAME: Smith, John; abcdefghijk." would end in column 31; the cut is after ";".
       {"NAME: Smith, John;", "  abcdefghijk."}},
      {"a marriage to an unknown spouse, its comments left out",
       80,
       opts('N', 'N'),
       [](db::DatabaseBuilder& b) {
         // Spouse 0 stands for an unknown partner, printed as "(Unknown)". The marriage comment
         // must not appear, and the child is still listed although she has no mother on record.
         const int john = b.person("Smith", "John", 'M');
         b.marry(john, 0).on(1875, 1300).comment("Not shown");
         b.person("Smith", "Ann", 'F').parents(john, 0);
       },
       {"NAME: Smith, John", "", "MARRIED 1875, to (Unknown)", "",
        "CHILDREN:", " 1. F  Smith, Ann"}},
      {"children: link marker, marriage, own children counted",
       80,
       opts('Y', 'N'),
       [](db::DatabaseBuilder& b) {
         // The father link of 1 turns Ann's "1." into "1*". Her marriage is recorded with Bob
         // first, so the text must pick the partner who is not Ann. Her one child prints as "1
         // child", Tom's three as "3 children", and with SEP set to Y an empty line parts the two
         // entries.
         const int john = b.person("Smith", "John", 'M');
         const int mary = b.person("Brown", "Mary", 'F');
         b.marry(john, mary).on(1875, 612).place("Salem");
         const int ann = b.person("Smith", "Ann", 'F').parents(john, mary).father_link(1);
         const int tom = b.person("Smith", "Tom", 'M').parents(john, mary).born(1880, 1300);
         const int bob = b.person("Lowe", "Bob", 'M');
         b.marry(bob, ann).on(1900, 1300);
         b.person("Lowe", "Kit", 'F').parents(bob, ann);
         for (int i = 0; i < 3; ++i) b.person("Smith", "Kid", 'M').parents(tom, 0);
       },
       {"NAME: Smith, John", "", "MARRIED 12 Jun 1875 in Salem, to Brown, Mary", "",
        "CHILDREN:", " 1* F  Smith, Ann; Married 1900 to Lowe, Bob; 1 child", "",
        " 2. M  Smith, Tom, born 1880; 3 children"}},
      {"IDs: the child's prefix names the other parent and that link's marker",
       80,
       opts('N', 'N', 'Y'),
       [](db::DatabaseBuilder& b) {
         // The first Ann takes ID 3 and then loses her parents again, so the listed child is ID 4.
         // In "(4:*2)" the 2 is the mother and the star comes from the mother link. The list
         // number keeps its plain point, because the link to the subject, her father, is not
         // marked.
         const int john = b.person("Smith", "John", 'M');
         const int mary = b.person("Brown", "Mary", 'F');
         b.person("Smith", "Ann", 'F').parents(mary, 0);  // ID 3, placeholder
         b.person(3).parents(0, 0);
         b.person("Smith", "Ann", 'F').parents(john, mary).mother_link(1);
       },
       {"NAME: (1) Smith, John", "", "CHILDREN:", " 1. F  (4:*2) Smith, Ann"}},
      {"an address without phone and dates: an empty line, then the address",
       80,
       opts('N', 'N'),
       [](db::DatabaseBuilder& b) {
         b.person("Smith", "John", 'M').address().lines("4 Elm Row").city("Salem", "MA", "01970");
       },
       {"NAME: Smith, John", "", std::string(79, '='), "Residence Information", "",
        "    Address: 4 Elm Row, Salem, MA  01970"}},
      {"an address with dates and phone",
       80,
       opts('N', 'N'),
       [](db::DatabaseBuilder& b) {
         // The phone parts are padded with zeros to three, three and four digits: 617, 5 and 42
         // print as 617-005-0042. The start has only a year, while 501 gives 1 May.
         b.person("Smith", "John", 'M')
             .address()
             .from(1880, 1300)
             .to(1890, 501)
             .phone(617, 5, 42)
             .lines("4 Elm Row", "Apt 2")
             .city("Salem");
       },
       {"NAME: Smith, John", "", std::string(79, '='), "Residence Information", "",
        "    From 1880 Until 1 May 1890; Phone 617-005-0042",
        "    Address: 4 Elm Row, Apt 2, Salem"}},
      {"information entries without comments follow each other after the - rule",
       80,
       opts('N', 'N'),
       [](db::DatabaseBuilder& b) {
         // A rule of 80 equals signs opens each type of information, and 79 hyphens part two
         // entries of the same type. A start alone prints as "from", an end alone as "until".
         const int john = b.person("Smith", "John", 'M');
         b.info(john, db::kOccupationType)
             .from(1870, 1300)
             .text(db::OccupationLayout::occupation, "Cooper");
         b.info(john, db::kOccupationType).text(db::OccupationLayout::occupation, "Miller");
         b.info(john, db::kMilitaryType)
             .to(1865, 1300)
             .text(db::MilitaryLayout::rank, "Private")
             .text(db::MilitaryLayout::status, "Disch");
       },
       {"NAME: Smith, John", "", std::string(80, '='), "Occupation Information", "",
        " Worked as Cooper from 1870", std::string(79, '-'), " Worked as Miller",
        std::string(80, '='), "Military Information", "",
        " Served until 1865 with rank of Private; Status: Disch"}},
      {"education and medical phrases",
       80,
       opts('N', 'N'),
       [](db::DatabaseBuilder& b) {
         // The medical start date goes with the diagnosis and the end date with the status. Two
         // subjects are joined by "and". The sections appear in the order in which the entries
         // were added.
         const int john = b.person("Smith", "John", 'M');
         b.info(john, db::kMedicalType)
             .from(1900, 1300)
             .to(1901, 1300)
             .text(db::MedicalLayout::diagnosis, "Gout")
             .text(db::MedicalLayout::status, "Cured");
         b.info(john, db::kEducationType)
             .text(db::EducationLayout::subject1, "Law")
             .text(db::EducationLayout::subject2, "Latin")
             .text(db::EducationLayout::level, "College")
             .text(db::EducationLayout::degree, "BA");
       },
       {"NAME: Smith, John", "", std::string(80, '='), "Medical Information", "",
        " Diagnosis: Gout on 1900; Status: Cured on 1901", std::string(80, '='),
        "Education Information", "",
        " Studied Law and Latin at College level; Received BA degree"}},
  };
  // Each case builds and writes its own database, and body() sets the width, margin and typed
  // options again, so these do not carry over from the case before.
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(body(c), c.body);
  }
}

// A form narrower than the continuation column still ends: one character or word piece per
// line, never an endless run of empty lines.
TEST_F(LayoutTest, NarrowFormEnds) {
  // "NAME:" has five characters and cannot fit in four columns, so the first line holds only "N".
  // The expected lines stay empty because only limits are checked.
  LayoutCase c{"narrow", 4, opts('N', 'N'), smith_family, {}};
  const std::vector<std::string> lines = body(c);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0], "N");
  for (const std::string& line : lines) EXPECT_LE(line.size(), 4u) << line;
  // A generous upper limit: the short text may break into many pieces, but the layout has to use
  // some of it up as it goes.
  EXPECT_LT(lines.size(), 200u);
}

}  // namespace
}  // namespace tav::tavffgrp::test
