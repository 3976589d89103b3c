// The program switcher: runs the suite's modules one after the other as they pass control,
// starts outside programs with the block in a file, and reports a missing program.
#pragma once

#include <optional>
#include <string_view>

#include "common/frame/program.h"

namespace tav {

// Shown on line 25 from column 22 whenever a program cannot be started.
inline constexpr std::string_view kProgramDiskMessage = "Put PROGRAM disk in default drive...";

// Checks that `name` can be started (a module of the suite or an outside program found on
// disk). Returns the transfer to hand back to the switcher, or nothing when the program is
// missing: the caller then shows "Put PROGRAM disk in default drive..." and retries.
std::optional<Transfer> pass_control(Context& ctx, std::string_view name);

// Runs the suite from `first` until a program leaves it. The script backend's end of
// script also ends the run (with its final snapshot). An outside program gets the block in
// a temporary file named by TAVRENNA_BLOCK and is followed by a fresh TAVMENU. Returns the
// exit status of the executable (0).
int run_suite(Context& ctx, std::string first);

// The program that the executable starts when called under `invoked_as` (argv[0]):
// "tavrenna" and unknown names give TAVINIT, a module's lower-case name gives that module.
std::string first_program(std::string_view invoked_as);

// Entry of the executable: picks the first program from argv[0], makes the console.
int run_suite_main(int argc, char** argv);

}  // namespace tav
