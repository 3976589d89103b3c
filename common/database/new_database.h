// A new, empty database: the name, address and miscellaneous files with their header records
// only (COUNT 0, no free chain) and one new database stamp shared by the three. Creating the
// files is otherwise the outside data-entry program's job; this lets a user start a database
// from a transfer file. Existing files are never overwritten.
#pragma once

#include <string>
#include <string_view>

#include "common/database/header_record.h"
#include "common/platform/host.h"
#include "common/platform/status.h"

namespace tav::db {

// "File already exists": one of the three files is there already; nothing was written.
inline constexpr int kErrFileExists = kErrFileAlreadyExists;

struct NewDatabaseNames {
  std::string name_file = "TAVREN.NAM";
  std::string address_file = "TAVREN.ADR";
  std::string misc_file = "TAVREN.OTH";
};

// A stamp that differs from one database to the next (the clock and a random number).
Stamp new_stamp(Host& host);

// Creates the three files through `host` with `stamp` and today's date as update date.
// kErrFileExists when any of them exists; a host error number otherwise (a file created
// before the failure is removed again).
Status create_database(Host& host, const NewDatabaseNames& names, const Stamp& stamp);

}  // namespace tav::db
