// The residences of a person or a marriage and the information records of a person (types 7
// to 10), each kind as a list of its records in chain order: F2 adds, F3 changes the
// highlighted one, F4 deletes it after a Y/N question, F5 edits its note, "U" and "D" move it
// up and down the chain; Escape goes back. Each action is one update.
#pragma once

#include <string>

#include "common/database/builder.h"
#include "common/database/database.h"
#include "common/frame/program.h"

namespace tav::tavren {

// The residences of `owner` (a person or a marriage); `whose` names it in the titles.
void residence_list(Context& ctx, db::Database& db, db::Owner owner, const std::string& whose);
// The information records of type 7 ... 10 of person `id`.
void info_list(Context& ctx, db::Database& db, int id, int type, const std::string& whose);
// The line-25 choice of an information type: 7 ... 10, or 0 after Escape. Names how many
// records of type 11 the person has (kept as they are).
int choose_info_type(Context& ctx, db::Database& db, int id);

}  // namespace tav::tavren
