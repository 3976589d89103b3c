// The family actions of the main screen, each one update through the family-edit engine:
// F5 the parents of the current person, F6 its marriages (add, change, remove, move) and F7
// the children of a marriage (a new or an existing person, remove, move). The marriage and
// child they work on is the one of the highlighted line of the summary.
#pragma once

#include "common/database/database.h"
#include "common/frame/program.h"
#include "programs/tavren/main_screen.h"

namespace tav::tavren {

// The current person and the highlighted line of the summary.
struct Selection {
  int person = 0;
  SummaryLine line;
};

void edit_parents(Context& ctx, db::Database& db, const Selection& at);
// F6: "A" add, "C" change, "R" remove, "U"/"D" move the highlighted marriage.
void marriage_menu(Context& ctx, db::Database& db, const Selection& at);
// F7: "A" a new child, "E" an existing person, "R" remove the highlighted child, "U"/"D"
// move it among the current person's children.
void child_menu(Context& ctx, db::Database& db, const Selection& at);

}  // namespace tav::tavren
