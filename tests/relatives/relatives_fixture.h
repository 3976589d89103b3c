// A database in a temporary folder, the suite's initialized block (work files in entries 5,
// 6 and 12, the current-work-file slot 14), a script console that keeps line 25 as it stood
// at every blocking key read, and the verbs of the work-file tests: build a file, open it,
// render its trees.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/database/builder.h"
#include "common/database/database.h"
#include "common/frame/state_block.h"
#include "common/platform/host.h"
#include "common/platform/script_console.h"
#include "common/relatives/work_file.h"
#include "common/relatives/work_file_builder.h"
#include "tests/support/temp_dir.h"

namespace tav::rel::test {

// Line 25 (trailing blanks cut) at each read_key, and the tones.
class RecordingConsole : public ScriptConsole {
 public:
  RecordingConsole() : ScriptConsole("") {}
  Key read_key(const std::function<void()>& idle = {}) override {
    std::string line = screen().row_text(25);
    while (!line.empty() && line.back() == ' ') line.pop_back();
    lines25.push_back(line);
    return ScriptConsole::read_key(idle);
  }
  std::vector<std::string> lines25;
};

// Line 25 showing `text` from `column`.
inline std::string at_column(int column, const std::string& text) {
  return std::string(column - 1, ' ') + text;
}

// Records every count the build shows.
struct CountLog : BuildObserver {
  void show_counts(const WorkCounts& c) override { counts.push_back(c); }
  void show_base(int id, std::string_view name) override {
    base_id = id;
    base_name = std::string(name);
  }
  std::vector<WorkCounts> counts;
  int base_id = 0;
  std::string base_name;
};

struct RelFixture {
  tav::test::TempDir dir;
  std::unique_ptr<Host> owned_host = std::make_unique<Host>();
  Host* host = owned_host.get();
  SharedState block = initialized_block(false);
  RecordingConsole console;
  std::unique_ptr<Context> ctx;
  std::unique_ptr<db::Database> database;

  RelFixture() { use_host(host); }
  // Swaps in another host (a FaultHost); the context and the layer follow.
  void use_host(Host* h) {
    host = h;
    database.reset();
    ctx = std::make_unique<Context>(Context{block, console, *host});
    database = std::make_unique<db::Database>(*ctx, db::LayerForm::kSecond);
  }

  void keys(const std::string& script) { console.add_keys(script); }
  // Writes the database and opens its name file.
  void write(db::DatabaseBuilder& b) {
    ASSERT_TRUE(b.write(*host, db::DbFileNames::from_block(block)).ok());
    ASSERT_TRUE(database->open_name_file());
  }
  BuildResult build(WorkKind kind, int base, int aglmax, int dglmax, bool adoptive = true,
                    BuildObserver* observer = nullptr, bool chart = false) {
    return build_work_file(*ctx, *database,
                           BuildRequest{.kind = kind,
                                        .base_id = base,
                                        .AGLMAX = aglmax,
                                        .DGLMAX = dglmax,
                                        .include_adoptive = adoptive,
                                        .chart = chart},
                           observer);
  }
  std::string file_name(WorkKind kind) const { return block.file_names[work_file_entry(kind)]; }
  // Opens the file of `kind` in check mode; fails the test when it does not open.
  WorkFile open(WorkKind kind, CheckMessages m = CheckMessages::kAll) {
    WorkFile f;
    EXPECT_TRUE(open_work_file(*ctx, *database, file_name(kind), m, &f));
    return f;
  }
  std::string bytes(WorkKind kind) const { return dir.read(host->host_path(file_name(kind))); }
};

}  // namespace tav::rel::test

#include "tests/relatives/work_file_checks.h"
