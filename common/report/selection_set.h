// The selection-set work file: one saved set of person IDs, stamped with the database it
// belongs to. It is a file of 101-byte records. Record 1 is the header (below); from record
// (first-record offset + 2) on, the set follows as one byte per ID, 100 IDs a record:
// position j (from 1) of the k-th data record (k from 0) stands for ID 100 * k + j, 1 in the
// set, 0 not. So IDs 1 to 100 fill the first data record and ID 250 is position 50 of the
// third. Position 101 of a data record is not used; the last one is padded with zeros.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "common/database/header_record.h"
#include "common/database/record_layout.h"
#include "common/frame/program.h"

namespace tav {

// The subjects of a run: one entry per person ID 0 ... highest ID. Entry i is 0 when person
// i is not in the set; i when added by hand or by range, 1 when loaded from a relative file,
// and minus the page of its report once printed in a run. Entry 0 holds the first ID.
using IdTable = std::vector<int16_t>;

namespace selection {

inline constexpr int kRecordLength = 101;
inline constexpr int kIdsPerRecord = 100;
inline constexpr uint8_t kFormatMark = 5;

// Header record; offsets count from 0 (position 1 is offset 0).
inline constexpr db::Field kLetter = db::byte_field("LETTER", 0);
inline constexpr db::Field kMark = db::byte_field("MARK", 1);
inline constexpr db::Field kStamp = {"STAMP", 2, 6, db::FieldKind::kBytes};
inline constexpr db::Field kYear = db::int_field("YEAR", 8);
inline constexpr db::Field kMonthDay = db::int_field("MMDD", 10);
inline constexpr db::Field kFirstRecord = db::byte_field("OFFSET", 12);
inline constexpr db::Field kIdCount = db::int_field("IDCOUNT", 13);
inline constexpr db::Field kSetSize = db::int_field("SETSIZE", 15);
inline constexpr db::Field kOne = db::byte_field("ONE", 17);
inline constexpr db::Field kZero = db::byte_field("ZERO", 18);
inline constexpr db::Field kZeroWord = db::int_field("ZEROW", 19);
inline constexpr db::Field kSetSize2 = db::int_field("SETSIZE2", 21);
inline constexpr db::Field kLowest = db::int_field("LOWEST", 23);
inline constexpr db::Field kHighest = db::int_field("HIGHEST", 25);
inline constexpr std::array kHeaderFields = {kLetter,      kMark,     kStamp,   kYear,   kMonthDay,
                                             kFirstRecord, kIdCount,  kSetSize, kOne,    kZero,
                                             kZeroWord,    kSetSize2, kLowest,  kHighest};
static_assert(db::fields_fit(kHeaderFields, kRecordLength));

using Record = db::Record<kRecordLength>;

// Where ID `id` (from 1) stands: data record id_record(id) (from 0), at offset id_byte(id)
// of that record (position id_byte(id) + 1).
constexpr int id_record(int id) {
  return (id - 1) / kIdsPerRecord;
}
constexpr int id_byte(int id) {
  return (id - 1) % kIdsPerRecord;
}
static_assert(id_record(100) == 0 && id_byte(100) == 99 && id_record(101) == 1 &&
              id_byte(101) == 0 && id_record(250) == 2 && id_byte(250) == 49);

}  // namespace selection

// What a loaded set holds: the table (entries 0 ... highest person ID), its size and the
// lowest and highest ID in it (both 0 when it is empty).
struct SelectionSet {
  IdTable table;
  int size = 0;
  int16_t lowest = 0;
  int16_t highest = 0;
};

// Loads the set of the selection file (file-name entry 9) into `out`, with the messages and
// progress texts on line 25. False (after its message and a key) when the name file has no
// persons, the file cannot be opened, is not a selection file, belongs to another database
// or covers more IDs than the name file holds, or cannot be read whole.
// `stamp` and `highest_id` are the name file's stamp and COUNT.
bool load_selection_set(Context& ctx, const db::Stamp& stamp, int highest_id, SelectionSet* out);

// Writes `table` as the file's only set: entries above 0 are in the set; subjects already
// printed (negative entries) are not. The new file replaces the old one only when it was
// written whole, so a failed save keeps the previous set. False after the message.
bool save_selection_set(Context& ctx, const db::Stamp& stamp, int highest_id, const IdTable& table);

}  // namespace tav
