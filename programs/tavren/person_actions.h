// The person actions of the main screen: add (F2), change (F3) and delete (F4). Each is one
// update through the family-edit engine: the form or the question first, then the change
// and its commit (which also brings the name index up to date). A change that cannot be
// made or written is said on line 25 and leaves the database as it was; Escape writes
// nothing.
#pragma once

#include "common/database/database.h"
#include "common/database/family_edit.h"
#include "common/frame/program.h"

namespace tav::tavren {

// Commits `edit` with today's date and the index rebuild; on failure the message on line 25
// with the tone (and the edit's changes are dropped). True when it was written.
bool commit_edit(Context& ctx, db::FamilyEdit& edit);
// Says why an operation was refused: the tone and the message on line 25, one key.
void refuse(Context& ctx, const db::EditStatus& s);

// Each returns the ID that is current afterwards (`current` when nothing changed).
int add_person(Context& ctx, db::Database& db, int current);
int change_person(Context& ctx, db::Database& db, int current);
int delete_person(Context& ctx, db::Database& db, int current);

}  // namespace tav::tavren
