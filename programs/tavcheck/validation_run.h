// F5, one validation of the data: the files, the choice of the persons, the destination,
// the report heading, the birth-year table, the checks of every person and the summary;
// and F6, the persons with errors saved as a selection set.
#pragma once

#include "common/report/selection_set.h"
#include "programs/tavcheck/main_screen.h"

namespace tav::tavcheck {

// What outlives one validation: the Error Beep switch and the persons found with errors.
struct RunHistory {
  bool beep = true;
  int persons_with_errors = 0;
  IdTable checked;  // -1 for each person with an error in the last validation
};

// Runs F5 and leaves the main screen to be drawn again by the caller.
void run_validation(Context& ctx, ScreenState& s, RunHistory& history);
// F6: "No Error ID's to be written..." after a validation without errors (or none); else
// the name file is opened again and the selection file written.
void save_error_set(Context& ctx, const RunHistory& history);

}  // namespace tav::tavcheck
