// A database written by the builder into a temporary folder and the checks run over it
// with chosen parameters; the findings come back as report lines.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "common/database/builder.h"
#include "common/database/database.h"
#include "common/frame/state_block.h"
#include "common/platform/host.h"
#include "common/platform/script_console.h"
#include "programs/tavcheck/checks.h"
#include "tests/support/temp_dir.h"

namespace tav::tavcheck::test {

// The default parameters with only the given options on.
inline Parameters only(std::initializer_list<int> options) {
  Parameters p;
  p.set_field("MASK", "0000");
  for (int n : options) p.toggle(n);
  return p;
}

class LineSink : public ErrorSink {
 public:
  bool error(int option, int id, const Message& message) override {
    options.push_back(option);
    ids.push_back(id);
    lines.push_back(report_text(error_line(id, message), false));
    return true;
  }
  std::vector<int> options, ids;
  std::vector<std::string> lines;
};

struct CheckFixture {
  tav::test::TempDir dir;
  Host host;
  SharedState block = initialized_block();
  std::unique_ptr<ScriptConsole> console = std::make_unique<ScriptConsole>("");
  Context ctx{block, *console, host};

  // Writes `b`, then checks every person (or the IDs of `checked` when given) and returns
  // the report lines.
  std::vector<std::string> check(db::DatabaseBuilder& b, const Parameters& p,
                                 int current_year = 1992, int date_code = 1,
                                 std::vector<int> checked = {}) {
    EXPECT_TRUE(b.write(host, db::DbFileNames::from_block(block)).ok());
    db::Database database(ctx, db::LayerForm::kSecond);
    EXPECT_TRUE(database.open_name_file());
    EXPECT_TRUE(database.open_address_file());
    EXPECT_TRUE(database.open_misc_file());
    RunTables t = full_tables(database.person_count());
    if (!checked.empty()) {
      std::fill(t.checked.begin(), t.checked.end(), 0);
      for (int id : checked) t.checked[size_t(id)] = 1;
    }
    db::PersonRecord person;
    for (int id = 1; id <= database.person_count(); ++id) {
      EXPECT_TRUE(database.read_person(id, &person).ok());
      record_person(t, id, person);
    }
    CheckSetting setting{database, p, t, current_year, date_code};
    PersonChecks checks(setting, sink);
    for (int id = 1; id <= database.person_count(); ++id) {
      EXPECT_TRUE(database.read_person(id, &person).ok());
      if (t.checked[size_t(id)] != 0) checks.run(id, person);
    }
    return sink.lines;
  }

  LineSink sink;
};

}  // namespace tav::tavcheck::test
