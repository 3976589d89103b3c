// The update layer: the one way the name, address and miscellaneous files change on disk,
// and the lock that keeps one writer at a time.
//
// Lock: every program that opens the database holds a lock on the name file (flock) while
// it has the files open: shared for readers, exclusive for the writer. Taking it first
// deals with a journal left by a writer that died (see journal.h): a complete journal is
// rolled back, an unfinished one removed. A lock that stays taken (half a second) is
// reported on line 25 with the offer to try again.
//
// Commit: the changes held in memory by the open RecordFiles become one update: the journal
// (stamp, old lengths, before-images) is written and synced with its folder, then the
// records are written and the files synced, then the journal is removed: that removal is
// the commit. A failed write rolls back at once, so the files are as they were.
//
// Programs use this through Database (database.h); the pointer validation, which opens the
// files itself, uses it directly.
#pragma once

#include <array>
#include <memory>

#include "common/database/journal.h"
#include "common/database/record_file.h"
#include "common/frame/program.h"

namespace tav::db {

enum class Access { kRead, kReadWrite };

// A held lock on one database; dropped when destroyed or released.
class DatabaseLock {
 public:
  bool held() const { return file_ != nullptr; }
  void release() { file_.reset(); }

 private:
  friend Status take_lock(Host& host, const DbNames& names, Access access, DatabaseLock* out,
                          Recovery* recovery);
  std::unique_ptr<HostFile> file_;
};

// The three file names of the block (entries 2, 3 and 4).
DbNames db_names(const SharedState& block);

// Takes the lock of the database `names` for `access` without asking anyone, trying for
// half a second, and deals with a leftover journal (*recovery says what was done). Ok when
// held, or when there is no name file (no lock then: opening it reports that);
// kErrFileAlreadyOpen (55) while another program holds a conflicting lock; the host's error
// when a journal could not be rolled back (*recovery is then kFailed, nothing held).
Status take_lock(Host& host, const DbNames& names, Access access, DatabaseLock* out,
                 Recovery* recovery);

// Takes the lock of the block's database for `access`, recovering a leftover journal first;
// shows on line 25 what it did ("Interrupted Update Found...") or why it cannot go on, and
// asks "Database in Use by Another Program...Try Again? (Y/N)" while another program holds a
// conflicting lock. False when the user gave up or a journal could not be rolled back
// (reported; the files are then not to be opened). A missing name file takes no lock: the
// caller's open reports it.
bool lock_database(Context& ctx, Access access, DatabaseLock* out);

// Commits what `files` (name, address, misc; null or closed: not in the update) hold in
// memory as one update, as described above. The caller holds the exclusive lock. On failure
// the files on disk are as they were before and the changes are discarded from memory; the
// error is the host's (61 disk full, 57 I/O error); *failed (when given) is the file that
// failed: 0-2 as in `files`, 3 the journal. Nothing changed: Ok and nothing written.
Status commit_update(Host& host, const DbNames& names, const Stamp& stamp,
                     const std::array<RecordFile*, 3>& files, int* failed = nullptr);

// What line 25 adds to the write error of a commit that failed and was rolled back.
inline constexpr std::string_view kUpdateUndone = "...Update Undone, Database Unchanged";
// The layer's own message for such a commit: "Disk Full" or "Error Writing to Database,
// ERR=nn", then kUpdateUndone.
std::string undone_message(const Status& error);

}  // namespace tav::db
