// TAVGROUP's main screen: the file and printer panels, the selection, the menu of function
// keys, and the framed area on the right that shows the information items (or, during a
// run, the report options). The program's state lives here too.
#pragma once

#include "common/frame/panels.h"
#include "common/frame/program.h"
#include "common/report/family_group_options.h"
#include "common/report/family_group_run.h"
#include "common/report/subject_selection.h"

namespace tav::tavgroup {

using GroupState = FamilyGroupState;

// Draws the whole screen with the current values; the subject's name comes from the name
// file (a subject that cannot be shown becomes 0).
void draw_main_screen(Context& ctx, GroupState& state);
// The right-hand area: the information items, or the report options of a run.
void show_information_area(Context& ctx, const GroupState& state);
void show_options_area(Context& ctx, const GroupState& state);

// F6: edits the include flags and minimum counts; Escape leaves them unchanged.
void edit_information(Context& ctx, GroupState& state);
// The report-option form of a run: false after Escape (the old options stay).
bool edit_report_options(Context& ctx, GroupState& state);

}  // namespace tav::tavgroup
