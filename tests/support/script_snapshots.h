// Reading the script console's snapshots (the text taken at each key read) in tests.
#pragma once

#include <string>

#include "common/platform/script_console.h"

namespace tav::test {

// Line 25 of the console's first snapshot from `column`, trailing blanks cut;
// "<no snapshot>" when no key was read.
std::string line25_at_first_key(const ScriptConsole& console, int column);

}  // namespace tav::test
