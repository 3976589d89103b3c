// One open relative work file: made empty by the build (header and count record), or opened
// and checked against the open name file for reading. Records are read by number through the
// database layer's buffered RecordFile; a record the file does not hold, or one read as the
// wrong kind (an ancestor entry beyond ACNT, say), is "not there" (63), never garbage.
#pragma once

#include <string>
#include <string_view>

#include "common/database/database.h"
#include "common/database/record_file.h"
#include "common/frame/program.h"
#include "common/relatives/work_file_format.h"

namespace tav::rel {

// How a failed check is reported on line 25 (each message waits for a key).
enum class CheckMessages {
  kQuiet,     // program start, change of kind: only "Invalid Work File..." is shown
  kAll,       // printing: also the missing file and "Unmatched NAME & Work Files..."
  kRelative,  // the family group reports: the "RELATIVE File" messages, always shown
};

class WorkFile {
 public:
  WorkFile() = default;
  WorkFile(WorkFile&&) noexcept = default;
  WorkFile& operator=(WorkFile&&) noexcept = default;

  bool is_open() const { return file_.is_open(); }
  const std::string& name() const { return name_; }
  // The count record as read at open, or as last written by write_counts().
  const WorkCounts& counts() const { return counts_; }
  int base_id() const { return base_id_; }                     // BRID
  const std::string& base_name() const { return base_name_; }  // short name, 52 characters
  int record_count() const { return file_.record_count(); }
  int last_ancestor_record() const { return kBaseRecord + counts_.ACNT; }

  // Records by number; 63 outside the file (or, for the typed reads, outside the part of
  // the file that holds that kind of record).
  Status read(int rec, WorkRecord* out);
  Status read_ancestor(int rec, AncestorEntry* out);   // 3 ... 3 + ACNT
  Status read_header(int rec, GenerationHeader* out);  // after the ancestor entries
  Status read_relative(int rec, RelativeEntry* out);   // after the ancestor entries
  Status write(int rec, const WorkRecord& record);
  Status write_counts(const WorkCounts& counts);
  // Flushes and closes; the first write error (61 on a full disk).
  Status close();

 private:
  friend Status create_work_file(Context&, const db::Database&, std::string_view, int, int,
                                 WorkFile*);
  friend bool open_work_file(Context&, db::Database&, std::string_view, CheckMessages, WorkFile*);

  db::RecordFile file_;
  std::string name_;
  WorkCounts counts_;
  int base_id_ = 0;
  std::string base_name_;
};

// Create mode: a new file `name` holding the header (the open name file's stamp, today's
// date) and a count record with the two limits and zeros. The host's error number on failure.
// The name goes into the current-work-file slot. A database or configuration file is refused
// with 75 (common/frame/protected_files.h).
Status create_work_file(Context& ctx, const db::Database& db, std::string_view name, int AGLMAX,
                        int DGLMAX, WorkFile* out);

// Check mode: the file must exist, start with "W" and format mark 3, carry the open name
// file's stamp and hold its count record and the base's entry (BRID between 1 and the name
// file's COUNT). Fetches the base's name. On success the name goes into the current-work-file
// slot; on failure the message of `messages` has been shown and `out` is closed.
bool open_work_file(Context& ctx, db::Database& db, std::string_view name, CheckMessages messages,
                    WorkFile* out);

// Deletes the file; a failure (no such file) is ignored, and a database or configuration
// file is left alone.
void delete_work_file(Context& ctx, std::string_view name);

// The family group reports' open: the file named in the current-work-file slot, checked with
// the "RELATIVE File" messages.
bool open_relative_file(Context& ctx, db::Database& db, WorkFile* out);

}  // namespace tav::rel
