// A database in a temporary folder, written by DatabaseBuilder under the default names of
// the file-name table, with a script console whose snapshots show what line 25 said.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "common/database/builder.h"
#include "common/database/database.h"
#include "common/frame/state_block.h"
#include "common/platform/host.h"
#include "common/platform/script_console.h"
#include "tests/support/temp_dir.h"

namespace tav::db::test {

struct DbFixture {
  tav::test::TempDir dir;
  Host host;
  SharedState block = default_block(false);
  std::unique_ptr<ScriptConsole> console = std::make_unique<ScriptConsole>("");
  std::unique_ptr<Context> ctx;

  DbFixture() { ctx = std::make_unique<Context>(Context{block, *console, host}); }

  DbFileNames names() const { return DbFileNames::from_block(block); }
  void write(DatabaseBuilder& b) { ASSERT_TRUE(b.write(host, names()).ok()); }
  // The keys the console will deliver (a key script).
  void keys(const std::string& script) { console->add_keys(script); }

  // Row 25 of snapshot `n` (0-based), without trailing blanks.
  std::string line25(size_t n) const {
    const std::string& snap = console->snapshots().at(n);
    size_t start = 0;
    for (int row = 1; row < 25; ++row) start = snap.find('\n', start) + 1;
    std::string line = snap.substr(start, snap.find('\n', start) - start);
    while (!line.empty() && line.back() == ' ') line.pop_back();
    return line;
  }
  // Line 25 as the layer shows `message`: centred, the rest blank.
  static std::string centred(const std::string& message) {
    return std::string((80 - message.size()) / 2 - 1, ' ') + message;
  }
};

// Opens the three files; true when all three are available.
inline bool open_all(Database& db) {
  const bool n = db.open_name_file();
  const bool a = db.open_address_file();
  const bool m = db.open_misc_file();
  return n && a && m;
}

}  // namespace tav::db::test
