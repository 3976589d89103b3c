// The build of a relative work file from a base person: the ancestor phase enters the base's
// ancestors level by level (father 2n, mother 2n + 1), the tree phase writes, for every
// ancestor entry, the tree of its descendants generation by generation. Each phase reads
// only the entries of the previous level or generation and appends the next, so the build
// is one pass over the growing file; besides it the build keeps two words per person and
// one per ancestor level. A person is entered once and repeated after that, never expanded again,
// so parent links that loop (a person who is their own ancestor) end like pedigree collapse;
// a child chain that returns to a child it already passed is cut there. The child count is
// one byte: a parent's 256th and later children are left out and the build says so.
#pragma once

#include <string_view>

#include "common/database/database.h"
#include "common/frame/program.h"
#include "common/relatives/work_file_format.h"

namespace tav::rel {

// What the build asks of the program's main screen.
class BuildObserver {
 public:
  virtual ~BuildObserver() = default;
  // The counts reached so far (AMAXLV, DMAXLV, ACNT, RCNT), on request of a key press and
  // at the end of each phase.
  virtual void show_counts(const WorkCounts& counts) { (void)counts; }
  // The base chosen by ask_build_choice(), with its short name.
  virtual void show_base(int id, std::string_view name) {
    (void)id;
    (void)name;
  }
};

struct BuildRequest {
  WorkKind kind = WorkKind::kRelative;  // the file: entry 5, 6 or 12 of the file-name table
  int base_id = 0;                      // 1 ... the name file's COUNT
  int AGLMAX = 50;                      // ancestor levels, 0 ... kMaxAncestorLevels
  int DGLMAX = 50;                      // descendant generations
  bool include_adoptive = true;
  // The ancestor chart's variant: DGLMAX 0, no key presses in the ancestor phase, and each
  // tree's RGL taken from its lineage number.
  bool chart = false;
};

// Lineage numbers must stay below 2^127 to fit the file's number format.
inline constexpr int kMaxAncestorLevels = 126;

enum class BuildOutcome {
  kBuilt,    // the whole file was written
  kStopped,  // Escape: a partial file with the counts reached
  kFailed,   // an error, shown as "Error building Workfile...." (partial file left)
};

struct BuildResult {
  BuildOutcome outcome = BuildOutcome::kFailed;
  WorkCounts counts;
  int error = 0;             // the failing operation's error number
  int chains_cut = 0;        // child chains that came round to a child already passed
  int children_dropped = 0;  // children beyond a parent's 255th, left out (and shown)
};

// The build, with the name file of `db` open. Deletes the old file, stores the name in the
// current-work-file slot, writes and closes the new file. A link to an ID outside the name
// file, a file beyond 32767 records or a write error ends it with the error report on line
// 25 (and a wait for a key). Limits beyond their range are cut to it. Children left out for
// the one-byte count are shown on line 25 at the end, with a wait for a key.
BuildResult build_work_file(Context& ctx, db::Database& db, const BuildRequest& request,
                            BuildObserver* observer = nullptr);

}  // namespace tav::rel
