// The switcher loop: the suite is one process whose modules pass control by name. The block
// and the screen stay in the process; only outside programs see the block as a file.
#include "common/frame/switcher.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <string>

#include "common/frame/block_file.h"
#include "common/frame/status_line.h"

namespace tav {

namespace {

constexpr int kProgramDiskColumn = 22;

std::span<const ProgramEntry>& installed_programs() {
  static std::span<const ProgramEntry> programs;
  return programs;
}

std::string to_upper(std::string_view name) {
  std::string out;
  for (char c : name) out.push_back(c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c);
  return out;
}

std::string to_lower(std::string_view name) {
  std::string out;
  for (char c : name) out.push_back(c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c);
  return out;
}

// The programs of the suite. One of them that is not built into this executable is
// missing, never an outside program: the links named after them lead back to the suite.
constexpr std::string_view kSuiteProgramNames[] = {
    "TAVINIT",  "TAVMENU",  "TAVGROUP", "TAVFFGRP", "TAVRELAT", "TAVCHART",
    "TAVDESCH", "TAVFILES", "TAVSCRNA", "TAVPRNTC", "TAVGEDCM", "TAVEXORG",
    "TAVVALID", "TAVCHECK", "TAV4PRNT", "DAYSPANR"};  // outside programs in name, modules of the
                                                      // suite here

bool is_own_executable(const std::string& path) {
  std::error_code ec;
  const auto self = std::filesystem::canonical("/proc/self/exe", ec);
  if (ec) return false;
  return std::filesystem::canonical(path, ec) == self && !ec;
}

// The host path of an outside program, or nothing when `upper` is a suite program or no
// such program is installed.
std::optional<std::string> find_outside_program(Context& ctx, std::string_view upper) {
  for (std::string_view own : kSuiteProgramNames)
    if (upper == own) return std::nullopt;
  auto path = ctx.host.find_program(to_lower(upper));
  if (path && is_own_executable(*path)) return std::nullopt;
  return path;
}

const ProgramEntry* find_module(std::string_view upper) {
  for (const ProgramEntry& entry : suite_programs())
    if (upper == entry.name) return &entry;
  return nullptr;
}

// A fresh temporary file for the block; empty when none can be made.
std::string make_block_path() {
  std::error_code ec;
  std::filesystem::path folder = std::filesystem::temp_directory_path(ec);
  if (ec) folder = ".";
  std::string pattern = (folder / "tavrenna-block-XXXXXX").string();
  const int fd = mkstemp(pattern.data());
  if (fd < 0) return "";
  close(fd);
  return pattern;
}

// Runs an outside program with the block in a file and takes back what it left there.
void run_outside_program(Context& ctx, const std::string& path) {
  const std::string block_path = make_block_path();
  std::vector<std::string> env;
  if (!block_path.empty() && write_block_file(block_path, ctx.block))
    env.push_back(std::string(kBlockFileEnv) + "=" + block_path);
  ctx.console.suspend();
  ctx.host.run_program(path, {}, env);
  ctx.console.resume();
  if (!env.empty()) read_block_file(block_path, &ctx.block);  // a bad file keeps the block
  if (!block_path.empty()) std::remove(block_path.c_str());
}

}  // namespace

std::span<const ProgramEntry> suite_programs() {
  return installed_programs();
}
void install_suite_programs(std::span<const ProgramEntry> programs) {
  installed_programs() = programs;
}

std::optional<Transfer> pass_control(Context& ctx, std::string_view name) {
  const std::string upper = to_upper(name);
  if (upper.empty()) return std::nullopt;
  if (find_module(upper) || find_outside_program(ctx, upper)) return Transfer{upper};
  return std::nullopt;
}

int run_suite(Context& ctx, std::string first) {
  std::string name = to_upper(first);
  try {
    while (!name.empty()) {
      if (const ProgramEntry* module = find_module(name)) {
        name = to_upper(module->run(ctx).program);
      } else if (auto path = find_outside_program(ctx, name)) {
        run_outside_program(ctx, *path);
        name = "TAVMENU";
      } else {
        // A transfer to a program that vanished since it was checked: ask for the disk and
        // try again; Escape falls back to the menu.
        const Key key = show_message(ctx, kProgramDiskColumn, kProgramDiskMessage);
        if (key.is_char(keys::kEscape)) name = "TAVMENU";
      }
    }
  } catch (const ScriptEnded&) {
  }
  return 0;
}

std::string first_program(std::string_view invoked_as) {
  const std::string base = std::filesystem::path(std::string(invoked_as)).filename().string();
  for (const ProgramEntry& entry : suite_programs())
    if (base == to_lower(entry.name)) return entry.name;
  return "TAVINIT";
}

int run_suite_main(int argc, char** argv) {
  const std::string first = first_program(argc > 0 && argv[0] ? argv[0] : "tavrenna");
  // Programs take no arguments, except a program with a command-line form (the date
  // calculator), which then runs without the console.
  if (argc > 1) {
    const ProgramEntry* module = find_module(first);
    if (module && module->command_line) {
      const std::vector<std::string> args(argv + 1, argv + argc);
      return module->command_line(args, std::cout, std::cerr);
    }
  }
  std::unique_ptr<Console> console = make_console_from_environment();
  if (!console) return 1;
  SharedState block;  // empty: the start-up check of `first` sends it to TAVINIT
  Context ctx{block, *console, host()};
  return run_suite(ctx, first);
}

}  // namespace tav
