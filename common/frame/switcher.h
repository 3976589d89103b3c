// The program switcher: runs the suite's modules one after the other as they pass control,
// starts outside programs with the block in a file, and reports a missing program.
#pragma once

#include <optional>
#include <string_view>

#include "common/frame/program.h"

namespace tav {

// Checks that `name` can be started (a module of the suite or an outside program found on
// disk). Returns the transfer to hand back to the switcher, or nothing when the program is
// missing: the caller then shows "Put PROGRAM disk in default drive..." and retries.
std::optional<Transfer> pass_control(Context& ctx, std::string_view name);

// Runs the suite from `first` until a program leaves it. The script backend's end of
// script also ends the run (with its final snapshot).
int run_suite(Context& ctx, std::string first);

// Entry of the executable: picks the first program from argv[0], makes the console.
int run_suite_main(int argc, char** argv);

}  // namespace tav
