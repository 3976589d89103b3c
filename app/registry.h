// The modules built into this executable, generated from the tav_program() declarations
// (app/registry.cpp). The executable and the suite's tests install it with
// install_suite_programs() before running the suite.
#pragma once

#include <span>

#include "common/frame/program.h"

namespace tav {

std::span<const ProgramEntry> suite_registry();

}  // namespace tav
