/*
 * Loads a saved set of person IDs into a table and writes such a table back to the selection file.
 * Loading checks the header first, because its ID count bounds the table accesses that follow, and
 * fills a local set that reaches the caller only when complete. Saving counts the members first,
 * since the header precedes the data, then renames a finished temporary file over the old one. The
 * message helpers return false, so a failing step can show its text and end the operation in one
 * return.
 */
#include "common/report/selection_set.h"

#include <algorithm>
#include <cstdio>
#include <string>

#include "common/database/record_file.h"
#include "common/frame/protected_files.h"
#include "common/frame/status_line.h"
#include "common/platform/concat.h"

namespace tav {
namespace {

using selection::Record;

std::string time_text(const DateTime& t) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", t.hour % 100, t.minute % 100, t.second % 100);
  return buf;
}

// A number as messages show it: a sign position (blank when positive), digits, a blank.
std::string num_text(int n) {
  return concat(n < 0 ? "-" : " ", std::to_string(n < 0 ? -n : n), " ");
}

const std::string& file_name(const Context& ctx) {
  return ctx.block.file_names[fn::kSelectionSet];
}

bool unable_to_open(Context& ctx) {
  show_message(ctx, 25, "Unable to open file " + file_name(ctx) + "...");
  return false;
}

bool invalid_file(Context& ctx) {
  show_message(ctx, 27, "Invalid SELECT Work File...");
  return false;
}

bool read_failed(Context& ctx, const Status& s) {
  if (db::not_there(s)) return invalid_file(ctx);  // the file ends before the set does
  const std::string text = "Error reading from " + file_name(ctx) + "...";
  show_message(ctx, centred_column(text), text);
  return false;
}

bool same_stamp(const Record& header, const db::Stamp& stamp) {
  for (size_t i = 0; i < stamp.size(); ++i) {
    if (header.byte_at(selection::kStamp.offset + static_cast<int>(i)) != stamp[i]) return false;
  }
  return true;
}

// Reads the set's bytes for IDs 1 ... id_count, data records from `first`, into `out`.
bool read_set(Context& ctx, db::RecordFile& file, int first, int id_count, SelectionSet* out) {
  // The caller must have sized out->table beyond id_count and set out->lowest high: the loop
  // indexes without a check and finds the lowest ID by minimum.
  Record data;
  int records_read = 0;
  auto read_next = [&]() {
    Status s = file.read(first + records_read, data.bytes());
    if (!s.ok()) return read_failed(ctx, s);
    ++records_read;
    return true;
  };
  auto show_progress = [&]() {
    show_status(
        ctx, 22,
        "Selection Set #" + num_text(records_read) + "Loaded at " + time_text(ctx.host.now()));
  };
  if (id_count > 0 && !read_next()) return false;
  for (int id = 1; id <= id_count; ++id) {
    const int j = selection::id_byte(id);
    if (data.byte_at(j) != 0) {
      out->table[id] = static_cast<int16_t>(id);
      ++out->size;
      out->lowest = std::min<int16_t>(out->lowest, static_cast<int16_t>(id));
      out->highest = std::max<int16_t>(out->highest, static_cast<int16_t>(id));
    }
    // The next record is read only when more IDs follow: with id_count 200, ID 100 triggers a read
    // but ID 200 does not, since a third data record need not exist.
    if (j == selection::kIdsPerRecord - 1 && id < id_count) {
      if (!read_next()) return false;
      show_progress();
    }
  }
  show_progress();
  return true;
}

}  // namespace

bool load_selection_set(Context& ctx, const db::Stamp& stamp, int highest_id, SelectionSet* out) {
  if (highest_id <= 0) return false;
  db::RecordFile file;
  if (!ctx.host.exists(file_name(ctx)) ||
      !db::RecordFile::open(ctx.host, file_name(ctx), selection::kRecordLength, false, &file)
           .ok()) {
    return unable_to_open(ctx);
  }
  Record header;
  if (Status s = file.read(1, header.bytes()); !s.ok()) return read_failed(ctx, s);
  // A negative count must be stopped here, as the later comparison with highest_id catches only
  // counts that are too large.
  if (header.get(selection::kLetter) != 'W' ||
      header.get(selection::kMark) != selection::kFormatMark ||
      header.get(selection::kIdCount) < 0) {
    return invalid_file(ctx);
  }
  const int id_count = header.get(selection::kIdCount);
  // A smaller count passes, and the IDs above it stay out of the set; a larger one would index
  // past the table.
  if (!same_stamp(header, stamp) || id_count > highest_id) {
    show_message(ctx, 21, "Unmatched NAME & Select Work Files...");
    return false;
  }
  show_status(ctx, 23, "Loading Selection Table at " + time_text(ctx.host.now()));
  SelectionSet set;
  set.table.assign(static_cast<size_t>(highest_id) + 1, 0);
  set.lowest = 32000;
  // The stored offset counts data records from 0 and record 1 is the header, so offset 0 starts at
  // record 2.
  const int first = header.get(selection::kFirstRecord) + 2;
  if (!read_set(ctx, file, first, id_count, &set)) return false;
  // Without a member, lowest still holds its start value of 32000.
  if (set.size == 0) set.lowest = 0;
  *out = std::move(set);
  return true;
}

namespace {

Record header_for(Context& ctx, const db::Stamp& stamp, int highest_id, int size, int lowest,
                  int highest) {
  Record header;  // bytes no field names stay zero
  const DateTime today = ctx.host.now();
  header.set(selection::kLetter, 'W');
  header.set(selection::kMark, selection::kFormatMark);
  for (size_t i = 0; i < stamp.size(); ++i) {
    header.set_byte_at(selection::kStamp.offset + static_cast<int>(i), stamp[i]);
  }
  header.set(selection::kYear, today.year);
  // Month and day share one number: 20 December gives 1220.
  header.set(selection::kMonthDay, today.month * 100 + today.day);
  header.set(selection::kFirstRecord, 0);
  header.set(selection::kIdCount, highest_id);
  header.set(selection::kSetSize, size);
  header.set(selection::kOne, 1);
  header.set(selection::kZero, 0);
  header.set(selection::kZeroWord, 0);
  header.set(selection::kSetSize2, size);
  header.set(selection::kLowest, lowest);
  header.set(selection::kHighest, highest);
  return header;
}

// IDs beyond the end of the table count as absent, so a table shorter than highest_id can be
// saved.
bool in_set(const IdTable& table, int id) {
  return static_cast<size_t>(id) < table.size() && table[static_cast<size_t>(id)] > 0;
}

// Writes the header and the data records into `file`, with the progress texts.
Status write_set(Context& ctx, const db::Stamp& stamp, int highest_id, const IdTable& table,
                 db::RecordFile& file) {
  int size = 0, lowest = 0, highest = 0;
  for (int id = 1; id <= highest_id; ++id) {
    if (!in_set(table, id)) continue;
    ++size;
    if (lowest == 0) lowest = id;
    highest = id;
  }
  Status s = file.write(1, header_for(ctx, stamp, highest_id, size, lowest, highest).bytes());
  Record data;
  int written = 0;
  for (int id = 1; s.ok() && id <= highest_id; ++id) {
    const int j = selection::id_byte(id);
    data.set_byte_at(j, in_set(table, id) ? 1 : 0);
    // A record goes out when full or at the last ID: highest_id 250 writes after IDs 100, 200 and
    // 250, as records 2, 3 and 4.
    if (j != selection::kIdsPerRecord - 1 && id != highest_id) continue;
    s = file.write(2 + written, data.bytes());
    ++written;
    // Without this reset a short last record would keep old bytes: for 250 IDs, offsets 50 to 99
    // would repeat those of IDs 151 to 200.
    data = Record();
    show_status(ctx, 21,
                "Selection set #" + num_text(written) + "written at " + time_text(ctx.host.now()));
  }
  if (s.ok() && highest_id <= 0) s = file.write(2, data.bytes());
  // The file is closed even after a failed write, and the first error wins; a failing close also
  // fails the save, so the rename is not tried.
  Status closed = file.close();
  return s.ok() ? closed : s;
}

}  // namespace

bool save_selection_set(Context& ctx, const db::Stamp& stamp, int highest_id,
                        const IdTable& table) {
  // The set is written beside the old file and takes its place only when written whole.
  const std::string& name = file_name(ctx);
  const std::string temp = name + "~";
  if (!check_output_file(ctx, name).ok() || !check_output_file(ctx, temp).ok())
    return unable_to_open(ctx);
  (void)ctx.host.remove(temp);
  db::RecordFile file;
  if (!db::RecordFile::open(ctx.host, temp, selection::kRecordLength, true, &file).ok()) {
    return unable_to_open(ctx);
  }
  // The order matters: write_set() has closed the temporary file before the rename, and a failure
  // of either leads to its removal.
  if (!write_set(ctx, stamp, highest_id, table, file).ok() || !ctx.host.rename(temp, name).ok()) {
    (void)ctx.host.remove(temp);
    return unable_to_open(ctx);
  }
  return true;
}

}  // namespace tav
