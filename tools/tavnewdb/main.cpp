// tavnewdb [NAME-FILE ADDRESS-FILE MISC-FILE]: creates an empty database to import a
// transfer file into: the three files with header records only and a new database stamp.
// Without arguments the default names TAVREN.NAM, TAVREN.ADR and TAVREN.OTH are used in the
// current folder. Existing files are never overwritten.
#include <cstdio>
#include <string>

#include "common/database/new_database.h"
#include "common/platform/host.h"

int main(int argc, char** argv) {
  tav::db::NewDatabaseNames names;
  if (argc == 4) {
    names.name_file = argv[1];
    names.address_file = argv[2];
    names.misc_file = argv[3];
  } else if (argc != 1) {
    std::fprintf(stderr, "usage: tavnewdb [NAME-FILE ADDRESS-FILE MISC-FILE]\n");
    return 2;
  }
  tav::Host& host = tav::host();
  const tav::Status s = tav::db::create_database(host, names, tav::db::new_stamp(host));
  if (s.number() == tav::db::kErrFileExists) {
    std::fprintf(stderr, "tavnewdb: a database file already exists; nothing was changed\n");
    return 1;
  }
  if (!s.ok()) {
    std::fprintf(stderr, "tavnewdb: cannot create the database files (error %d)\n", s.number());
    return 1;
  }
  std::printf("Created %s, %s and %s\n", names.name_file.c_str(), names.address_file.c_str(),
              names.misc_file.c_str());
  return 0;
}
