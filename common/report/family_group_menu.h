// The main loop of function keys of the two family group programs: F1 the file panel, F2 the
// printer panel, F3 the selection, F4 the reports, F5 the worksheets (TAVGROUP only), F6 the
// information items, F9 back to the menu. The screen and the runs come from the program.
#pragma once

#include <functional>

#include "common/frame/program.h"
#include "common/report/family_group_run.h"

namespace tav {

struct FamilyGroupMenu {
  // The whole main screen with the current values.
  std::function<void()> draw;
  // F4, F5 (empty: F5 is refused like any other key) and F6.
  std::function<void()> reports;
  std::function<void()> worksheets;
  std::function<void()> edit_information;
};

// Runs the loop until F9; the options are stored into the block on the way out.
Transfer run_family_group_menu(Context& ctx, FamilyGroupState& state, const FamilyGroupMenu& menu);

}  // namespace tav
