// Runs TAVMENU in-process with a key script, a fixed clock and a host whose outside
// programs, shell and date calculator are stand-ins, in a fresh current folder.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "common/frame/attributes.h"
#include "common/frame/program.h"
#include "common/frame/state_block.h"
#include "common/frame/switcher.h"
#include "common/platform/fault_host.h"
#include "common/platform/script_console.h"
#include "tests/support/temp_dir.h"

namespace tav::tavmenu {
Transfer run(Context& ctx);
}

namespace tav::test {

inline constexpr char kFixedNow[] = "2026-12-20 03:04:05";

class MenuHost : public FaultHost {
 public:
  std::set<std::string> present;  // outside programs found on disk (lower case)
  int shell_status = 0;
  int command_status = 0;
  int shells = 0;
  std::vector<std::string> commands;
  bool ticking = false;  // each reading of the clock is one second later (up to a minute)
  mutable int ticks = 0;

  DateTime now() const override {
    DateTime t = Host::now();
    if (ticking && t.second + ticks < 60) t.second += ticks++;
    return t;
  }

  std::optional<std::string> find_program(std::string_view name) const override {
    if (present.count(std::string(name))) return "/bin/true";
    return std::nullopt;
  }
  int run_interactive_shell() override {
    ++shells;
    return shell_status;
  }
  int run_shell_command(const std::string& command_line) override {
    commands.push_back(command_line);
    return command_status;
  }
};

// Every program of the suite as a module that leaves the suite at once, so that passing
// control to any of them succeeds whatever this build holds.
inline Transfer stand_in(Context&) {
  return Transfer::leave_suite();
}
inline constexpr ProgramEntry kEveryProgram[] = {
    {"TAVINIT", &stand_in},  {"TAVMENU", &tavmenu::run}, {"TAVGROUP", &stand_in},
    {"TAVFFGRP", &stand_in}, {"TAVRELAT", &stand_in},    {"TAVCHART", &stand_in},
    {"TAVDESCH", &stand_in}, {"TAVFILES", &stand_in},    {"TAVSCRNA", &stand_in},
    {"TAVPRNTC", &stand_in}, {"TAVGEDCM", &stand_in},    {"TAVEXORG", &stand_in},
    {"TAVVALID", &stand_in}, {"TAVCHECK", &stand_in},    {"TAV4PRNT", &stand_in},
};

class MenuTest : public ::testing::Test {
 protected:
  MenuTest() {
    ::setenv("TAVRENNA_NOW", kFixedNow, 1);
    block = initialized_block(false);
    install_suite_programs(kEveryProgram);
  }
  ~MenuTest() override {
    ::unsetenv("TAVRENNA_NOW");
    install_suite_programs({});
  }

  // Runs the menu until it passes control on or the script ends. Returns the transfer, or
  // "(script ended)".
  std::string run_menu(std::string_view script) {
    console = std::make_unique<ScriptConsole>(script);
    Context ctx{block, *console, host};
    try {
      return tavmenu::run(ctx).program;
    } catch (const ScriptEnded&) {
      return "(script ended)";
    }
  }
  const Screen& screen() const { return console->screen(); }
  std::string text(int row, int col, int len) const { return screen().text(row, col, len); }
  uint8_t attr(int row, int col) const { return screen().cell(row, col).attr; }
  uint8_t slot_attr(int slot) const { return slot_attribute(block, slot); }
  int tones() const { return console->tone_count(); }

  TempDir dir;
  SharedState block;
  MenuHost host;
  std::unique_ptr<ScriptConsole> console;
};

}  // namespace tav::test
