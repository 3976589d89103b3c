// The pointer validation of the suite run over the database the block names, for the
// tests that show an import leaves no fault behind: the report lines it finds.
#pragma once

#include <string>
#include <vector>

#include "programs/tavvalid/database_files.h"
#include "programs/tavvalid/validation.h"
#include "tests/programs/tavgedcm/gedcom_fixture.h"

namespace tav::tavgedcm::test {

inline std::vector<std::string> validation_faults(Session& s) {
  using namespace tav::tavvalid;
  OpenedFile files[3];
  ValidImage image;
  const FileId ids[3] = {FileId::kName, FileId::kAddr, FileId::kMisc};
  for (int k = 0; k < 3; ++k) {
    if (!open_db_file(s.ctx, file_kind(ids[k]), &files[k])) return {"cannot open a file"};
    if (!load_records(files[k], &image.file(ids[k])).ok()) return {"cannot load a file"};
  }
  LineList out;
  Validation v(image, out);
  for (int id = 1; id <= image.persons(); ++id) v.check_person(id);
  v.check_sibling_chains();
  v.check_addr_free_chain();
  v.find_unreferenced_addrs();
  v.check_misc_free_chain();
  v.find_unreferenced_miscs();
  // A marriage with one partner unknown lies on one chain only: reported, not a fault.
  std::vector<std::string> faults;
  for (const std::string& l : out.lines) {
    const bool one_partner = l.find("referenced only by spouse") != std::string::npos &&
                             (l.find("Spouse #1 ID 0 ") != std::string::npos ||
                              l.find("Spouse #2 ID 0 ") != std::string::npos);
    if (!one_partner) faults.push_back(l);
  }
  return faults;
}

}  // namespace tav::tavgedcm::test
