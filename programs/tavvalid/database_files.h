// The three database files as the validation opens them, with its own messages: a file
// that is missing or cannot be opened ("Unable to open file ..."), or whose header letter is
// wrong ("Invalid Header for NAME file..."), is unavailable. An opened file is loaded whole
// into the run's image; the records a run with corrections changed are written back whole,
// as one update of the database layer (common/database/update.h).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/database/record_file.h"
#include "common/frame/program.h"
#include "programs/tavvalid/valid_image.h"

namespace tav::tavvalid {

struct FileKind {
  FileId id;
  int entry;   // file-name table entry
  int length;  // record length
  char letter;
  std::string_view invalid;  // the header letter message
};

const FileKind& file_kind(FileId id);

struct OpenedFile {
  db::RecordFile file;
  std::array<uint8_t, 108> header{};  // record 1 (the front of it for shorter records)
  int count = 0;                      // header COUNT, cut to the records the file holds
  bool available() const { return file.is_open(); }
  int16_t header_int(int off) const { return int16_t(header[off] | header[off + 1] << 8); }
};

// Opens one file read only by the validation's steps; shows the failure on line 25 and
// waits for a key. False when the file is unavailable.
bool open_db_file(Context& ctx, const FileKind& kind, OpenedFile* out);
// True when the address or miscellaneous header carries the name header's stamp.
bool same_stamp(const OpenedFile& name, const OpenedFile& other);
// Loads header and records 1 ... count of an opened file.
Status load_records(OpenedFile& f, RecordSet* out);
// Opens the file for reading and writing; a file that went away meanwhile is not created
// again (opening for writing would make one holding only the repaired records).
Status open_for_repair(Context& ctx, const FileKind& kind, db::RecordFile* out);
// Puts every changed record of `set` whole into `file`, held in memory for the commit of the
// update. The first error, if any.
Status put_changed(db::RecordFile& file, const RecordSet& set);

}  // namespace tav::tavvalid
