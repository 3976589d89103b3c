// A family entered through the family edit into a new database prints in TAVGROUP exactly
// as the same family made by the test builder.
#include <gtest/gtest.h>

#include <string>

#include "common/database/builder.h"
#include "common/database/database.h"
#include "common/database/family_edit.h"
#include "common/database/new_database.h"
#include "common/frame/state_block.h"
#include "common/platform/script_console.h"
#include "common/report/name_index_update.h"
#include "tests/support/suite_run.h"
#include "tests/support/temp_dir.h"

namespace tav::test {
namespace {

// Family group reports of IDs 1 to 3 to the report file.
void group_report() {
  // Both halves of the test call this with identical keys, clock and a fresh initialized block, so
  // a difference between the two reports can come only from the database files.
  run_suite_with({.program = "TAVGROUP",
                  .keys = "F3 \"2\" F2 CTRL-END \"1\" ENTER CTRL-END \"3\" ENTER F1 F4 \"3\" "
                          "ENTER \"1\" \"N\" \"1\" \"1\" \"N\" \"Y\" \"A\" SPACE",
                  .now = "1996-10-15 09:30:00",
                  .block = initialized_block()});
}

// Three commits, because later steps need numbers handed back by earlier ones: john and mary go
// into the marriage, and rec, the marriage's record number, is then the owner of the note, the
// child and the residence. An ASSERT that fails here returns from this helper alone; the test body
// still goes on to print the report.
void enter_family(Context& ctx) {
  db::Database d(ctx, db::LayerForm::kSecond, db::Access::kReadWrite);
  ASSERT_TRUE(d.open_name_file() && d.open_address_file() && d.open_misc_file());
  db::FamilyEdit e(d);
  int john = 0, mary = 0, ann = 0, rec = 0, home = 0;
  // Dates are a year and month * 100 + day, so {1850, 203} is 3 February 1850. Mary's {1852, 0} is
  // a year with no month or day.
  ASSERT_TRUE(e.add_person({.surname = "Smith",
                            .given = "John",
                            .sex = 'M',
                            .birth = {1850, 203},
                            .birth_place = "Boston"},
                           &john)
                  .ok());
  ASSERT_TRUE(
      e.add_person({.surname = "Jones", .given = "Mary", .sex = 'F', .birth = {1852, 0}}, &mary)
          .ok());
  // The date is a constant, so the result does not depend on the day of the run. The name index
  // hook goes with each of the three commits.
  ASSERT_TRUE(e.commit(DateTime{2026, 12, 20}, name_index_hook(ctx)).ok());
  ASSERT_TRUE(
      e.add_marriage(john, {.spouse = mary, .date = {1872, 612}, .place = "Salem"}, &rec).ok());
  ASSERT_TRUE(e.write_note({db::kMarriageType, rec}, "Married at the First Church.").ok());
  ASSERT_TRUE(e.commit(DateTime{2026, 12, 20}, name_index_hook(ctx)).ok());
  ASSERT_TRUE(
      e.add_person({.surname = "Smith", .given = "Ann", .sex = 'F', .birth = {1873, 0}}, &ann)
          .ok());
  ASSERT_TRUE(e.add_child(rec, ann).ok());
  ASSERT_TRUE(
      e.add_residence({db::kMarriageType, rec}, {.line1 = "12 Elm Street", .city = "Salem"}, &home)
          .ok());
  ASSERT_TRUE(e.commit(DateTime{2026, 12, 20}, name_index_hook(ctx)).ok());
}

// Each half has its own temporary folder, so the two databases and reports can use the same file
// names. The report asks for persons by ID, so both halves must create John, Mary and Ann in that
// order, as 1, 2 and 3.
TEST(EnteredFamily, PrintsAsTheBuildersFamily) {
  std::string entered, built;
  {
    TempDir dir;
    Host host;
    ASSERT_TRUE(db::create_database(host,
                                    {.name_file = "C:TAVREN  .NAM",
                                     .address_file = "C:TAVREN  .ADR",
                                     .misc_file = "C:TAVREN  .OTH"},
                                    db::kDefaultStamp)
                    .ok());
    ScriptConsole console("");
    // This block serves the editing alone. The report starts from another initialized block, so
    // the family reaches it through the files.
    SharedState block = initialized_block();
    Context ctx{block, console, host};
    enter_family(ctx);
    group_report();
    entered = dir.read("REPORT.FIL");
  }
  {
    TempDir dir;
    Host host;
    db::DatabaseBuilder b;
    const int john = b.person("Smith", "John", 'M').born(1850, 203).birth_place("Boston");
    const int mary = b.person("Jones", "Mary", 'F').born(1852);
    auto m =
        b.marry(john, mary).on(1872, 612).place("Salem").comment("Married at the First Church.");
    m.address().lines("12 Elm Street").city("Salem");
    b.person("Smith", "Ann", 'F').born(1873).parents(john, mary);
    ASSERT_TRUE(b.write(host, db::DbFileNames{}).ok());
    group_report();
    built = dir.read("REPORT.FIL");
  }
  // The comparison below would also hold if both reports lacked the note or the residence; these
  // two checks rule that out.
  EXPECT_NE(entered.find("Married at the First Church."), std::string::npos);
  EXPECT_NE(entered.find("12 Elm Street"), std::string::npos);
  EXPECT_EQ(entered, built);
}

}  // namespace
}  // namespace tav::test
