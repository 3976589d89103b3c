// F4 of TAV4PRNT: checks the reference file against the name file, asks for the name
// format, and prints the index through the print job (screen, printer or file, with page
// numbers, a heading on every page, the pause and Escape).
#pragma once

#include <optional>

#include "common/frame/program.h"
#include "programs/tav4prnt/main_screen.h"

namespace tav::tav4prnt {

// The reference file as the main screen shows it, read quietly (no messages); `state`'s
// information is blank when the file cannot be used.
void load_reference_info(Context& ctx, ScreenState* state);

// Prints the index; the caller draws its main screen again afterwards.
void print_index(Context& ctx, const ScreenState& state);

}  // namespace tav::tav4prnt
