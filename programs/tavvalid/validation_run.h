// One validation run (F2): open and check the files, the questions, the report head, every
// person from the chosen ID, the global passes after a run from ID 1, and the finish, which
// writes the repaired records back when corrections were asked for.
#pragma once

#include "common/frame/program.h"

namespace tav::tavvalid {

// What lasts from one run to the next while the program runs.
struct RunState {
  int resume_id = 0;  // the last ID checked by a run stopped with Escape
  bool continue_unmatched = false;
};

void run_validation(Context& ctx, RunState& state);

// The time as the report head and the progress line show it: "HH:MM:SS"; the date "MM-DD-YYYY".
std::string clock_time(const Context& ctx);
std::string clock_date(const Context& ctx);

}  // namespace tav::tavvalid
