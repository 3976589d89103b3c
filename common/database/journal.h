// The rollback journal of one database update. It stands beside the name file (the same
// name with the extension .JNL) and holds the database stamp, the length of each of the
// three files before the update and the before-image of every byte range the update
// overwrites, closed by a CRC-32 over all of it:
//
//   "TAVJNL01"  stamp (6)  old length of name, address, misc file (3 x 8; all ones: not in
//   the update)  image count (4)  images: file 0-2 (1), offset (8), length (4), bytes
//   CRC-32 of everything before it (4)                               (numbers little-endian)
//
// It is written and synced (with its folder) before the update's first byte reaches a file;
// its removal is the commit. A journal that decodes whole and carries the name file's stamp
// (which no update changes) is rolled back by whoever opens the database next; one that does
// not decode was never finished, so nothing was written yet; one of another stamp belongs to
// another database. Both of these are removed.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/database/header_record.h"
#include "common/platform/host.h"
#include "common/platform/status.h"

namespace tav::db {

// The three files of a database in journal order: name, address, miscellaneous.
using DbNames = std::array<std::string, 3>;
inline constexpr uint64_t kNotInUpdate = ~uint64_t{0};

struct Journal {
  struct Image {
    int file = 0;  // 0 name, 1 address, 2 misc
    uint64_t offset = 0;
    std::vector<uint8_t> bytes;
  };
  Stamp stamp{};
  std::array<uint64_t, 3> old_length{kNotInUpdate, kNotInUpdate, kNotInUpdate};
  std::vector<Image> images;
};

// The journal's DOS name: the name file's with the extension .JNL.
std::string journal_name(std::string_view name_file);

std::vector<uint8_t> encode_journal(const Journal& j);
// False for anything but one whole journal with a matching checksum whose images lie within
// the old lengths of files that are in the update; *out is then unspecified.
bool decode_journal(std::span<const uint8_t> bytes, Journal* out);

// Puts the files back as the journal describes them: before-images written, each file of the
// update cut to its old length and synced. The first error; a file that is missing is an error.
Status roll_back(Host& host, const DbNames& names, const Journal& j);

enum class Recovery {
  kNone,        // no journal
  kRemoved,     // an unfinished (or foreign) journal: nothing had been written; removed
  kRolledBack,  // a complete journal: the interrupted update was undone and the journal removed
  kFailed,      // the journal could not be read or rolled back; it stays for the next try
};
// Deals with a journal left beside the name file. The caller holds the exclusive lock.
// *error is the host error of kFailed.
Recovery recover_journal(Host& host, const DbNames& names, Status* error);

}  // namespace tav::db
