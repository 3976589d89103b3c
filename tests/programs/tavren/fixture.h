// TAVREN runs in-process on the script console over a database in a temporary folder: a
// family made by the test builder, or an empty database as tavnewdb makes it.
#pragma once

#include <string>

#include "common/database/builder.h"
#include "common/database/database.h"
#include "common/database/new_database.h"
#include "common/platform/script_console.h"
#include "tests/support/family_group_fixture.h"

namespace tav::tavren::test {

class TavrenTest : public tav::test::FamilyGroupTest {
 protected:
  TavrenTest() : FamilyGroupTest("TAVREN", 132) {}  // TAVGROUP prints at 132

  // An empty database under the block's default names.
  void write_empty() {
    db::NewDatabaseNames names{"C:TAVREN  .NAM", "C:TAVREN  .ADR", "C:TAVREN  .OTH"};
    ASSERT_TRUE(db::create_database(host_, names, db::kDefaultStamp).ok());
  }
  // John Smith (1) and Mary Jones (2), married 12 Jun 1872 in Salem, with Ann (3, 1873) and
  // Bob (4, 1875); William Smith (5), John's father; Jane Smyth (6) apart.
  void write_family() {
    db::DatabaseBuilder b;
    const int john = b.person("Smith", "John", 'M').born(1850, 203).birth_place("Boston");
    const int mary = b.person("Jones", "Mary", 'F').born(1852);
    b.marry(john, mary).on(1872, 612).place("Salem");
    b.person("Smith", "Ann", 'F').born(1873).parents(john, mary);
    b.person("Smith", "Bob", 'M').born(1875).parents(john, mary);
    const int william = b.person("Smith", "William", 'M').born(1820);
    b.person(john).parents(william, 0);
    b.person("Smyth", "Jane", 'F').born(1860);
    write(b);
  }
  // Runs another program of the suite on the same block.
  tav::test::SuiteResult run_program(const std::string& program, const std::string& keys) {
    tav::test::SuiteResult r = tav::test::run_suite_with(
        {.program = program, .keys = keys, .now = "1996-10-15 09:30:00", .block = block_});
    block_ = r.block;
    return r;
  }
  // The whole screen of snapshot `n` as text.
  static std::string screen_of(const tav::test::SuiteResult& r, int n) {
    std::string s;
    for (int row = 1; row <= 25; ++row) s += r.row(n, row) + "\n";
    return s;
  }
  // Line 25 of snapshot `n` from column `col`, trailing blanks cut.
  static std::string line25(const tav::test::SuiteResult& r, int n, int col = 3) {
    std::string s = r.text_at(n, 25, col, 80 - col + 1);
    return s.substr(0, s.find_last_not_of(' ') + 1);
  }
  // Person `id` as the database holds it now.
  db::PersonRecord person(int id) {
    db::PersonRecord p;
    Context ctx{block_, console_, host_};
    db::Database database(ctx, db::LayerForm::kSecond);
    EXPECT_TRUE(database.open_name_file());
    EXPECT_TRUE(database.read_person(id, &p).ok());
    return p;
  }

  ScriptConsole console_{""};
};

inline void expect_golden(const std::string& name, const std::string& actual) {
  tav::test::expect_golden("tavren", name, actual);
}

// The keys of the person form for a new person: surname, given names, sex, birth date
// and place (the sex field moves on to the birth date by itself).
inline std::string person_keys(const std::string& surname, const std::string& given, char sex,
                               const std::string& born, const std::string& place = "") {
  std::string keys = "\"" + surname + "\" ENTER \"" + given + "\" ENTER \"" + std::string(1, sex) +
                     "\" \"" + born + "\" ";
  if (!place.empty()) keys += "ENTER \"" + place + "\" ";
  return keys + "F1 ";
}

}  // namespace tav::tavren::test
