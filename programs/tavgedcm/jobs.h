// The three jobs of the main screen: F4 export, F5 import, F6 listing. Each asks its
// questions on line 25, runs, and returns to the main screen, which is drawn again.
#pragma once

#include "common/frame/program.h"
#include "programs/tavgedcm/main_screen.h"

namespace tav::tavgedcm {

void export_job(Context& ctx, GedcomState& state);
void import_job(Context& ctx, GedcomState& state);
void listing_job(Context& ctx, GedcomState& state);

// The write error of a job: "DISK FULL", or "ERR=" code " ERL=" line "...".
std::string error_text(const Status& s, int line);

}  // namespace tav::tavgedcm
