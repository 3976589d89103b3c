// Line 25, the status line: every prompt and message of the suite stands there, written in
// slot 1 from a stated column with the rest of the line cleared; one-key questions wait for
// exactly one key without echo.
#pragma once

#include <string_view>

#include "common/frame/program.h"
#include "common/platform/keys.h"

namespace tav {

inline constexpr int kStatusRow = 25;

// Writes `text` on line 25 from `column` in slot 1 and clears the rest of the line.
void show_status(Context& ctx, int column, std::string_view text);
// Blanks line 25 in slot 1.
void clear_status(Context& ctx);
// Waits for one key (not echoed).
Key read_one_key(Context& ctx);
// show_status, one key, clear_status: the message form of the database layer and others.
Key show_message(Context& ctx, int column, std::string_view text);
// Column at which `text` stands centred on the 80-column line (the one centring rule).
int centred_column(std::string_view text);

}  // namespace tav
