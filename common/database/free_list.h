// The free chain of the address or miscellaneous file as a list to take new records from:
// loaded once from the file's header (FREEHEAD), walked bounded. A chain that does not end
// at 0 is marked unsound and never taken from, so a record in use cannot be handed out
// twice; new records then come after COUNT. Shared by the change set of the family edits
// and by the GEDCOM import.
#pragma once

#include <vector>

#include "common/database/chains.h"
#include "common/database/database.h"

namespace tav::db {

struct FreeList {
  bool loaded = false;
  bool sound = false;
  std::vector<int> recs;  // the chain, last element the head
  int head = 0, count = 0;
};

// Loads `list` from the file's header and chain (once; a loaded list is left as it is).
void load_free_list(Database& db, FreeFile file, FreeList* list);

// A record for a new use: the head of the free chain when it is sound and not empty, else
// *count + 1 (and *count raised). kErrRecordNotThere when the file holds 32,767 records.
Status take_free_record(Database& db, FreeFile file, FreeList* list, int* count, int* rec);

}  // namespace tav::db
