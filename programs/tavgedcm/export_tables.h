// The tables of one export. Persons are numbered 1 ... S in export order, marriages get
// family numbers 1 ... F as they are first met, and parents-only families follow them.
//
// The pointer workfile describes the exported persons and families by those numbers. Its
// person entries (record = export number) hold FID, MID, FCH, FSIB, MSIB as export numbers,
// MREC (the person's own family chain start) and PMREC (the parents' family) as family
// references, and the sex byte; its family entries (record = S + family number) hold MRN
// (the marriage REC#, 0 for a parents-only family), HID, WID, HOF, WOF (the partners' other
// families) and 1CH. A family reference is a positive marriage REC# (numbered through the
// marriage table) or the negated number of a parents-only family. The entries are kept in
// memory; the file of 15-byte records is written once they are built.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/platform/host.h"

namespace tav::tavgedcm {

struct WorkPerson {
  int FID = 0, MID = 0, FCH = 0, FSIB = 0, MSIB = 0, MREC = 0, PMREC = 0;
  uint8_t SEX = ' ';
};

struct WorkFamily {
  int MRN = 0, HID = 0, WID = 0, HOF = 0, WOF = 0, CH1 = 0;
};

inline constexpr int kWorkRecordLength = 15;

struct ExportTables {
  std::vector<int> person_of;           // export number -> person ID (index 0 unused)
  std::vector<int> export_number;       // person ID -> export number, 0 = not exported
  std::vector<int> family_of_marriage;  // marriage REC# -> family number, 0 = not met
  std::vector<WorkPerson> persons;      // by export number (index 0 unused)
  std::vector<WorkFamily> families;     // by family number (index 0 unused)

  // Numbers the persons of `order` 1, 2, ...; IDs up to `person_count`, REC#s up to
  // `misc_count`.
  void start(const std::vector<int>& order, int person_count, int misc_count);
  int person_total() const { return static_cast<int>(person_of.size()) - 1; }
  int family_total() const { return static_cast<int>(families.size()) - 1; }
  // The export number of person `id`, 0 when it is not exported or out of range.
  int exported(int id) const {
    return id > 0 && id < static_cast<int>(export_number.size()) ? export_number[id] : 0;
  }
  // The family number of a family reference, 0 when it names none.
  int family_number(int ref) const;
  WorkFamily* family(int ref);
  // A new family entry; its number.
  int add_family(const WorkFamily& f);
};

// Writes the workfile: person entries, then family entries.
Status save_workfile(const ExportTables& t, HostFile& file);

}  // namespace tav::tavgedcm
