// tavdemo: writes the demo family database under the default file names (TAVREN.NAM,
// TAVREN.ADR, TAVREN.OTH in the current folder, unless TAVRENNA_DRIVE_C says otherwise).
// Existing files are never overwritten.
#include <cstdio>

#include "common/database/builder.h"
#include "common/database/demo_family.h"
#include "common/platform/host.h"

int main() {
  tav::Host host;
  const tav::db::DbFileNames names;
  tav::db::DatabaseBuilder family = tav::db::demo_family();
  const tav::Status s = family.write(host, names, /*overwrite=*/false);
  if (s.number() == tav::kErrFileAlreadyExists) {
    std::fprintf(stderr, "tavdemo: a database already exists here; nothing written\n");
    return 1;
  }
  if (!s.ok()) {
    std::fprintf(stderr, "tavdemo: cannot write the demo database (ERR=%d)\n", s.number());
    return 1;
  }
  std::printf("tavdemo: wrote %s, %s and %s (%d persons)\n", host.host_path(names.name).c_str(),
              host.host_path(names.address).c_str(), host.host_path(names.misc).c_str(),
              family.person_count());
  return 0;
}
