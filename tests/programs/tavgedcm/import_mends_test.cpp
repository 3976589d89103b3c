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
      {"5.5.1 in ANSEL", "1 GEDC\r\n2 VERS 5.5.1\r\n2 FORM LINEAGE-LINKED\r\n1 CHAR ANSEL\r\n",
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
