// Keeps the name index (file-name entry 7, "C:TAVREN  .NDX") in step with a database that the
// data-entry program has just changed: all persons in name order, stamped with the name
// file's stamp, read through the open database so that records not yet flushed count.
#pragma once

#include "common/database/database.h"
#include "common/database/family_edit.h"
#include "common/frame/program.h"

namespace tav {

// Rewrites the index of `db`; "Error writing to " + the index name on failure (the old index
// is kept whole then).
db::EditStatus update_name_index(Context& ctx, db::Database& db);

// The after-commit hook for FamilyEdit::commit that calls update_name_index; `ctx` must
// outlive the hook.
db::AfterCommit name_index_hook(Context& ctx);

}  // namespace tav
