// The import once its questions are answered, in the steps the screen takes one after the
// other: the first line, the header, the records, and the finish (the resolution of the
// families' and persons' chains and the new header counts). Tests and benchmarks run the
// steps without a screen.
#pragma once

#include <memory>

#include "programs/tavgedcm/import_state.h"

namespace tav::tavgedcm {

class ImportSession {
 public:
  // `db` must have the name file open (and the miscellaneous file when types 1, 2 or 8 are
  // on); the reader, the scan and the UI must outlive the session.
  ImportSession(db::Database& db, TransferReader& reader, const ScanResult& scan,
                const ImportOptions& options, JobUi& ui);

  void set_printer(UnprocessedPrinter* p) { st_.printer = p; }
  // Reads the first line; true when it is a level-0 HEAD line.
  bool start();
  // Reads the header (the current line must be HEAD); its fields and the sender's count.
  void read_header();
  // The record loop, until the file end, the trailer, Escape or a full name file.
  void read_records();
  // The finish: the resolution (when families were read) and the header counts.
  void finish();

  const ImportState& state() const { return st_; }
  const HeaderFields& header() const { return st_.header; }
  int sender_count() const { return st_.sender_count; }
  int first_new_id() const { return st_.first_new_person; }

 private:
  ImportState st_;
};

// The passes that turn the file's numbers into the database's chains (run by finish()).
void resolve_pointers(ImportState& st);

}  // namespace tav::tavgedcm
