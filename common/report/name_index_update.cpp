/*
 * Rebuilds the whole index from the open database: each person is read by ID, index_order sorts
 * them, and write_name_index stores the IDs under the database's stamp. The hook wraps this for
 * use after a commit.
 */
#include "common/report/name_index_update.h"

#include <vector>

#include "common/report/name_index_writer.h"

namespace tav {

db::EditStatus update_name_index(Context& ctx, db::Database& db) {
  const std::string& index_file = ctx.block.file_names[fn::kNameIndex];
  // Sized once, so the records never move while `list` refers to their name fields.
  std::vector<db::PersonRecord> records(static_cast<size_t>(db.person_count()));
  std::vector<IndexPerson> list;
  list.reserve(records.size());
  for (int id = 1; id <= db.person_count(); ++id) {
    db::PersonRecord& r = records[static_cast<size_t>(id - 1)];
    // One unreadable person ends the update before anything is written.
    if (Status s = db.read_person(id, &r); !s.ok()) {
      return db::EditStatus::Failed("Error reading from " + ctx.block.file_names[fn::kNameFile],
                                    s.number());
    }
    list.push_back({static_cast<int16_t>(id), r.SURNAME(), r.GIVEN(), r.is_vacant()});
  }
  const std::vector<int16_t> ids = index_order(list);
  if (Status s = write_name_index(ctx.host, ctx.block, index_file, db.stamp(), ctx.host.now(), ids);
      !s.ok()) {
    return db::EditStatus::Failed("Error writing to " + index_file, s.number());
  }
  return db::EditStatus::Ok();
}

db::AfterCommit name_index_hook(Context& ctx) {
  return [&ctx](db::Database& db) { return update_name_index(ctx, db); };
}

}  // namespace tav
