// What the import keeps of files from other programs: the version and character set their
// header declares, partners of any sex, whole notes, and what the import says at its limits.
#include "common/database/new_database.h"
#include "tests/programs/tavgedcm/validate_fixture.h"
#include "tests/support/suite_run.h"

namespace tav::tavgedcm::test {
namespace {

tav::test::SuiteResult run_keys(const std::string& keys) {
  return tav::test::run_suite_with(
      {.program = "TAVGEDCM", .keys = keys, .block = initialized_block()});
}

TEST(ImportHeaderFormat, VersionAndCharacterSetAreReadAndShown) {
  struct Case {
    const char* name;
    const char* header;
    const char* version;  // as the scan reads it
    const char* charset;
    const char* shown;  // row 23, columns 42-78, while "Continue with Import?" waits
  };
  const Case cases[] = {
      {"5.5.1 in ANSEL", "1 GEDC\r\n2 VERS 5.5.1 \r\n2 FORM LINEAGE-LINKED\r\n1 CHAR ANSEL\r\n",
       "5.5.1", "ANSEL", "GEDCOM Version=5.5.1   Char=ANSEL    "},
      {"character set first, with its own version",
       "1 CHAR UTF-8\r\n2 VERS 1.0\r\n1 GEDC\r\n2 VERS 7.0\r\n", "7.0", "UTF-8",
       "GEDCOM Version=7.0     Char=UTF-8    "},
      {"a source version is not the GEDCOM version", "1 SOUR X\r\n2 VERS 9.9\r\n", "", "",
       "GEDCOM Version=none    Char=none     "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string text =
        std::string("0 HEAD\r\n") + c.header + "0 @I1@ INDI\r\n1 NAME Ann /Lee/\r\n0 TRLR\r\n";
    TransferReader reader;
    reader.open_bytes(text);
    const ScanResult scan = quick_scan(reader);
    EXPECT_EQ(scan.gedcom_version, c.version);
    EXPECT_EQ(scan.char_name, c.charset);
    {
      Session s;
      const ImportResult r = import_text(s, text, Dialect::kPaf21);
      // Only the source's version is a line the import does not use.
      EXPECT_EQ(r.counts[kTypeUnprocessed], *c.version == '\0' ? 1 : 0);
      EXPECT_EQ(trimmed(person(s, 1).SURNAME()), "Lee");
    }
    tav::test::TempDir dir;
    ASSERT_TRUE(db::create_database(host(), {}, db::kDefaultStamp).ok());
    dir.write("TRANSFER.GED", text);
    // The maximums as found, PAF 2.1, no printing, no long places: the header is shown.
    const auto r = run_keys("F5 ENTER ENTER \"2\" \"N\" \"N\"");
    EXPECT_NE(r.row(0, 25).find("Continue with Import?...(Y/N)"), std::string::npos)
        << r.row(0, 25);
    EXPECT_EQ(r.text_at(0, 23, 42, 37), c.shown);
  }
}

}  // namespace
}  // namespace tav::tavgedcm::test

namespace tav::tavgedcm::test {
namespace {

std::string file_of(const std::string& body) {
  return "0 HEAD\n1 CHAR IBMPC\n" + body + "0 TRLR\n";
}

// The marriages on a person's chain, as "spouse1&spouse2", in chain order.
std::vector<std::string> marriages_of(Session& s, int id) {
  auto d = s.open();
  std::vector<std::string> out;
  db::PersonRecord p;
  if (!d->read_person(id, &p).ok()) return out;
  db::MarriageRecord m;
  for (int rec = p.MREC(); rec > 0 && out.size() < 10 && d->read_misc(rec, &m).ok();
       rec = m.next_for(id)) {
    out.push_back(std::to_string(m.spouse1()) + "&" + std::to_string(m.spouse2()));
  }
  return out;
}

// A parent's chain of children: FCH, then each child's FSIB or MSIB as the parent is its
// father or its mother.
std::vector<int> children_of(Session& s, int id) {
  auto d = s.open();
  std::vector<int> out;
  db::PersonRecord p, c;
  if (!d->read_person(id, &p).ok()) return out;
  for (int k = p.FCH(); k > 0 && out.size() < 10 && d->read_person(k, &c).ok();
       k = c.FID() == id ? c.FSIB() : c.MSIB()) {
    out.push_back(k);
  }
  return out;
}

// The whole text of a comment chain (its records joined as they stand) and its record count.
std::string note_text(Session& s, int first, int* records = nullptr) {
  auto d = s.open();
  std::string text;
  db::CommentRecord c;
  int n = 0;
  for (int rec = first; rec != 0 && n < 100 && d->read_misc(rec, &c).ok(); ++n, rec = c.next()) {
    text += c.comment_text();
  }
  if (records != nullptr) *records = n;
  return std::string(db::trim_right(text));
}

std::string long_note_record() {
  std::string lines = "0 @N1@ NOTE line 0\n";
  for (int k = 1; k < 250; ++k) lines += "1 CONT line " + std::to_string(k) + "\n";
  return lines;
}

std::string long_note_text() {
  std::string text = "line 0";
  for (int k = 1; k < 250; ++k) text += " line " + std::to_string(k);
  return text;
}

const std::string kSentence = "The quick brown fox jumps over the lazy dog. ";

TEST(ImportMends, WhatTheFileSaysIsKept) {
  struct Case {
    const char* name;
    std::string body;
    std::function<void(Session&)> check;
  };
  const Case cases[] = {
      {"a wife of sex M keeps the marriage",
       "0 @I1@ INDI\n1 SEX M\n1 FAMS @F1@\n0 @I2@ INDI\n1 SEX M\n1 FAMS @F1@\n"
       "0 @I3@ INDI\n1 FAMC @F1@\n0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n1 CHIL @I3@\n",
       [](Session& s) {
         EXPECT_EQ(marriages_of(s, 1), (std::vector<std::string>{"1&2"}));
         EXPECT_EQ(marriages_of(s, 2), (std::vector<std::string>{"1&2"}));
         EXPECT_EQ(children_of(s, 2), (std::vector<int>{3}));
         EXPECT_EQ(person(s, 3).MID(), 2);
       }},
      {"two women with two children",
       "0 @I1@ INDI\n1 SEX F\n1 FAMS @F1@\n0 @I2@ INDI\n1 SEX F\n1 FAMS @F1@\n"
       "0 @I3@ INDI\n0 @I4@ INDI\n"
       "0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n1 CHIL @I3@\n1 CHIL @I4@\n",
       [](Session& s) {
         EXPECT_EQ(marriages_of(s, 1), (std::vector<std::string>{"1&2"}));
         EXPECT_EQ(marriages_of(s, 2), (std::vector<std::string>{"1&2"}));
         EXPECT_EQ(children_of(s, 1), (std::vector<int>{3, 4}));
         EXPECT_EQ(children_of(s, 2), (std::vector<int>{3, 4}));
         EXPECT_EQ(person(s, 1).SEX(), 'F');
       }},
      {"a woman husband in one family and wife in the other",
       "0 @I1@ INDI\n1 SEX F\n1 FAMS @F1@\n1 FAMS @F2@\n0 @I2@ INDI\n0 @I3@ INDI\n"
       "0 @I4@ INDI\n0 @I5@ INDI\n"
       "0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n1 CHIL @I4@\n"
       "0 @F2@ FAM\n1 HUSB @I3@\n1 WIFE @I1@\n1 CHIL @I5@\n",
       [](Session& s) {
         // The family listed last comes first; each on the side of her role in it.
         EXPECT_EQ(marriages_of(s, 1), (std::vector<std::string>{"3&1", "1&2"}));
         EXPECT_EQ(children_of(s, 1), (std::vector<int>{4, 5}));
         EXPECT_EQ(children_of(s, 3), (std::vector<int>{5}));
       }},
      {"a note of many lines is kept whole",
       "0 @I1@ INDI\n1 NOTE " + kSentence + kSentence + "\n2 CONC " + kSentence + kSentence +
           kSentence + "\n2 CONT " + kSentence + "\n",
       [](Session& s) {
         int records = 0;
         std::string expected;
         for (int k = 0; k < 6; ++k) expected += kSentence;
         expected.pop_back();  // the blank before CONC is kept, the one at the end is not
         EXPECT_EQ(note_text(s, person(s, 1).COMREC(), &records), expected);
         EXPECT_EQ(records, 8);  // 269 characters
         auto d = s.open();
         db::CommentRecord first;
         ASSERT_TRUE(d->read_misc(person(s, 1).COMREC(), &first).ok());
         EXPECT_EQ(first.count(), records);
       }},
      {"runs of three blanks or more become one",
       "0 @I1@ INDI\n1 NOTE abc   def\n2 CONT ghi      jkl\n2 CONC    mno\n",
       [](Session& s) { EXPECT_EQ(note_text(s, person(s, 1).COMREC()), "abc def ghi jkl mno"); }},
      {"a note record of 250 lines is kept whole",
       "0 @I1@ INDI\n1 NOTE @N1@\n" + long_note_record(),
       [](Session& s) { EXPECT_EQ(note_text(s, person(s, 1).COMREC()), long_note_text()); }},
      {"a second death group without a date keeps the year",
       "0 @I1@ INDI\n1 DEAT\n2 DATE 3 MAR 1900\n1 DEAT\n2 QUAY 3\n"
       "0 @I2@ INDI\n1 DEAT\n1 DEAT\n2 DATE 1950\n0 @I3@ INDI\n1 DEAT\n1 DEAT\n",
       [](Session& s) {
         EXPECT_EQ(person(s, 1).DYEAR(), 1900);
         EXPECT_EQ(person(s, 1).DMMDD(), 303);
         EXPECT_EQ(person(s, 2).DYEAR(), 1950);
         EXPECT_EQ(person(s, 3).DYEAR(), 9999);  // died, date unknown
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Session s;
    const ImportResult r = import_text(s, file_of(c.body), Dialect::kPaf21);
    EXPECT_EQ(r.counts[kTypeUnprocessed], 0);
    c.check(s);
    // A parent whose sex is not the one of its role is reported, not a fault.
    std::vector<std::string> faults = validation_faults(s);
    std::erase_if(faults, [](const std::string& l) { return l.find("has SEX=") != l.npos; });
    EXPECT_EQ(faults, std::vector<std::string>{});
  }
}

// The messages an import shows and waits on.
struct ShownMessages : JobUi {
  std::vector<std::string> shown;
  Key message_and_key(std::string_view text) override {
    shown.emplace_back(text);
    return char_key(13);
  }
};

// A parent reaches all of his or her children through one side (father or mother): a chain
// that changed sides would lead into the chain of another parent.
TEST(ImportMends, AParentsChildrenStayOnOneSide) {
  // I2, of sex M, is the wife of I1 in F1 and lists F2, which names no partner, as own family.
  const std::string lister_wife_children =
      "0 @I1@ INDI\n1 FAMS @F1@\n0 @I2@ INDI\n1 SEX M\n"
      "1 FAMS @F2@\n0 @I4@ INDI\n";
  // As the fuzz target found it (a NUL ends it).
  constexpr char kFinding[] =
      " \n0 @1@FAM\n1 HUSB @I1@\n1WIFE @I2@\n1CHIL @I4@\n0 @F2@ FAM\n1 CHIL @I1@\n"
      "0@I1@ INDI\n0@I2@INDI1r@\n1 SEX M1 Y\n1FAMS @F2\n0 @I4@INDI\n\0";
  const auto lister_is_mother = [](Session& s) {
    EXPECT_EQ(person(s, 1).MID(), 2);  // F2's child I1 is I2's child, on her side
    EXPECT_EQ(person(s, 1).FID(), 0);
    EXPECT_EQ(person(s, 3).FID(), 1);
    EXPECT_EQ(person(s, 3).MID(), 2);
    EXPECT_EQ(children_of(s, 2), (std::vector<int>{1, 3}));
    EXPECT_EQ(children_of(s, 1), (std::vector<int>{3}));
    EXPECT_EQ(marriages_of(s, 2), (std::vector<std::string>{"1&2", "0&2"}));
  };
  struct Case {
    const char* name;
    std::string text;
    Dialect dialect;
    std::function<void(Session&)> check;
    std::vector<std::string> messages;
  };
  const Case cases[] = {
      {"the fuzz finding: the family that names her first",
       std::string(kFinding, sizeof kFinding - 1),
       Dialect::kPaf21,
       lister_is_mother,
       {}},
      {"the family that names her first, as written",
       file_of(lister_wife_children +
               "0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n1 CHIL @I4@\n0 @F2@ FAM\n1 CHIL @I1@\n"),
       Dialect::kPaf21,
       lister_is_mother,
       {}},
      {"the family that names her last",
       file_of(lister_wife_children +
               "0 @F2@ FAM\n1 CHIL @I1@\n0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n1 CHIL @I4@\n"),
       Dialect::kPaf21,
       lister_is_mother,
       {}},
      {"PAF 2.0, the family that names her last",
       file_of("0 @I1@ INDI\n1 FAMI\n2 RFN @F1@\n0 @I2@ INDI\n1 SEX M\n1 FAMI\n2 RFN @F2@\n"
               "0 @I4@ INDI\n0 @F2@ FAMI\n1 CHIL\n2 YOUN @I1@\n"
               "0 @F1@ FAMI\n1 HUSB\n2 RFN @I1@\n1 WIFE\n2 RFN @I2@\n1 CHIL\n2 YOUN @I4@\n"),
       Dialect::kPaf20,
       lister_is_mother,
       {}},
      {"a child of another person in the family she lists",
       file_of(lister_wife_children + "0 @I5@ INDI\n" +
               "0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n1 CHIL @I4@\n0 @F2@ FAM\n1 CHIL @I5@\n"),
       Dialect::kPaf21,
       [](Session& s) {
         EXPECT_EQ(person(s, 4).MID(), 2);
         EXPECT_EQ(children_of(s, 2), (std::vector<int>{4, 3}));
       },
       {}},
      {"the wife of one family the husband of another, the other husband of a lower ID",
       file_of("0 @I1@ INDI\n1 SEX M\n1 FAMS @F1@\n0 @I2@ INDI\n1 SEX M\n1 FAMS @F2@\n"
               "1 FAMS @F1@\n0 @I4@ INDI\n0 @I5@ INDI\n0 @I6@ INDI\n1 SEX F\n1 FAMS @F2@\n"
               "0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n1 CHIL @I4@\n"
               "0 @F2@ FAM\n1 HUSB @I2@\n1 WIFE @I6@\n1 CHIL @I5@\n"),
       Dialect::kPaf21,
       [](Session& s) {
         // I2 stays the father of F2's child and leaves F1, which keeps I1 and his child.
         EXPECT_EQ(children_of(s, 2), (std::vector<int>{4}));
         EXPECT_EQ(marriages_of(s, 2), (std::vector<std::string>{"2&5"}));
         EXPECT_EQ(children_of(s, 1), (std::vector<int>{3}));
         EXPECT_EQ(marriages_of(s, 1), (std::vector<std::string>{"1&0"}));
         EXPECT_EQ(person(s, 3).FID(), 1);
         EXPECT_EQ(person(s, 3).MID(), 0);
       },
       {"Loop Detected While Processing Children of ID # 2 ..."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Session s;
    ShownMessages ui;
    (void)import_text(s, c.text, c.dialect, kInitialMask, false, &ui);
    c.check(s);
    EXPECT_EQ(ui.shown, c.messages);
    std::vector<std::string> faults = validation_faults(s);
    std::erase_if(faults, [](const std::string& l) { return l.find("has SEX=") != l.npos; });
    EXPECT_EQ(faults, std::vector<std::string>{});
  }
}

TEST(ImportMends, CouplesOfOneSexComeBackInTheirRoles) {
  for (const Dialect dialect : {Dialect::kPaf21, Dialect::kPaf20}) {
    SCOPED_TRACE(static_cast<int>(dialect));
    Session s;
    db::DatabaseBuilder b;
    const int ann = b.person("Lee", "Ann", 'F');
    const int beth = b.person("Ray", "Beth", 'F');
    const int carl = b.person("Lee", "Carl", 'M');
    const int dan = b.person("Moe", "Dan", 'M');
    b.marry(ann, beth);
    b.marry(dan, carl);  // Carl is the wife
    b.person("Lee", "Cal", 'M').parents(ann, beth);
    b.person("Lee", "Cora", 'F').parents(ann, beth);
    s.write_database(b);
    std::string text;
    {
      auto d = s.open();
      text = export_all(*d, dialect);
    }
    (void)import_text(s, text, dialect);
    EXPECT_EQ(marriages_of(s, 1), (std::vector<std::string>{"1&2"}));
    EXPECT_EQ(marriages_of(s, 3), (std::vector<std::string>{"4&3"}));
    EXPECT_EQ(children_of(s, 1), (std::vector<int>{5, 6}));
    EXPECT_EQ(children_of(s, 2), (std::vector<int>{5, 6}));
    EXPECT_EQ(person(s, 6).MID(), 2);
  }
}

// A PAF 2.0 person named the youngest child of his own first family: the finish links the
// children of his second family to him as the last child of the first, in his own record,
// which it then writes again with his marriages and first child: that link stays.
TEST(ImportMends, APersonWhoIsHisOwnChildKeepsTheLinkToHisSecondFamily) {
  Session s;
  (void)import_text(s,
                    file_of("0 @I1@ INDI\n1 SEX M\n1 FAMI\n2 RFN @F1@\n0 @I2@ INDI\n"
                            "0 @F1@ FAMI\n1 HUSB\n2 RFN @I1@\n2 OTHE @F2@\n1 CHIL\n2 YOUN @I1@\n"
                            "0 @F2@ FAMI\n1 HUSB\n2 RFN @I1@\n1 CHIL\n2 YOUN @I2@\n"),
                    Dialect::kPaf20);
  const db::PersonRecord p = person(s, 1);
  EXPECT_EQ(p.FSIB(), 2);
  EXPECT_EQ(p.FCH(), 1);
  EXPECT_EQ(marriages_of(s, 1), (std::vector<std::string>{"1&0", "1&0"}));
}

TEST(ImportMends, TheFamilyMaximumPromptShowsItsColon) {
  tav::test::TempDir dir;
  ASSERT_TRUE(db::create_database(host(), {}, db::kDefaultStamp).ok());
  dir.write("TRANSFER.GED", file_of("0 @I1@ INDI\n1 FAMS @F1422@\n0 @F1422@ FAM\n1 HUSB @I1@\n"));
  const auto r = run_keys("F5 ENTER");
  EXPECT_EQ(r.text_at(0, 25, 12, 56), "Enter Maximum for Family Record ID in Transfer File:1422");
}

}  // namespace
}  // namespace tav::tavgedcm::test

namespace tav::tavgedcm::test {
namespace {

// A new database in the current folder under the default names, whose miscellaneous and
// address files already hold `misc` and `addresses` records.
void make_database(int misc, int addresses = 0) {
  ASSERT_TRUE(db::create_database(host(), {}, db::kDefaultStamp).ok());
  if (misc == 0 && addresses == 0) return;
  ScriptConsole console("");
  SharedState block = initialized_block();
  Context ctx{block, console, host()};
  db::Database d(ctx, db::LayerForm::kSecond, db::Access::kReadWrite);
  ASSERT_TRUE(d.open_name_file());
  ASSERT_TRUE(d.open_misc_file());
  ASSERT_TRUE(d.open_address_file());
  if (misc > 0) {
    ASSERT_TRUE(d.write_misc(misc, ImportState::misc_template()).ok());
    db::MiscHeader h;
    ASSERT_TRUE(d.read_header(&h).ok());
    h.set_COUNT(misc);
    ASSERT_TRUE(d.write_header(h).ok());
  }
  if (addresses > 0) {
    ASSERT_TRUE(d.write_address(addresses, db::AddressRecord()).ok());
    db::AddressHeader h;
    ASSERT_TRUE(d.read_header(&h).ok());
    h.set_COUNT(addresses);
    ASSERT_TRUE(d.write_header(h).ok());
  }
  ASSERT_TRUE(d.close().ok());
}

int person_count() {
  ScriptConsole console("");
  SharedState block = initialized_block();
  Context ctx{block, console, host()};
  db::Database d(ctx, db::LayerForm::kSecond, db::Access::kRead);
  return d.open_name_file() ? d.person_count() : -1;
}

int address_count() {
  ScriptConsole console("");
  SharedState block = initialized_block();
  Context ctx{block, console, host()};
  db::Database d(ctx, db::LayerForm::kSecond, db::Access::kRead);
  return d.open_name_file() && d.open_address_file() ? d.address_count() : -1;
}

std::string many_persons(int n) {
  std::string text = "0 HEAD\r\n";
  for (int k = 1; k <= n; ++k) text += "0 @I" + std::to_string(k) + "@ INDI\r\n";
  return text + "0 TRLR\r\n";
}

// The maximums as offered, PAF 2.1, no printing, no long places, continue.
constexpr const char* kImportKeys = "F5 ENTER ENTER \"2\" \"N\" \"N\" \"Y\"";

TEST(ImportLimits, WhatTheImportSaysAtTheLimits) {
  struct Case {
    const char* name;
    int misc;  // records the miscellaneous file holds already
    std::string file;
    std::string keys;
    const char* prompt;   // row 25, columns 13-67, at the first snapshot ("": none taken)
    const char* message;  // row 25 when the script ends
    int persons;          // the name file's COUNT after the finish
    int addresses = 0;    // records the address file holds already
  };
  const std::string sentence(120, 'x');
  const Case cases[] = {
      {"100,000 persons: 32767 is offered and the name file fills", 0, many_persons(100000),
       "F5 SNAP ENTER ENTER \"2\" \"N\" \"N\" \"Y\"",
       "Enter Maximum for Name Record ID in Transfer File:32767",
       "Name File is Full...Import Stopped at ID=32767...", 32767},
      {"the miscellaneous file fills", db::kMaxRecordNumber - 3,
       "0 HEAD\r\n0 @I1@ INDI\r\n0 @I2@ INDI\r\n1 NOTE " + sentence +
           "\r\n0 @I3@ INDI\r\n0 TRLR\r\n",
       kImportKeys, "", "MISC File is Full...Import Stopped at ID=2...", 2},
      {"the address file fills (GEDCOM 7 residences)", 0,
       "0 HEAD\r\n1 GEDC\r\n2 VERS 7.0\r\n0 @I1@ INDI\r\n1 RESI\r\n2 ADDR One\r\n"
       "0 @I2@ INDI\r\n1 RESI\r\n2 ADDR Two\r\n0 @I3@ INDI\r\n0 TRLR\r\n",
       kImportKeys, "", "ADDR File is Full...Import Stopped at ID=2...", 2,
       db::kMaxRecordNumber - 2},
      {"a file without persons", 0, "0 HEAD\r\n0 @F1@ FAM\r\n0 TRLR\r\n", kImportKeys, "",
       "No Records Imported...", 0},
      {"a maximum of 0", 0, many_persons(3), "F5 \"0000\" ENTER", "", "No Records Imported...", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tav::test::TempDir dir;
    make_database(c.misc, c.addresses);
    dir.write("TRANSFER.GED", c.file);
    // The script ends at the message (the last snapshot shows it).
    const auto r = run_keys(c.keys);
    if (*c.prompt != '\0') {
      EXPECT_EQ(r.text_at(1, 25, 13, 55), c.prompt);
    }
    EXPECT_NE(r.row(0, 25).find(c.message), std::string::npos) << r.row(0, 25);
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    tav::test::TempDir dir;
    make_database(c.misc, c.addresses);
    dir.write("TRANSFER.GED", c.file);
    // Again, with the keys for the message and the finish: what was read is kept.
    (void)run_keys(c.keys + " ENTER ENTER");
    EXPECT_EQ(person_count(), c.persons);
    if (c.addresses > 0) {
      EXPECT_EQ(address_count(), db::kMaxRecordNumber - 1);  // the first residence is kept
    }
  }
}

TEST(ImportLimits, AFullNameFileStillTakesTheFamiliesOfThePersonsRead) {
  Session s;
  s.block.file_names[fn::kNameFile] = "NEW.NAM";
  s.block.file_names[fn::kAddressFile] = "NEW.ADR";
  s.block.file_names[fn::kMiscFile] = "NEW.OTH";
  db::DatabaseBuilder b;
  for (int k = 0; k < kMaxPersonId - 2; ++k) b.person("Filler", "", 'U');
  s.write_database(b);
  // Two persons fit; the third fills the name file; the family after it names the two.
  const ImportResult r = import_text(
      s,
      file_of("0 @I1@ INDI\n1 FAMS @F1@\n0 @I2@ INDI\n1 FAMS @F1@\n0 @I3@ INDI\n1 SEX M\n"
              "0 @F1@ FAM\n1 HUSB @I1@\n1 WIFE @I2@\n"),
      Dialect::kPaf21);
  EXPECT_EQ(r.persons, kMaxPersonId);
  EXPECT_EQ(r.counts[kTypeFamilies], 1);
  EXPECT_EQ(marriages_of(s, kMaxPersonId), (std::vector<std::string>{"32766&32767"}));
}

TEST(ImportLimits, NulBytesAreStoredAsBlanks) {
  std::string text =
      "0 HEAD\n0 @I1@ INDI\n1 NAME Jo~hn /Sm~ith/\n1 BIRT\n2 PLAC Bo~ston\n1 NOTE a~b\n"
      "0 TRLR\n";
  std::replace(text.begin(), text.end(), '~', '\0');
  Session s;
  (void)import_text(s, text, Dialect::kPaf21);
  const db::PersonRecord p = person(s, 1);
  EXPECT_EQ(trimmed(p.GIVEN()), "Jo hn");
  EXPECT_EQ(trimmed(p.SURNAME()), "Sm ith");
  EXPECT_EQ(note_text(s, p.COMREC()), "a b");
  auto d = s.open();
  db::PlaceRecord place;
  ASSERT_TRUE(d->read_misc(p.PLACEREC(), &place).ok());
  EXPECT_EQ(trimmed(place.first_place()), "Bo ston");
}

}  // namespace
}  // namespace tav::tavgedcm::test
