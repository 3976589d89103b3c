// The name index file: the person IDs of one database in alphabetical order of their names.
// It is written outside the suite (by the data-entry program, or by tavindex) and only read
// here, to take the subjects of a report in "INDEXed Sequence".
//
// Layout (offsets from 0, integers 16-bit little-endian): byte 0 "X"; byte 1 bits 0-6 the
// header length H, bit 7 a flag the reports do not use; bytes 2-7 the database stamp of the
// name file; bytes 8-11 not interpreted; bytes 12-13 N, the number of entries; the rest of the
// header is not interpreted. The header is read as one 28-byte record. The entries are N IDs,
// entry i (from 1) being the 2-byte record i + k + 7 of the file, k = (H - 14) / 2 rounded
// half to even; for an even H that is the pair of bytes at offset H + 2 * (i - 1).
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "common/database/header_record.h"
#include "common/database/record_layout.h"
#include "common/frame/program.h"
#include "common/platform/keys.h"

namespace tav {

namespace name_index {

inline constexpr int kHeaderRecordLength = 28;
inline constexpr uint8_t kLetterX = 'X';
inline constexpr int kLengthBits = 0x7F;  // of byte 1; bit 7 is the unused flag

inline constexpr db::Field kLetter = db::byte_field("LETTER", 0);
inline constexpr db::Field kLength = db::byte_field("LENGTH", 1);
inline constexpr db::Field kStamp = {"STAMP", 2, 6, db::FieldKind::kBytes};
inline constexpr db::Field kWord8 = db::int_field("WORD8", 8);     // not interpreted
inline constexpr db::Field kWord10 = db::int_field("WORD10", 10);  // not interpreted
inline constexpr db::Field kCount = db::int_field("N", 12);
inline constexpr std::array kHeaderFields = {kLetter, kLength, kStamp, kWord8, kWord10, kCount};
static_assert(db::fields_fit(kHeaderFields, kHeaderRecordLength));

using Header = db::Record<kHeaderRecordLength>;

// Entries never begin before this offset: they would overlap the fields above.
inline constexpr long kFirstEntryOffset = 14;

// Byte offset of entry i (from 1) in a file whose header is `header_length` bytes long.
constexpr long entry_offset(int header_length, int i) {
  const int twice = header_length - 14;  // k = twice / 2, halves to the even integer
  int k = twice >= 0 ? twice / 2 : -((-twice) / 2);
  if (twice % 2 != 0 && k % 2 != 0) k += twice > 0 ? 1 : -1;
  return 2L * (i + k + 6);
}
static_assert(entry_offset(28, 1) == 28 && entry_offset(28, 3) == 32);
static_assert(entry_offset(15, 1) == 14 && entry_offset(17, 1) == 18);

}  // namespace name_index

// The IDs of the index in name order.
using IndexSequence = std::vector<int16_t>;

enum class IndexLoad {
  kLoaded,    // the sequence is filled
  kFailed,    // a message was shown and a key read: the order question is asked again
  kDeclined,  // "INDEX File is incomplete" answered with another key than Y: see `key`
};

struct IndexLoadResult {
  IndexLoad result = IndexLoad::kFailed;
  Key key;  // the key that answered the last message or question
};

// Reads the name index file (file-name entry 7) into `out`, checked against the name file's
// `stamp` and its highest person ID. An index with fewer entries than persons asks whether
// to go on; the key that declined is left in the result for the caller (Escape cancels the
// report run). Entries that name no person of the database, or a person already listed,
// are left out.
IndexLoadResult load_index_sequence(Context& ctx, const db::Stamp& stamp, int highest_id,
                                    IndexSequence* out);

}  // namespace tav
