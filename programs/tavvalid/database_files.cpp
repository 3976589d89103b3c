/*
 * Opens the three database files for reading, loads them into memory and puts changed records back
 * through a separately opened writable file. The kKinds table supplies each file's name entry,
 * record length and header letter. open_db_file must succeed before load_records, which relies on
 * the count it sets. In a RecordSet the header is record 0, so record n of the set is record n + 1
 * of the file.
 */
#include "programs/tavvalid/database_files.h"

#include <algorithm>
#include <memory>

#include "common/database/database.h"
#include "common/frame/status_line.h"
#include "programs/tavvalid/record_fields.h"

namespace tav::tavvalid {

namespace {

// Must stay in the order of the FileId values, because file_kind uses the id as index.
constexpr FileKind kKinds[] = {
    {FileId::kName, fn::kNameFile, kNameLength, db::kNameLetter, "Invalid Header for NAME file..."},
    {FileId::kAddr, fn::kAddressFile, kAddrLength, db::kAddressLetter,
     "Invalid Header for ADDR file..."},
    {FileId::kMisc, fn::kMiscFile, kMiscLength, db::kMiscLetter, "Invalid Header for MISC file..."},
};

void message(Context& ctx, std::string_view text) {
  show_message(ctx, centred_column(text), text);
}

}  // namespace

const FileKind& file_kind(FileId id) {
  return kKinds[static_cast<int>(id)];
}

bool open_db_file(Context& ctx, const FileKind& kind, OpenedFile* out) {
  (void)out->file.close();
  // Reset first, and out->file is filled only at the end, so a failure leaves the file unavailable
  // with a count of 0.
  out->count = 0;
  const std::string& name = ctx.block.file_names[kind.entry];
  std::unique_ptr<HostFile> probe;
  db::RecordFile opened;
  if (!ctx.host.open(name, OpenMode::kRead, &probe).ok() ||
      !db::RecordFile::open(ctx.host, name, kind.length, false, &opened).ok()) {
    message(ctx, "Unable to open file " + name + "...");
    return false;
  }
  probe.reset();
  // Records shorter than the array leave its tail at zero; a longer record would overrun it.
  out->header.fill(0);
  if (!opened.read(1, std::span(out->header.data(), size_t(kind.length))).ok() ||
      out->header[hdr::kLetter] != uint8_t(kind.letter)) {
    message(ctx, kind.invalid);
    return false;
  }
  // The file's record count includes the header, hence the 1 taken off: a header that claims 50 in
  // a file of 41 records gives 40. The inner max keeps the upper bound from falling below 0, which
  // std::clamp does not allow.
  out->count =
      std::clamp<int>(out->header_int(hdr::kCount), 0, std::max(0, opened.record_count() - 1));
  out->file = std::move(opened);
  return true;
}

bool same_stamp(const OpenedFile& name, const OpenedFile& other) {
  return std::equal(name.header.begin() + hdr::kStamp,
                    name.header.begin() + hdr::kStamp + hdr::kStampLength,
                    other.header.begin() + hdr::kStamp);
}

Status load_records(OpenedFile& f, RecordSet* out) {
  const int length = f.file.record_length();
  *out = RecordSet(length, f.count);
  return f.file.read_records(1, f.count + 1, out->rec_bytes());
}

Status open_for_repair(Context& ctx, const FileKind& kind, db::RecordFile* out) {
  const std::string& name = ctx.block.file_names[kind.entry];
  if (!ctx.host.exists(name)) return Status::Error(kErrFileNotFound);
  return db::RecordFile::open(ctx.host, name, kind.length, true, out);
}

Status put_changed(db::RecordFile& file, const RecordSet& set) {
  // Starts at 0 so that a changed header is written too.
  for (int n = 0; n <= set.count(); ++n) {
    if (!set.changed(n)) continue;
    if (Status s = file.write(n + 1, set.rec(n)); !s) return s;
  }
  return Status::Ok();
}

}  // namespace tav::tavvalid
