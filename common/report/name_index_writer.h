// Writing a name index, for databases kept without the data-entry program: the persons of
// the name file in alphabetical order of surname, then given names, then ID, in the layout
// the reports read (name_index.h), stamped with the name file's database stamp.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/database/header_record.h"
#include "common/frame/state_block.h"
#include "common/platform/host.h"
#include "common/platform/status.h"

namespace tav {

namespace name_index {
// The header length this writer uses: the entries follow the 28-byte header record.
inline constexpr int kWrittenHeaderLength = 28;
}  // namespace name_index

struct IndexPerson {
  int16_t id = 0;
  std::string_view surname;  // the stored fields, trailing blanks allowed
  std::string_view given;
};

// The IDs of `persons` in name order: surname, then given names, then ID. Names compare
// without their trailing blanks and with a-z taken as A-Z; other bytes by their code.
std::vector<int16_t> index_order(std::span<const IndexPerson> persons);

// Writes the index file `dos_name` with `ids` as its entries. The old file is replaced only
// by a whole new one: on failure it is kept and the host's error number returned. A name that
// is a database or configuration file of `block` is refused with 75, nothing written.
Status write_name_index(Host& host, const SharedState& block, std::string_view dos_name,
                        const db::Stamp& stamp, const DateTime& when, std::span<const int16_t> ids);

// Reads the name file `name_file`: its database stamp and its persons in index order. Fails
// with the host's number when it cannot be opened or read, and with kErrNotANameFile when its
// header letter is not "N" or it holds fewer person records than its COUNT.
inline constexpr int kErrNotANameFile = 1000;
Status read_index_order(Host& host, std::string_view name_file, db::Stamp* stamp,
                        std::vector<int16_t>* ids);

// read_index_order, then write_name_index to `index_file`, which may be none of the files
// that `block` names with `name_file` as its name file; `*persons` entries were written.
Status build_name_index(Host& host, const SharedState& block, std::string_view name_file,
                        std::string_view index_file, const DateTime& when, int* persons);

}  // namespace tav
