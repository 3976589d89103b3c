// What a program of the suite is: an entry function that runs against the shared state
// block and the console and returns how control passes on.
#pragma once

#include <iosfwd>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/frame/state_block.h"
#include "common/platform/console.h"
#include "common/platform/host.h"

namespace tav {

// Everything a running program is given. The block and the screen belong to the process,
// so what one program leaves on screen is what the next one finds.
struct Context {
  SharedState& block;
  Console& console;
  Host& host;
};

// How control passes on: the upper-case name of the next program ("TAVMENU"), or an empty
// name to leave the suite.
struct Transfer {
  std::string program;
  static Transfer leave_suite() { return Transfer{}; }
};

using ProgramFn = Transfer (*)(Context&);

// The command-line form of a program that has one (the date calculator): runs without the
// console on the arguments after the program name, writes to `out` and `err`, returns the
// exit status.
using CommandLine = int(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

struct ProgramEntry {
  const char* name;  // upper case, as control is passed to it
  ProgramFn run;
  CommandLine* command_line = nullptr;  // null: arguments are not read
};

// The suite's modules as installed by the executable (or a test) from the registry that is
// generated from the program folders (app/registry.h, suite_registry()); empty until then.
// The frame cannot name the registry itself: the programs it lists are built on the frame.
std::span<const ProgramEntry> suite_programs();
void install_suite_programs(std::span<const ProgramEntry> programs);

}  // namespace tav
