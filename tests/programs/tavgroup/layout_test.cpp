// The report layout on a small family made for its edge cases: ages, unknown spouses, the
// "until:" line, link markers, children counts, remarks wrapping and braces, residence order,
// phone numbers, merged addresses, undated information entries, and the bypass.
#include <string>
#include <vector>

#include "common/database/demo_family.h"
#include "common/report/family_group_options.h"
#include "tests/programs/tavgroup/fixture.h"

namespace tav::tavgroup::test {
namespace {

// ID 1 Adam (12 May 1850 - 3 May 1900), 2 Mary (died 9999), 3 Ann their daughter, the
// subject; 4 Bob, Ann's second husband (her first is unknown); children 5 Cid (adopted by
// Ann), 6 Dee (two children: 8, 9), 7 Eve; 10 Gus, Dee's husband.
db::DatabaseBuilder edge_family(const std::string& ann_comment, const std::string& m2_comment) {
  db::DatabaseBuilder b;
  const int adam = b.person("Smith", "Adam", 'M').born(1850, 512).died(1900, 503);
  const int mary = b.person("Brown", "Mary", 'F').born(1852).died(9999);
  b.marry(adam, mary).on(1870);
  auto ann = b.person("Smith", "Ann", 'F').born(1872, 101).parents(adam, mary);
  if (!ann_comment.empty()) ann.comment(ann_comment);
  const int bob = b.person("Jones", "Bob", 'M').born(1870);
  b.marry(0, ann).on(1890);
  auto m2 = b.marry(bob, ann).on(1895, 601).ended(1920, 0);
  if (!m2_comment.empty()) m2.comment(m2_comment);
  b.person("Jones", "Cid", 'M').born(1896).parents(bob, ann).mother_link(1);
  const int dee = b.person("Jones", "Dee", 'F').born(1898).parents(bob, ann);
  b.person("Jones", "Eve", 'F').born(1900).parents(bob, ann);
  b.person("Gray", "Hal", 'M').parents(0, dee);
  b.person("Gray", "Ida", 'F').parents(0, dee);
  const int gus = b.person("Gray", "Gus", 'M').born(1895);
  b.marry(gus, dee).on(1918, 1010);
  b.person(ann).address().from(1880).lines("North Farm").city("Avon", "CT", "06001");
  b.person(ann)
      .address()
      .from(1850)
      .lines("Old Mill", "Lower Road")
      .city("Avon", "CT")
      .phone(0, 0, 0);
  b.person(ann).address().lines("Unknown Place");
  b.education(ann, "High", "Latin", "", "");
  return b;
}

class LayoutTest : public GroupTest {
 protected:
  // The report of Ann (3), First Last names, with the options typed into the form
  // (`options`: the eight characters, or empty to keep the defaults) and `separate` as the
  // answer to the separate/merged question when `several` (an ID list of 3 alone).
  std::string report_of(db::DatabaseBuilder b, const std::string& options = "") {
    write(b);
    std::string keys = select_one(3) + to_file();
    keys += options.empty() ? "\"N\" " : "\"Y\" \"" + options + "\" F1 ";
    run(keys + "\"3\" SPACE");
    return report();
  }
  static std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> out;
    size_t start = 0;
    for (size_t nl; (nl = text.find('\n', start)) != std::string::npos; start = nl + 1) {
      std::string line = text.substr(start, nl - start);
      line = line.size() > 6 ? line.substr(6) : "";  // the margin of 6
      line.erase(line.find_last_not_of(' ') + 1);
      out.push_back(line);
    }
    return out;
  }
  static const std::string* line_with(const std::vector<std::string>& lines, const std::string& s) {
    for (const std::string& l : lines)
      if (l.find(s) != std::string::npos) return &l;
    return nullptr;
  }
};

TEST_F(LayoutTest, ParentsAgesMarriagesAndChildren) {
  const auto lines = lines_of(report_of(edge_family("", "")));
  const std::string* father_dates = line_with(lines, "Born: 12 May 1850");
  ASSERT_NE(father_dates, nullptr);
  EXPECT_NE(father_dates->find("Born: 12 May 1850  Died:  3 May 1900  at age  49"),
            std::string::npos);
  const std::string* mother_dates = line_with(lines, "Died:    ???");
  ASSERT_NE(mother_dates, nullptr);
  EXPECT_EQ(mother_dates->find("at age"), std::string::npos);
  // The unknown first husband: "(Unknown)", and no "until:" line for a first block without
  // an end date; the second block always has it.
  EXPECT_NE(line_with(lines, "Spouse: (Unknown)"), nullptr);
  int untils = 0;
  for (const std::string& l : lines) untils += l.find("until:") != std::string::npos;
  EXPECT_EQ(untils, 1);
  // Cid is adopted by Ann: "1*"; Dee has two children; Eve none (fill, blank here).
  const std::string* cid = line_with(lines, "Cid Jones");
  ASSERT_NE(cid, nullptr);
  EXPECT_EQ(cid->substr(0, 5), " 1* M");
  const std::string* dee = line_with(lines, "Dee Jones");
  ASSERT_NE(dee, nullptr);
  EXPECT_EQ(dee->substr(60, 3), "  2");
  EXPECT_EQ(dee->substr(89, 11), "10 Oct 1918");
  EXPECT_NE(line_with(lines, "Gus Gray"), nullptr);
  const std::string* eve = line_with(lines, "Eve Jones");
  ASSERT_NE(eve, nullptr);
  EXPECT_EQ(eve->substr(60, 3), "___") << "fill in #CH when there are no children";
}

TEST_F(LayoutTest, ResidencesInDateOrderAndPhones) {
  const auto lines = lines_of(report_of(edge_family("", "")));
  std::vector<std::string> addresses;
  for (const std::string& l : lines)
    if (l.rfind(" Address:", 0) == 0) addresses.push_back(l.substr(10, 14));
  ASSERT_EQ(addresses.size(), 3u);
  EXPECT_EQ(addresses[0], "Unknown Place ");
  EXPECT_EQ(addresses[1], "Old Mill, Lowe");
  EXPECT_EQ(addresses[2], "North Farm    ");
  for (const std::string& l : lines)
    if (l.rfind(" From:", 0) == 0) {
      EXPECT_EQ(l.find("Phone"), std::string::npos) << l;
    }
  // An education entry without dates keeps the underscores of its date fields.
  const std::string* education = line_with(lines, "Level: High");
  ASSERT_NE(education, nullptr);
  EXPECT_EQ(education->substr(0, 35), " From: ___________  to: ___________");
}

TEST_F(LayoutTest, MarriageAddressIsCollectedWithSpousesLeftOut) {
  // The couple's only residence is on their marriage; leaving the spouses out (item 1 "N")
  // must not lose it.
  db::DatabaseBuilder b;
  const int adam = b.person("Smith", "Adam", 'M').born(1850);
  const int mary = b.person("Brown", "Mary", 'F').born(1852);
  b.marry(adam, mary).on(1870).address().from(1875).lines("Mill House");
  write(b);
  run("F6 \"N\" F1 " + select_one(1) + to_file() + "\"N\" \"3\" SPACE");
  EXPECT_EQ(GroupOptions::from(block_.options[2]).inc(kItemSpouse), 'N');
  const auto lines = lines_of(report());
  EXPECT_EQ(line_with(lines, "Spouse:"), nullptr);
  EXPECT_NE(line_with(lines, "Residence Information"), nullptr);
  const std::string* address = line_with(lines, " Address:");
  ASSERT_NE(address, nullptr);
  EXPECT_EQ(address->substr(10, 10), "Mill House");
}

TEST_F(LayoutTest, RemarksWrapAndBraces) {
  struct Case {
    const char* name;
    std::string comment;
    std::string bkt;
    std::vector<std::string> remarks;  // the texts from column 12, one per line
  };
  const std::string word60(60, 'w');
  const Case cases[] = {
      {"braced text left out with the blanks after it", "A {braced} word", "N", {"A  word"}},
      {"braces blanked", "A {braced} word", "Y", {"A  braced  word"}},
      {"braces kept", "A {braced} word", "S", {"A {braced} word"}},
      {"forced break", "First\\Second", "N", {"First", "Second"}},
      {"the first line is at most 50 wide",
       "alpha beta gamma delta epsilon zeta eta theta iota kappa lambda mu",
       "N",
       {"alpha beta gamma delta epsilon zeta eta theta", "iota kappa lambda mu"}},
      {"a word longer than a line is cut",
       word60 + word60,
       "N",
       {std::string(50, 'w'), std::string(70, 'w')}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // PID N, FMD N, LIN N, SEP N, BKT as given, BYP N, PNO N, REF N.
    const auto lines = lines_of(report_of(edge_family(c.comment, ""), "NNNN" + c.bkt + "NNN"));
    std::vector<std::string> remarks;
    bool in_block = false;
    for (const std::string& l : lines) {
      if (l.rfind("  Remarks: ", 0) == 0) {
        in_block = true;
      } else if (!in_block || l.size() < 12 || l.substr(0, 11) != std::string(11, ' ')) {
        if (in_block) break;
        continue;
      }
      remarks.push_back(l.substr(11, l.size() > 63 && remarks.empty() ? 50 : std::string::npos));
    }
    for (std::string& r : remarks) r.erase(r.find_last_not_of(' ') + 1);
    // The first line shares its row with the mother's dates.
    EXPECT_EQ(remarks, c.remarks);
  }
}

TEST_F(LayoutTest, MergedAddressReadsAsOneLine) {
  db::DatabaseBuilder b = edge_family("", "");
  write(b);
  run(select_range(3, 3) + to_file() + "\"1\" \"N\" \"3\" \"2\" \"N\" \"Y\" \"A\" SPACE");
  const auto lines = lines_of(report());
  EXPECT_NE(line_with(lines, " Address: Old Mill, Lower Road, Avon, CT"), nullptr);
  EXPECT_NE(line_with(lines, " Address: North Farm, Avon, CT  06001"), nullptr);
}

TEST_F(LayoutTest, ChildBypassLeavesOutAChildShownWithItsParents) {
  db::DatabaseBuilder b = edge_family("", "");
  write(b);
  // IDs 3 to 7: Ann and her children. Bypass "C": Cid and Eve (no spouse, children,
  // residence or comments) are passed over; Dee has children of her own.
  run(select_range(3, 7) + to_file() +
      "\"1\" \"Y\" \"NNNNNCNN\" F1 \"3\" \"1\" \"N\" \"Y\" \"A\" SPACE");
  std::vector<std::string> names;
  for (const std::string& l : lines_of(report()))
    if (l.rfind("For: ", 0) == 0) names.push_back(l.substr(5));
  EXPECT_EQ(names, (std::vector<std::string>{"Ann Smith", "Bob Jones", "Dee Jones"}));
}

TEST_F(LayoutTest, WifeBypassLeavesOutAWifeShownInHerHusbandsReport) {
  struct Case {
    const char* name;
    int first, last;
    std::vector<std::string> printed;
  };
  const Case cases[] = {
      // Samuel (5), Eliza (6), Hannah (7): all children of both wives are Samuel's.
      {"husband in the set", 5, 7, {"Samuel Halvorsen"}},
      {"husband not in the set", 6, 7, {"Eliza Whitcombe", "Hannah Greer"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    db::DatabaseBuilder b = db::demo_family();
    write(b);
    run(select_range(c.first, c.last) + to_file() +
        "\"1\" \"Y\" \"NNNNNWNN\" F1 \"3\" \"1\" \"N\" \"Y\" \"A\" SPACE");
    std::vector<std::string> names;
    for (const std::string& l : lines_of(report()))
      if (l.rfind("For: ", 0) == 0) names.push_back(l.substr(5));
    EXPECT_EQ(names, c.printed);
  }
}

TEST_F(LayoutTest, DamagedPointersEndTheirChainsAndShowFill) {
  db::DatabaseBuilder b = edge_family("A remark", "");
  b.finish();
  db::PersonRecord& ann = b.person_record(3);
  const int comment = ann.COMREC();
  ann.set_FID(999);                                         // beyond the name file
  ann.set_PLACEREC(comment);                                // a comment, not a place
  b.person_record(6).set_MREC(comment);                     // Dee's marriage: a comment
  b.person_record(7).set_MSIB(5);                           // the children chain loops
  b.address_record(ann.ADDRREC()).set_next(ann.ADDRREC());  // and the address chain
  db::CommentRecord c(b.misc_record(comment).bytes());
  c.set_next(comment);  // and the comment chain
  b.misc_record(comment) = db::MiscRecord(c.bytes());
  write(b);
  tav::test::SuiteResult r =
      run(select_range(1, 10) + to_file() + "\"1\" \"N\" \"3\" \"1\" \"N\" \"Y\" \"A\" SPACE");
  EXPECT_TRUE(r.script_ended);
  const auto lines = lines_of(report());
  const std::string* name = line_with(lines, "Name:   Ann Smith");
  ASSERT_NE(name, nullptr);
  EXPECT_EQ(name->substr(64, 20), "Father: ____________");
  const std::string* remark = line_with(lines, "Remarks: A remark");
  ASSERT_NE(remark, nullptr);
  int children = 0;
  for (const std::string& l : lines)
    children += l.find("Jones") != std::string::npos && l[2] == '.';
  EXPECT_GE(children, 1);
}

TEST_F(LayoutTest, ReportOnTheScreen) {
  block_.file_names[fn::kPrinterDevice] = "SCRN:";
  db::DatabaseBuilder b = db::demo_family();
  write(b);
  // The snapshot is taken at the job's first poll of the keyboard, after its first line.
  tav::test::SuiteResult r = run(select_one(13) + "F4 \"N\" \"3\" SNAP SPACE");
  EXPECT_EQ(r.text_at(1, 25, 26, 28), "Printing FAMILY GROUP Report");
  EXPECT_EQ(r.text_at(1, 1, 1, 20), std::string(20, ' ')) << "the screen was cleared";
  EXPECT_FALSE(dir_.exists("REPORT.FIL"));
  EXPECT_NE(r.final_row(2).find("Family Group Report Program"), std::string::npos);
}

}  // namespace
}  // namespace tav::tavgroup::test
