// The fixture of the setup programs' tests (printer, screen and file-name setup): the program
// runs in-process on the script console, in a fresh current folder, with the frame already on
// screen as the menu leaves it. The console keeps a copy of the screen (with its attributes)
// at every key read, so a test can look at each prompt as the user saw it.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "common/frame/attributes.h"
#include "common/frame/program.h"
#include "common/frame/state_block.h"
#include "common/platform/fault_host.h"
#include "common/platform/script_console.h"
#include "tests/support/temp_dir.h"

namespace tav::test {

// Keeps the screen as it stood whenever a key was asked for.
class RecordingConsole : public ScriptConsole {
 public:
  using ScriptConsole::ScriptConsole;
  Key read_key(const std::function<void()>& idle = {}) override {
    seen.push_back(screen());
    return ScriptConsole::read_key(idle);
  }
  std::vector<Screen> seen;
};

// A host whose random-access opens of one file fail (a write-protected disk: 70), while
// opening it for reading works;
// or one opening for reading fails (a read error).
class ReadOnlyHost : public FaultHost {
 public:
  std::string protected_name;
  int number = 70;
  int failing_read = 0;  // the n-th opening for reading fails with 57 (0: none)
  int reads = 0;
  Status open(std::string_view dos_name, OpenMode mode, std::unique_ptr<HostFile>* out) override {
    if (mode != OpenMode::kRead && dos_name == protected_name) return Status::Error(number);
    if (mode == OpenMode::kRead && ++reads == failing_read) return Status::Error(57);
    return FaultHost::open(dos_name, mode, out);
  }
};

inline Transfer menu_stand_in(Context&) {
  return Transfer::leave_suite();
}
inline constexpr ProgramEntry kMenuOnly[] = {{"TAVMENU", &menu_stand_in}};

// Runs one setup program (its entry given by the derived fixture) with TAVMENU as the only
// other program, on a fresh initialized block.
class SetupProgramTest : public ::testing::Test {
 protected:
  explicit SetupProgramTest(ProgramFn program)
      : block(initialized_block(false)), program_(program) {
    install_suite_programs(kMenuOnly);
  }
  ~SetupProgramTest() override { install_suite_programs({}); }

  // Runs the program until it passes control on or the script ends. Returns the name of the
  // next program, or "(script ended)".
  std::string run(std::string_view script);
  const Screen& screen() const { return console->screen(); }
  // The screen when the n-th key (from 1) was asked for.
  const Screen& seen(size_t n) const { return console->seen.at(n - 1); }
  std::string text(int row, int col, int len) const { return screen().text(row, col, len); }
  uint8_t slot_attr(int slot) const { return slot_attribute(block, slot); }
  int tones() const { return console->tone_count(); }
  void make_config(std::string_view bytes = "") { dir.write("TAVREN.DAT", bytes); }

  TempDir dir;
  SharedState block;
  ReadOnlyHost host;
  std::unique_ptr<RecordingConsole> console;

 private:
  ProgramFn program_;
};

struct Item {
  int slot, row, col;
  std::string text;
};

// A cell in an attribute of its own (samples, swatches).
struct RawCell {
  int row, col;
  uint8_t ch, attr;
};

// Every cell of rows 1 to 24: the frame in slot 11, the items and raw cells, blanks in slot 1
// elsewhere.
void expect_screen(const Screen& s, const SharedState& block, const std::vector<Item>& items,
                   const std::vector<RawCell>& raw = {});

}  // namespace tav::test
