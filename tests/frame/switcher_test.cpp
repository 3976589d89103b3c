/*
 * Drives the loop that runs the suite's programs one after another, with small test functions in
 * place of real modules. Each module logs its name and returns a Transfer that names the next
 * program or leaves the suite. A name in the installed table runs in this process on the shared
 * block. An outside program gets the block through a temporary file, which is read back before the
 * menu takes over. The log, the block and the console's snapshots show what happened.
 */
#include "common/frame/switcher.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "common/frame/block_file.h"
#include "common/frame/startup.h"
#include "common/frame/status_line.h"
#include "common/platform/script_console.h"
#include "tests/support/temp_dir.h"

namespace tav {
namespace {

// Modules are plain functions that cannot reach the fixture, so they share this log; SetUp empties
// it before each test.
std::vector<std::string>& ran() {
  static std::vector<std::string> log;
  return log;
}

Transfer first_module(Context&) {
  ran().push_back("TAVINIT");
  return Transfer{"tavsecnd"};  // control passes by name, in any case
}
Transfer second_module(Context& ctx) {
  ran().push_back("TAVSECND");
  ctx.block.tone_duration = 5;
  return Transfer::leave_suite();
}
Transfer to_outside(Context&) {
  ran().push_back("TAVTOOUT");
  return Transfer{"TAVREN"};
}
Transfer menu_module(Context&) {
  ran().push_back("TAVMENU");
  return Transfer::leave_suite();
}
// The loop has no exit of its own: it ends when read_key throws because the script has run out.
Transfer reading_module(Context& ctx) {
  ran().push_back("TAVREADS");
  for (;;) ctx.console.read_key();
}
// Names a program that is neither in the table nor known to OutsideHost, which leads to the
// request for the disk.
Transfer to_missing(Context&) {
  ran().push_back("TAVMISS");
  return Transfer{"TAVNOWHERE"};
}

const ProgramEntry kModules[] = {
    {"TAVINIT", &first_module}, {"TAVSECND", &second_module},  {"TAVTOOUT", &to_outside},
    {"TAVMENU", &menu_module},  {"TAVREADS", &reading_module}, {"TAVMISS", &to_missing},
};
const ProgramEntry kWithoutMenu[] = {{"TAVINIT", &first_module}};

// A host with one outside program whose run is a test function over the block file.
class OutsideHost : public Host {
 public:
  std::function<void(const std::string& block_path)> program;
  std::vector<std::string> env_seen;
  std::string path_seen;

  // Names are compared in lower case, so TAVREN is found only if the switcher lowers it first. The
  // entry for tavgroup exists to show that a suite program's name is not looked for outside.
  std::optional<std::string> find_program(std::string_view name) const override {
    if (name == "tavren" || name == "tavgroup") return "/opt/outside/" + std::string(name);
    return std::nullopt;
  }
  int run_program(const std::string& path, const std::vector<std::string>&,
                  const std::vector<std::string>& env) override {
    path_seen = path;
    env_seen = env;
    // The program learns the block file's path from the environment, as a real child process
    // would; the text after the equals sign is handed to the test function.
    const std::string prefix = std::string(kBlockFileEnv) + "=";
    for (const std::string& e : env)
      if (e.rfind(prefix, 0) == 0 && program) program(e.substr(prefix.size()));
    return 0;
  }
};

class SwitcherTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ran().clear();
    install_suite_programs(kModules);
    block_ = initialized_block();
  }
  // The table is shared by the whole process, so it is emptied here lest the next test find these
  // modules.
  void TearDown() override { install_suite_programs({}); }

  test::TempDir dir_;
  SharedState block_;
  ScriptConsole console_{""};
  OutsideHost host_;
  // Refers to the members above, so what a module changes through ctx_ shows in block_; they are
  // declared first so that they exist when it is built.
  Context ctx_{block_, console_, host_};
};

TEST_F(SwitcherTest, RunsModulesInTurnUntilOneLeaves) {
  EXPECT_EQ(run_suite(ctx_, "tavinit"), 0);
  EXPECT_EQ(ran(), (std::vector<std::string>{"TAVINIT", "TAVSECND"}));
  EXPECT_EQ(block_.tone_duration, 5);  // the block is the process's, shared by all
}

TEST_F(SwitcherTest, EndOfScriptEndsTheRun) {
  EXPECT_EQ(run_suite(ctx_, "TAVREADS"), 0);
  EXPECT_TRUE(console_.ended());
}

TEST_F(SwitcherTest, PassControlFindsModulesAndOutsidePrograms) {
  struct Case {
    std::string name, program;
    bool found;
  } cases[] = {
      {"module", "TAVSECND", true},
      {"module in lower case", "tavsecnd", true},
      {"outside program", "TAVREN", true},
      {"suite program not built in, though a file of its name exists", "TAVGROUP", false},
      {"nowhere", "TAV4PRNT", false},
      {"empty", "", false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const auto t = pass_control(ctx_, c.program);
    ASSERT_EQ(t.has_value(), c.found);
    if (t) {
      std::string upper = c.program;
      // The inner cast matters because toupper is undefined for a negative char.
      for (char& ch : upper) ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
      EXPECT_EQ(t->program, upper);
    }
  }
}

TEST_F(SwitcherTest, OutsideProgramGetsTheBlockAndMayChangeIt) {
  std::string seen_path;
  // An ASSERT that fails in here leaves only this function; run_suite carries on and the checks
  // after it still run.
  host_.program = [&](const std::string& path) {
    seen_path = path;
    SharedState b;
    ASSERT_TRUE(read_block_file(path, &b));
    EXPECT_EQ(format_block(b), format_block(block_));
    b.file_names[fn::kNameFile] = "D:OTHER   .NAM";
    ASSERT_TRUE(write_block_file(path, b));
  };
  EXPECT_EQ(run_suite(ctx_, "TAVTOOUT"), 0);
  EXPECT_EQ(host_.path_seen, "/opt/outside/tavren");
  EXPECT_EQ(ran(), (std::vector<std::string>{"TAVTOOUT", "TAVMENU"}));
  EXPECT_EQ(block_.file_names[fn::kNameFile], "D:OTHER   .NAM");
  EXPECT_FALSE(seen_path.empty());
  EXPECT_FALSE(std::filesystem::exists(seen_path));  // the temporary file is gone
}

// Whatever the program leaves behind, even no file at all, the block keeps its earlier contents
// and the menu still comes next.
TEST_F(SwitcherTest, DamagedBlockFileLeavesTheBlock) {
  struct Case {
    std::string name;
    std::function<void(const std::string&)> program;
  } cases[] = {
      {"garbage", [](const std::string& p) { std::ofstream(p) << "MZ\x90garbage"; }},
      {"removed", [](const std::string& p) { std::filesystem::remove(p); }},
      {"cut short", [](const std::string& p) { std::filesystem::resize_file(p, 40); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ran().clear();
    const std::string before = format_block(block_);
    host_.program = c.program;
    EXPECT_EQ(run_suite(ctx_, "TAVTOOUT"), 0);
    EXPECT_EQ(format_block(block_), before);
    EXPECT_EQ(ran().back(), "TAVMENU");
  }
}

TEST_F(SwitcherTest, VanishedProgramAsksForTheDiskThenEscapeGoesToTheMenu) {
  console_.add_keys("SNAP ESC");
  EXPECT_EQ(run_suite(ctx_, "TAVMISS"), 0);
  EXPECT_EQ(ran(), (std::vector<std::string>{"TAVMISS", "TAVMENU"}));
  ASSERT_FALSE(console_.snapshots().empty());
  EXPECT_EQ(console_.screen().text(25, 1, 80), std::string(80, ' '));
}

TEST_F(SwitcherTest, ReturnToMenuRetriesUntilTheMenuIsThere) {
  EXPECT_EQ(return_to_menu(ctx_).program, "TAVMENU");

  install_suite_programs(kWithoutMenu);
  console_.add_keys("SNAP \"x\" SNAP \"y\"");
  EXPECT_THROW(return_to_menu(ctx_), ScriptEnded);
  // Asked twice, and once more when the script ran out.
  ASSERT_EQ(console_.snapshots().size(), 3u);
  for (const std::string& shot : console_.snapshots()) {
    // Every row ends in a line end, the last one too. Searching from size - 2 skips that final one
    // and finds the end of row 24, so what follows is row 25.
    const std::string line25 = shot.substr(shot.rfind('\n', shot.size() - 2) + 1);
    // The message starts in column 22, after 21 blanks, and blanks fill the row to 80, so
    // leftovers of an earlier text would show.
    EXPECT_EQ(line25, std::string(21, ' ') + std::string(kProgramDiskMessage) +
                          std::string(80 - 21 - kProgramDiskMessage.size(), ' ') + "\n");
  }
}

TEST_F(SwitcherTest, StartupCheckSendsAnEmptyBlockToInitialization) {
  EXPECT_FALSE(startup_check(ctx_));
  // The tone frequency alone decides whether a block counts as empty; its default is 63.
  block_.tone_frequency = 0;  // otherwise filled
  ASSERT_TRUE(startup_check(ctx_));
  EXPECT_EQ(startup_check(ctx_)->program, "TAVINIT");
}

}  // namespace
}  // namespace tav
