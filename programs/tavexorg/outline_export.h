// F3 and F4 of TAVEXORG: writing the outline file from the descendant work file, and
// listing it on the screen.
#pragma once

#include "common/frame/program.h"
#include "programs/tavexorg/main_screen.h"

namespace tav::tavexorg {

// The export: opens the database and the work file named in entry 6 (which goes into the
// current-work-file slot), asks the options and writes one line per relative entry, depth
// first from the base. The work file's base and counts go into `state`. Escape at a question
// abandons before the outline file is touched; Escape while writing ends it there.
void export_outline(Context& ctx, ScreenState* state);

// The listing: each line of the outline file (its first 79 characters) on the screen; a key
// pauses until the next, Escape ends. The caller redraws the main screen.
void list_outline(Context& ctx, const ScreenState& state);

}  // namespace tav::tavexorg
