#include "common/database/update.h"

#include <chrono>
#include <thread>

#include "common/database/display.h"
#include "common/frame/status_line.h"

namespace tav::db {
namespace {

// How long a lock is tried before the user is asked: another program may hold it for a
// moment only (a reader checking for a journal).
constexpr int kLockTries = 20;
constexpr auto kLockPause = std::chrono::milliseconds(50);

Key message(Context& ctx, std::string_view text) {
  return show_message(ctx, centred_column(text), text);
}

// The outcome of one round of tries: the lock held, or another program in the way.
enum class Try { kHeld, kInUse, kGiveUp };

// Deals with a journal while holding the exclusive lock; false when the files must not be
// opened (the journal could not be rolled back).
bool recover(Context& ctx) {
  Status error;
  switch (recover_journal(ctx.host, db_names(ctx.block), &error)) {
    case Recovery::kNone:
    case Recovery::kRemoved:
      return true;
    case Recovery::kRolledBack:
      message(ctx, "Unfinished Update Undone...Database is as it was Before it Began...");
      return true;
    case Recovery::kFailed:
      message(ctx, "Unable to Undo Unfinished Update, ERR=" + free_number(error.number()) +
                       "...Database not Opened...");
      return false;
  }
  return false;
}

Try try_lock(Context& ctx, Access access, HostFile& file) {
  const std::string jnl = journal_name(ctx.block.file_names[fn::kNameFile]);
  for (int n = 0; n < kLockTries; ++n) {
    if (n > 0) std::this_thread::sleep_for(kLockPause);
    if (file.lock(LockKind::kExclusive).ok()) {
      if (!recover(ctx)) return Try::kGiveUp;
      if (access == Access::kReadWrite || file.lock(LockKind::kShared).ok()) return Try::kHeld;
      continue;  // lost the lock while turning it into a shared one: try again
    }
    // Holders of shared locks are readers, who never leave a journal behind.
    if (access == Access::kRead && file.lock(LockKind::kShared).ok()) {
      if (!ctx.host.exists(jnl)) return Try::kHeld;
      (void)file.lock(LockKind::kNone);
    }
  }
  return Try::kInUse;
}

}  // namespace

DbNames db_names(const SharedState& block) {
  return {block.file_names[fn::kNameFile], block.file_names[fn::kAddressFile],
          block.file_names[fn::kMiscFile]};
}

bool lock_database(Context& ctx, Access access, DatabaseLock* out) {
  out->release();
  std::unique_ptr<HostFile> file;
  if (!ctx.host.open(ctx.block.file_names[fn::kNameFile], OpenMode::kRead, &file).ok()) {
    return true;  // no name file: opening it reports that
  }
  for (;;) {
    switch (try_lock(ctx, access, *file)) {
      case Try::kHeld:
        out->file_ = std::move(file);
        return true;
      case Try::kGiveUp:
        return false;
      case Try::kInUse:
        break;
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
      if (span.offset >= size) continue;
      Journal::Image image{f, span.offset, {}};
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
                     const std::array<RecordFile*, 3>& files) {
  Journal j;
  Status s = make_journal(files, stamp, &j);
  if (s.ok() && !any_change(j)) return Status::Ok();
  const std::string jnl = journal_name(names[0]);
  if (s.ok()) s = write_journal(host, jnl, j);
  if (!s.ok()) {
    // Not one byte of the files was written: a journal begun is simply removed.
    if (host.exists(jnl)) (void)remove_journal(host, jnl);
    discard_all(files);
    return s;
  }
  for (int f = 0; f < 3 && s.ok(); ++f) {
    if (j.old_length[f] != kNotInUpdate) s = files[f]->sync();
  }
  if (s.ok()) s = remove_journal(host, jnl);
  if (!s.ok()) {
    // Undo now; should that fail too, the journal stays and the next opening undoes it.
    if (roll_back(host, names, j).ok()) (void)remove_journal(host, jnl);
    discard_all(files);
  }
  return s;
}

std::string undone_message(const Status& error) {
  const std::string what = error.number() == kErrDiskFull
                               ? "Disk Full"
                               : "Error Writing to Database, ERR=" + free_number(error.number());
  return what + "...Update Undone, Database is as it was...";
}

}  // namespace tav::db
