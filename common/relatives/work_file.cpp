/*
 * Creates, opens and reads work files, whose fixed-length records hold a file header, the counts,
 * the ancestor entries and then the trees. last_ancestor_record() is the dividing line: the typed
 * reads refuse a record on the wrong side of it. A new file takes the name database's stamp, and
 * open_work_file() turns away a file whose stamp differs. Creating or opening a file also makes
 * its name the current one, which open_relative_file() goes by.
 */
#include "common/relatives/work_file.h"

#include <memory>

#include "common/frame/protected_files.h"
#include "common/frame/status_line.h"

namespace tav::rel {

namespace {

struct MessageSet {
  bool missing_and_unmatched;  // shown at all
  std::string_view invalid;
  int invalid_column;
  std::string_view unmatched;
  int unmatched_column;
};

constexpr int kMissingColumn = 25;

MessageSet message_set(CheckMessages m) {
  switch (m) {
    // Quiet still needs the text for an invalid file, since open_work_file() shows that message
    // whatever the flag says.
    case CheckMessages::kQuiet:
      return {false, "Invalid Work File...", 29, "Unmatched NAME & Work Files...", 25};
    case CheckMessages::kAll:
      return {true, "Invalid Work File...", 29, "Unmatched NAME & Work Files...", 25};
    case CheckMessages::kRelative:
      return {true, "Invalid RELATIVE File...", 27, "Unmatched NAME & RELATIVE Files...", 23};
  }
  return {true, "Invalid Work File...", 29, "Unmatched NAME & Work Files...", 25};
}

Status not_there() {
  return Status::Error(db::kErrRecordNotThere);
}

}  // namespace

Status WorkFile::read(int rec, WorkRecord* out) {
  if (rec < 1 || rec > file_.record_count()) return not_there();
  return file_.read(rec, out->bytes());
}

Status WorkFile::read_ancestor(int rec, AncestorEntry* out) {
  if (rec < kBaseRecord || rec > last_ancestor_record()) return not_there();
  return read(rec, out);
}

Status WorkFile::read_header(int rec, GenerationHeader* out) {
  // Only the lower bound is tested here; read() checks the end of the file.
  if (rec <= last_ancestor_record()) return not_there();
  return read(rec, out);
}

Status WorkFile::read_relative(int rec, RelativeEntry* out) {
  if (rec <= last_ancestor_record()) return not_there();
  return read(rec, out);
}

Status WorkFile::write(int rec, const WorkRecord& record) {
  // The limit is kMaxWorkRecords and not record_count(), because a growing file is written past
  // its present end.
  if (rec < 1 || rec > kMaxWorkRecords) return not_there();
  return file_.write(rec, record.bytes());
}

Status WorkFile::write_counts(const WorkCounts& counts) {
  CountRecord r;
  r.set_counts(counts);
  Status s = write(kCountRecord, r);
  // The copy in memory changes only once the record is written, so it does not run ahead of the
  // file.
  if (s.ok()) counts_ = counts;
  return s;
}

Status WorkFile::close() {
  return file_.close();
}

Status create_work_file(Context& ctx, const db::Database& db, std::string_view name, int AGLMAX,
                        int DGLMAX, WorkFile* out) {
  (void)out->close();
  *out = WorkFile();
  // A refused name returns before anything is opened or written, though *out has already been
  // closed and reset.
  if (Status guard = check_output_file(ctx, name); !guard.ok()) return guard;
  db::RecordFile file;
  Status s = db::RecordFile::open(ctx.host, name, kWorkRecordLength, true, &file);
  if (!s.ok()) return s;
  out->file_ = std::move(file);
  out->name_ = std::string(name);
  ctx.block.file_names[fn::kCurrentWork] = out->name_;
  const DateTime today = ctx.host.now();
  FileHeaderRecord header;
  // Month and day share one number: 3 July becomes 703.
  header.fill(db.stamp(), today.year, today.month * 100 + today.day);
  s = out->write(1, header);
  if (s.ok()) s = out->write_counts(WorkCounts{.AGLMAX = AGLMAX, .DGLMAX = DGLMAX});
  return s;
}

bool open_work_file(Context& ctx, db::Database& db, std::string_view name, CheckMessages messages,
                    WorkFile* out) {
  (void)out->close();
  *out = WorkFile();
  const MessageSet m = message_set(messages);
  const std::string text_name(name);
  std::unique_ptr<HostFile> probe;
  bool opened = ctx.host.open(name, OpenMode::kRead, &probe).ok();  // exists, without creating
  probe.reset();
  db::RecordFile file;
  if (opened) opened = db::RecordFile::open(ctx.host, name, kWorkRecordLength, false, &file).ok();
  if (!opened) {
    if (m.missing_and_unmatched) {
      show_message(ctx, kMissingColumn, "Unable to open file " + text_name + "...");
    }
    return false;
  }
  if (!db.name_available()) return false;  // nothing to compare with; already reported
  FileHeaderRecord header;
  CountRecord count;
  AncestorEntry base;
  const bool header_ok = file.read(1, header.bytes()).ok() && header.letter() == kWorkLetter &&
                         header.mark() == kWorkFormatMark;
  // Compared only once letter and mark fit, so a foreign file is reported as invalid and not as
  // unmatched.
  if (header_ok && header.stamp() != db.stamp()) {
    if (m.missing_and_unmatched) show_message(ctx, m.unmatched_column, m.unmatched);
    return false;
  }
  // A file too short for its own counts, or whose base is no person, is no work file either.
  const bool body_ok = header_ok && file.read(kCountRecord, count.bytes()).ok() &&
                       file.read(kBaseRecord, base.bytes()).ok() && count.counts().ACNT >= 0 &&
                       kBaseRecord + count.counts().ACNT <= file.record_count() && base.id() >= 1 &&
                       base.id() <= db.person_count();
  if (!body_ok) {
    show_message(ctx, m.invalid_column, m.invalid);
    return false;
  }
  // *out is filled only after the checks have passed, so a false return leaves it closed and
  // reset.
  out->file_ = std::move(file);
  out->name_ = text_name;
  out->counts_ = count.counts();
  out->base_id_ = base.id();
  out->base_name_ = db.show_person_name(base.id());
  ctx.block.file_names[fn::kCurrentWork] = text_name;
  return true;
}

void delete_work_file(Context& ctx, std::string_view name) {
  // A protected name is left alone, and the caller is not told whether anything was removed.
  if (!check_output_file(ctx, name).ok()) return;
  (void)ctx.host.remove(name);
}

bool open_relative_file(Context& ctx, db::Database& db, WorkFile* out) {
  // Copied, because open_work_file() takes a view of the name and assigns to this same slot.
  const std::string name = ctx.block.file_names[fn::kCurrentWork];
  return open_work_file(ctx, db, name, CheckMessages::kRelative, out);
}

}  // namespace tav::rel
