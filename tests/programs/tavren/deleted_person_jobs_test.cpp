// A person deleted by the family edit leaves a vacant record (person_record.h) that every
// whole-database job passes by: the pointer validation finds nothing, the data validation
// reports nothing of it, the GEDCOM export leaves it out, the family group report over all
// IDs prints no group for it, and the name index lists it last.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "common/database/builder.h"
#include "common/database/database.h"
#include "common/database/family_edit.h"
#include "common/frame/state_block.h"
#include "common/platform/script_console.h"
#include "common/report/name_index.h"
#include "common/report/name_index_update.h"
#include "tests/support/suite_run.h"
#include "tests/support/temp_dir.h"

namespace tav::test {
namespace {

// 1 John (M) and 2 Mary (F), married; 3 Ann and 4 Tom their children; 5 Bob alone. Tom
// is deleted through the family edit, which also writes the name index.
void write_family_with_tom_deleted(Host& host) {
  db::DatabaseBuilder b;
  const int john = b.person("Smith", "John", 'M').born(1850).birth_place("Boston");
  const int mary = b.person("Brown", "Mary", 'F').born(1852);
  b.marry(john, mary).on(1872, 612).place("Salem");
  b.person("Smith", "Ann", 'F').parents(john, mary).born(1874);
  b.person("Smith", "Tom", 'M').parents(john, mary).born(1876).comment("Tom's note");
  b.person("Abbot", "Bob", 'M').born(1860);
  ASSERT_TRUE(b.write(host, db::DbFileNames{}).ok());
  ScriptConsole console("");
  SharedState block = initialized_block();
  Context ctx{block, console, host};
  db::Database d(ctx, db::LayerForm::kSecond, db::Access::kReadWrite);
  ASSERT_TRUE(d.open_name_file() && d.open_address_file() && d.open_misc_file());
  db::FamilyEdit edit(d);
  ASSERT_TRUE(edit.delete_person(4).ok());
  ASSERT_TRUE(edit.commit(DateTime{2026, 12, 20}, name_index_hook(ctx)).ok());
}

SuiteResult run(const std::string& program, const std::string& keys) {
  return run_suite_with({.program = program,
                         .keys = keys,
                         .now = "1996-10-15 09:30:00",
                         .block = initialized_block()});
}

// The lines of `text` (without their CR) that begin with `prefix` after leading blanks.
std::vector<std::string> lines_with(const std::string& text, const std::string& prefix) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string l; std::getline(in, l);) {
    if (!l.empty() && l.back() == '\r') l.pop_back();
    const size_t at = l.find_first_not_of(' ');
    if (at != std::string::npos && l.compare(at, prefix.size(), prefix) == 0) out.push_back(l);
  }
  return out;
}

TEST(DeletedPerson, EveryWholeDatabaseJobPassesItBy) {
  TempDir dir;
  Host host;
  write_family_with_tom_deleted(host);

  // Pointer validation, without corrections, from ID 1: no fault at all.
  run("TAVVALID", "F2 \"3\" ENTER \"N\" ENTER SPACE ");
  EXPECT_EQ(lines_with(dir.read("REPORT.FIL"), "ID#"), std::vector<std::string>{});
  EXPECT_EQ(lines_with(dir.read("REPORT.FIL"), "MISC File"), std::vector<std::string>{});

  // Data validation of the full file: the four living persons' ages only.
  run("TAVCHECK", "F5 \"1\" \"3\" ENTER \"N\" SPACE ");
  EXPECT_EQ(lines_with(dir.read("REPORT.FIL"), "ID="),
            (std::vector<std::string>{"ID=1     Age = 146", "ID=2     Age = 144",
                                      "ID=3     Age = 122", "ID=5     Age = 136"}));

  // Family group reports over IDs 1 to 5: no group for ID 4.
  run("TAVGROUP",
      "F3 \"2\" F2 CTRL-END \"1\" ENTER CTRL-END \"5\" ENTER F1 F4 \"3\" ENTER "
      "\"1\" \"N\" \"1\" \"1\" \"N\" \"Y\" \"A\" SPACE");
  const std::vector<std::string> groups = lines_with(dir.read("REPORT.FIL"), "For:");
  ASSERT_FALSE(groups.empty());
  for (const std::string& g : groups) EXPECT_EQ(g.find("(ID=    4)"), std::string::npos) << g;

  // GEDCOM export of ALL records in ID order: four individuals.
  run("TAVGEDCM", "F4 \"1\" \"2\" F1 \"C\" ENTER");
  EXPECT_EQ(lines_with(dir.read("TRANSFER.GED"), "1 REFN"),
            (std::vector<std::string>{"1 REFN 1", "1 REFN 2", "1 REFN 3", "1 REFN 5"}));
  EXPECT_EQ(lines_with(dir.read("TRANSFER.GED"), "0 @I").size(), 4u);

  // The name index: every ID once, the vacant record last.
  const std::string index = dir.read("TAVREN.NDX");
  ASSERT_EQ(index.size(), 28u + 2 * 5);
  std::vector<int> ids;
  for (size_t at = 28; at < index.size(); at += 2) ids.push_back(uint8_t(index[at]));
  EXPECT_EQ(ids, (std::vector<int>{5, 2, 3, 1, 4}));
}

}  // namespace
}  // namespace tav::test
