// Every file the suite creates, replaces or deletes, named as each database file, the journal
// or the configuration file: the program refuses it as a file it cannot open, and the
// database and configuration files are byte for byte what they were (the journal stays
// absent). For a fixed name (TAVCHECK.OPT, the export's pointer workfile) the protected file
// is given that name instead (the journal: the fixed name is a link to where it would be);
// the name index tool runs as a real process.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "common/database/builder.h"
#include "common/database/database.h"
#include "common/database/demo_family.h"
#include "common/frame/state_block.h"
#include "common/platform/script_console.h"
#include "common/relatives/work_file_builder.h"
#include "tests/support/suite_run.h"
#include "tests/support/temp_dir.h"

namespace tav::test {
namespace {

namespace fs = std::filesystem;

// The protected files as a user would type them, their host names in the folder and their
// entries in the file-name table (-1: the journal).
struct Target {
  const char* typed;
  const char* file;
  int entry;
};
constexpr Target kTargets[] = {
    {"C:TAVREN.NAM", "TAVREN.NAM", fn::kNameFile},
    {"C:TAVREN.ADR", "TAVREN.ADR", fn::kAddressFile},
    {"C:TAVREN.OTH", "TAVREN.OTH", fn::kMiscFile},
    {"TAVREN.DAT", "TAVREN.DAT", fn::kConfig},
    {"C:TAVREN.JNL", "TAVREN.JNL", -1},
    {"c:tavren.nam", "TAVREN.NAM", fn::kNameFile},
};

using Files = std::map<std::string, std::string>;

// The protected files by every name they may have here, "(absent)" for those not there.
Files protected_files(const TempDir& dir) {
  Files out;
  for (const char* f : {"TAVREN.NAM", "TAVREN.ADR", "TAVREN.OTH", "TAVREN.DAT", "TAVREN.JNL",
                        "TAVCHECK.OPT", "TV$PTR$"})
    out[f] = dir.exists(f) ? dir.read(f) : "(absent)";
  return out;
}

enum class Prepare { kNothing, kAncestors, kDescendants };

struct OutputCase {
  const char* name;
  const char* program;
  int entry;          // file-name entry set to the target, or -1
  const char* fixed;  // the output's fixed name, or nullptr
  std::string keys;   // "@" stands for the target as typed
  Prepare prepare = Prepare::kNothing;
  int relative_kind = 0;
};

std::string with_target(std::string keys, const std::string& typed) {
  for (size_t at; (at = keys.find('@')) != std::string::npos;) keys.replace(at, 1, typed);
  return keys;
}

void build_work_file(SharedState& block, Host& host, rel::WorkKind kind) {
  ScriptConsole console("");
  Context ctx{block, console, host};
  db::Database database(ctx, db::LayerForm::kSecond);
  ASSERT_TRUE(database.open_name_file());
  rel::BuildRequest request{.kind = kind, .base_id = 1};
  if (kind == rel::WorkKind::kAncestor) request.AGLMAX = 50;
  if (kind == rel::WorkKind::kDescendant) request.DGLMAX = 50;
  ASSERT_EQ(rel::build_work_file(ctx, database, request).outcome, rel::BuildOutcome::kBuilt);
}

const std::vector<OutputCase>& output_cases() {
  static const std::vector<OutputCase> cases = {
      {"report file (family group report)", "TAVGROUP", -1, nullptr,
       "F3 \"1\" CTRL-END \"1\" ENTER F4 \"3\" CTRL-END \"@\" ENTER SPACE ESC"},
      {"report file (descendant chart)", "TAVDESCH", -1, nullptr,
       "F3 \"1\" ENTER F4 \"3\" CTRL-END \"@\" ENTER SPACE ESC"},
      {"reference file (descendant chart)", "TAVDESCH", fn::kReferenceFile, nullptr,
       "F3 \"1\" ENTER F4 \"3\" ENTER \"1\" \"Y\" SPACE"},
      {"reference file (ancestor chart)", "TAVCHART", fn::kReferenceFile, nullptr,
       "F4 \"1\" \"3\" ENTER \"Y\" SPACE", Prepare::kAncestors},
      {"work file (ancestor chart)", "TAVCHART", fn::kAncestorWork, nullptr,
       "SPACE F3 CTRL-END \"1\" ENTER \"Y\" SPACE"},
      {"ancestor work file", "TAVRELAT", fn::kAncestorWork, nullptr,
       "SPACE F3 \"   1\" ENTER \"Y\" SPACE", Prepare::kNothing, 1},
      {"descendant work file", "TAVRELAT", fn::kDescendantWork, nullptr,
       "SPACE F3 \"   1\" ENTER \"Y\" SPACE", Prepare::kNothing, 2},
      {"relative work file", "TAVRELAT", fn::kRelativeWork, nullptr,
       "SPACE F3 \"   1\" ENTER \"Y\" SPACE", Prepare::kNothing, 3},
      {"selection set (list editor)", "TAVGROUP", fn::kSelectionSet, nullptr,
       "F3 \"2\" F2 CTRL-END \"1\" ENTER CTRL-END \"3\" ENTER F10 SPACE ESC"},
      {"SELECT file of error IDs", "TAVCHECK", fn::kSelectionSet, nullptr,
       "F5 \"1\" \"3\" ENTER \"N\" SPACE F6 SPACE"},
      {"TAVCHECK.OPT", "TAVCHECK", -1, "TAVCHECK.OPT", "F4 F2 SPACE F1"},
      {"outline file", "TAVEXORG", -1, nullptr,
       "F1 ENTER ENTER ENTER \"@\" CTRL-END F1 F3 \"1\" \"N\" \"N\" SPACE", Prepare::kDescendants},
      {"transfer file", "TAVGEDCM", fn::kTransferFile, nullptr, "F4 \"1\" SPACE"},
      {"pointer workfile", "TAVGEDCM", -1, "TV$PTR$", "F4 \"1\" \"2\" F1 \"C\" SPACE ESC"},
  };
  return cases;
}

class OutputFiles : public ::testing::Test {
 protected:
  // A fresh folder with the demo family (one person with a bad sex, so the data validation
  // finds an error) and a configuration file.
  void fresh() {
    dir_ = std::make_unique<TempDir>();
    db::DatabaseBuilder b = db::demo_family();
    b.person_record(3).set_SEX('U');
    ASSERT_TRUE(b.write(host_, db::DbFileNames{}).ok());
    dir_->write("TAVREN.DAT", std::string(160, 'c'));
    block_ = initialized_block();
    block_.printer_setup[0][pp::kWidth] = static_cast<char>(132);
    block_.printer_setup[0][pp::kLength] = static_cast<char>(66);
  }
  // The protected file `t` under the fixed name `fixed`: renamed and named so in the block,
  // or for the journal, a link to where it would be.
  void name_as(const Target& t, const char* fixed) {
    if (t.entry < 0) {
      fs::create_symlink(t.file, dir_->file(fixed));
      return;
    }
    fs::rename(dir_->file(t.file), dir_->file(fixed));
    block_.file_names[static_cast<size_t>(t.entry)] =
        (t.entry == fn::kConfig ? "" : "C:") + std::string(fixed);
  }

  std::unique_ptr<TempDir> dir_;
  Host host_;
  SharedState block_;
};

TEST_F(OutputFiles, EveryOutputNamedAsAProtectedFileLeavesItAsItWas) {
  for (const OutputCase& c : output_cases()) {
    for (const Target& t : kTargets) {
      SCOPED_TRACE(std::string(c.name) + " named " + t.typed);
      if (c.fixed != nullptr && std::string(t.typed) == "c:tavren.nam") continue;
      dir_.reset();
      fresh();
      if (c.fixed != nullptr) name_as(t, c.fixed);
      if (c.entry >= 0) block_.file_names[static_cast<size_t>(c.entry)] = t.typed;
      if (c.relative_kind != 0) block_.relative_report_type = static_cast<int16_t>(c.relative_kind);
      if (c.prepare == Prepare::kAncestors)
        build_work_file(block_, host_, rel::WorkKind::kAncestor);
      if (c.prepare == Prepare::kDescendants)
        build_work_file(block_, host_, rel::WorkKind::kDescendant);
      const Files before = protected_files(*dir_);
      const SuiteResult r = run_suite_with(
          {.program = c.program, .keys = with_target(c.keys, t.typed), .block = block_});
      EXPECT_TRUE(r.script_ended);
      EXPECT_EQ(protected_files(*dir_), before);
    }
  }
  dir_.reset();
}

TEST_F(OutputFiles, TheNameIndexToolRefusesAProtectedIndexName) {
  const std::string tool = std::string(TAV_BINARY_DIR) + "/tavindex";
  for (const Target& t : kTargets) {
    SCOPED_TRACE(t.typed);
    dir_.reset();
    fresh();
    const Files before = protected_files(*dir_);
    const std::string command = "'" + tool + "' 'C:TAVREN.NAM' '" + t.typed + "' >/dev/null 2>&1";
    const int status = std::system(command.c_str());
    ASSERT_NE(status, -1);
    EXPECT_NE(WEXITSTATUS(status), 0);
    EXPECT_EQ(protected_files(*dir_), before);
  }
  // And an ordinary index name is written.
  EXPECT_EQ(
      WEXITSTATUS(std::system(("'" + tool + "' 'C:TAVREN.NAM' 'C:TAVREN.NDX' >/dev/null").c_str())),
      0);
  EXPECT_TRUE(dir_->exists("TAVREN.NDX"));
  dir_.reset();
}

}  // namespace
}  // namespace tav::test
