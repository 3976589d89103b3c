/*
 * Guards the database with a lock on the name file and makes an update of up to three files all or
 * nothing. Taking the lock first undoes a journal left behind. A commit saves the old bytes and
 * lengths in a journal, then writes the files, and becomes final when the journal is removed. The
 * changes must still be unflushed when commit_update starts, since a later journal would save the
 * new bytes as old ones.
 */
#include "common/database/update.h"

#include <chrono>
#include <thread>

#include "common/database/display.h"
#include "common/frame/status_line.h"

namespace tav::db {
namespace {

// How long a lock is tried before the user is asked: another program may hold it for a
// moment only (a reader checking for a journal).
constexpr int kLockTries = 10;
// Slept before each try but the first: ten tries pause 9 * 50 = 450 ms in all.
constexpr auto kLockPause = std::chrono::milliseconds(50);

Key message(Context& ctx, std::string_view text) {
  return show_message(ctx, centred_column(text), text);
}

}  // namespace

DbNames db_names(const SharedState& block) {
  return {block.file_names[fn::kNameFile], block.file_names[fn::kAddressFile],
          block.file_names[fn::kMiscFile]};
}

Status take_lock(Host& host, const DbNames& names, Access access, DatabaseLock* out,
                 Recovery* recovery) {
  out->release();
  *recovery = Recovery::kNone;
  std::unique_ptr<HostFile> file;
  // A name file that cannot be opened gives Ok with no lock held.
  if (!host.open(names[0], OpenMode::kRead, &file).ok()) return Status::Ok();
  const std::string jnl = journal_name(names[0]);
  for (int n = 0; n < kLockTries; ++n) {
    if (n > 0) std::this_thread::sleep_for(kLockPause);
    // Readers try for the exclusive lock too, since undoing a journal writes to the files.
    if (file->lock(LockKind::kExclusive).ok()) {
      Status error;
      const Recovery r = recover_journal(host, names, &error);
      if (r == Recovery::kFailed) {
        *recovery = r;
        return error;
      }
      // Set only on a real result, so a rollback noted in one pass is not wiped when the next
      // finds no journal.
      if (r != Recovery::kNone) *recovery = r;
      if (access == Access::kRead && !file->lock(LockKind::kShared).ok()) {
        continue;  // lost the lock while turning it into a shared one: try again
      }
      out->file_ = std::move(file);
      return Status::Ok();
    }
    // Holders of shared locks are readers, who never leave a journal behind.
    if (access == Access::kRead && file->lock(LockKind::kShared).ok()) {
      // A journal found here needs undoing, which a shared lock does not allow: let go and try for
      // the exclusive one again.
      if (!host.exists(jnl)) {
        out->file_ = std::move(file);
        return Status::Ok();
      }
      (void)file->lock(LockKind::kNone);
    }
  }
  return Status::Error(kErrFileAlreadyOpen);
}

bool lock_database(Context& ctx, Access access, DatabaseLock* out) {
  for (;;) {
    Recovery recovery = Recovery::kNone;
    const Status s = take_lock(ctx.host, db_names(ctx.block), access, out, &recovery);
    // Told before the outcome is tested, as a rollback may be followed by either a lock or a busy
    // database.
    if (recovery == Recovery::kRolledBack) {
      message(ctx, "Unfinished Update Undone...Database is as it was Before it Began...");
    }
    if (s.ok()) return true;
    if (recovery == Recovery::kFailed) {
      message(ctx, "Unable to Undo Unfinished Update, ERR=" + free_number(s.number()) +
                       "...Database not Opened...");
      return false;
    }
    const Key k = message(ctx, "Database in Use by Another Program...Try Again? (Y/N)");
    if (!k.is_char('Y') && !k.is_char('y')) return false;
  }
}

namespace {

// The journal of what `files` hold: old lengths and the host's bytes under every range that
// the flush will write.
Status make_journal(const std::array<RecordFile*, 3>& files, const Stamp& stamp, Journal* j) {
  j->stamp = stamp;
  for (int f = 0; f < 3; ++f) {
    RecordFile* rf = files[f];
    if (!rf || !rf->is_open() || !rf->changed()) continue;
    uint64_t size = 0;
    if (Status s = rf->host_file().size(&size); !s) return s;
    j->old_length[f] = size;
    for (const RecordFile::Span& span : rf->pending_spans()) {
      // Records past the old end have no old bytes to save; the old length accounts for them.
      if (span.offset >= size) continue;
      Journal::Image image{f, span.offset, {}};
      // With 100-byte records, a file of 20000 bytes grown to 250 records has a last span of 12200
      // bytes at 12800, of which 7200 are saved.
      image.bytes.resize(std::min(span.length, size - span.offset));
      size_t got = 0;
      Status s = rf->host_file().read_at(span.offset, image.bytes.data(), image.bytes.size(), &got);
      if (!s.ok()) return s;
      image.bytes.resize(got);
      j->images.push_back(std::move(image));
    }
  }
  return Status::Ok();
}

bool any_change(const Journal& j) {
  for (uint64_t len : j.old_length) {
    if (len != kNotInUpdate) return true;
  }
  return false;
}

Status write_journal(Host& host, const std::string& name, const Journal& j) {
  const std::vector<uint8_t> bytes = encode_journal(j);
  std::unique_ptr<HostFile> f;
  Status s = host.open(name, OpenMode::kCreate, &f);
  if (s.ok()) s = f->write(bytes.data(), bytes.size());
  // The journal's bytes and then its folder entry must reach the disk before a database file
  // changes, or a crash could leave a half-written update with nothing to undo it.
  if (s.ok()) s = f->sync();
  f.reset();
  if (s.ok()) s = host.sync_folder(name);
  return s;
}

Status remove_journal(Host& host, const std::string& name) {
  Status s = host.remove(name);
  if (s.ok()) s = host.sync_folder(name);
  return s;
}

void discard_all(const std::array<RecordFile*, 3>& files) {
  for (RecordFile* rf : files) {
    if (rf && rf->is_open()) rf->discard();
  }
}

}  // namespace

Status commit_update(Host& host, const DbNames& names, const Stamp& stamp,
                     const std::array<RecordFile*, 3>& files, int* failed) {
  // 3 stands for no single file: the failure lay in the journal.
  int failed_file = 3;
  Journal j;
  Status s = make_journal(files, stamp, &j);
  if (s.ok() && !any_change(j)) return Status::Ok();
  const std::string jnl = journal_name(names[0]);
  if (s.ok()) s = write_journal(host, jnl, j);
  if (failed) *failed = failed_file;
  if (!s.ok()) {
    // Not one byte of the files was written: a journal begun is simply removed.
    if (host.exists(jnl)) (void)remove_journal(host, jnl);
    discard_all(files);
    return s;
  }
  for (int f = 0; f < 3 && s.ok(); ++f) {
    if (j.old_length[f] == kNotInUpdate) continue;
    s = files[f]->sync();
    if (!s.ok() && failed) *failed = f;
  }
  // This can fail with all files written; the update is then undone as well.
  if (s.ok()) s = remove_journal(host, jnl);
  if (!s.ok()) {
    // Undo now; should that fail too, the journal stays and the next opening undoes it.
    if (roll_back(host, names, j).ok()) (void)remove_journal(host, jnl);
    // The blocks in memory may still hold the undone update, so they are dropped and later reads
    // go back to the host.
    discard_all(files);
  }
  return s;
}

std::string undone_message(const Status& error) {
  const std::string what = error.number() == kErrDiskFull
                               ? "Disk Full"
                               : "Error Writing to Database, ERR=" + free_number(error.number());
  return what + std::string(kUpdateUndone);
}

}  // namespace tav::db
