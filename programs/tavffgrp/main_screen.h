// TAVFFGRP's main screen: the file and printer panels, the selection, the menu of function
// keys (no worksheets), and the framed area on the right that shows the ten include flags
// (or, during a run, the seven report options of this program).
#pragma once

#include "common/frame/program.h"
#include "common/report/family_group_run.h"

namespace tav::tavffgrp {

using FreeFormState = FamilyGroupState;

// Draws the whole screen with the current values; the subject's name comes from the name
// file (a subject that cannot be shown becomes 0).
void draw_main_screen(Context& ctx, FreeFormState& state);
void show_information_area(Context& ctx, const FreeFormState& state);
void show_options_area(Context& ctx, const FreeFormState& state);

// F6: edits the ten include flags (the minimum counts are not this program's); Escape
// leaves them unchanged.
void edit_information(Context& ctx, FreeFormState& state);
// The report-option form of a run: false after Escape (the old options stay). FMD is not
// on the form and keeps its stored value.
bool edit_report_options(Context& ctx, FreeFormState& state);

}  // namespace tav::tavffgrp
