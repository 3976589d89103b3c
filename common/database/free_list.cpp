/*
 * Hands out numbers for new records, reading the free chain into memory on the first request and
 * popping from that copy afterwards. Only the list and *count change here.
 */
#include "common/database/free_list.h"

#include <algorithm>

namespace tav::db {

void load_free_list(Database& db, FreeFile file, FreeList* list) {
  if (list->loaded) return;
  list->loaded = true;
  int head = 0, count = 0;
  if (file == FreeFile::kMisc) {
    MiscHeader h;
    if (db.read_header(&h).ok()) head = h.FREEHEAD(), count = h.FREECOUNT();
  } else {
    AddressHeader h;
    if (db.read_header(&h).ok()) head = h.FREEHEAD(), count = h.FREECOUNT();
  }
  list->head = head;
  list->count = count;
  FreeWalk walk(db, file, head);
  std::vector<int> chain;
  int rec = 0;
  while (walk.next(&rec)) chain.push_back(rec);
  list->sound = walk.end() == ChainEnd::kComplete;
  if (list->sound) {
    // The walk starts at the head, so the order is turned round for pop_back: 5, 9, 2 becomes 2,
    // 9, 5; 5 goes out first and 9 becomes the head.
    std::reverse(chain.begin(), chain.end());
    list->recs = std::move(chain);
    list->count = static_cast<int>(list->recs.size());  // the true count
  }
}

Status take_free_record(Database& db, FreeFile file, FreeList* list, int* count, int* rec) {
  load_free_list(db, file, list);
  if (list->sound && !list->recs.empty()) {
    *rec = list->recs.back();
    list->recs.pop_back();
    list->head = list->recs.empty() ? 0 : list->recs.back();
    list->count = static_cast<int>(list->recs.size());
    return Status::Ok();
  }
  // The highest number given out is kMaxRecordNumber - 1; at the limit *count stays unchanged.
  if (*count + 1 >= kMaxRecordNumber) return Status::Error(kErrRecordNotThere);
  *rec = ++*count;
  return Status::Ok();
}

}  // namespace tav::db
