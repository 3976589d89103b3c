// The questions of a validation run on line 25, each a one-key answer or a short field.
#pragma once

#include <optional>

#include "common/frame/program.h"
#include "common/report/report_output.h"

namespace tav::tavvalid {

// "Unmatched Files...Continue? (Y/N)": true for Y or y.
bool ask_continue_unmatched(Context& ctx);
// "Make Corrections? (Y/N)": true or false; nothing after Escape. Other keys sound the tone.
std::optional<bool> ask_corrections(Context& ctx);
// "Begin with NAME record ID#=" with `proposal`; an ID of 1 ... person_count, or nothing
// after Escape. 0, a value above the count or no number sounds the tone and asks again.
std::optional<int> ask_start_id(Context& ctx, int proposal, int person_count);
// The print job of the validation report: the destination question "Output to: ...", the
// report file name (Escape there asks for the destination again), "Opening " + name.
ReportJob validation_report_job();
// Value of a typed number as the suite reads one: blanks ignored, leading digits taken.
int number_value(std::string_view text);

}  // namespace tav::tavvalid
