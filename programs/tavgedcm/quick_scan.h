// The quick scan: one pass over the transfer file before the import asks anything. It finds
// the GEDCOM version and the character set the header declares, defines every record the file
// supplies in the cross-reference table (so the two maximum prompts start at what the file needs),
// and keeps the texts of NOTE records for the places that refer to them.
#pragma once

#include <string>
#include <unordered_map>
#include <vector>

#include "programs/tavgedcm/transfer_reader.h"
#include "programs/tavgedcm/xref_table.h"

namespace tav::tavgedcm {

// One line of a NOTE record: its first line's text, then its CONT and CONC lines.
struct NoteLine {
  std::string tag4;  // "NOTE", "CONT" or "CONC"
  std::string value;
};

struct ScanResult {
  XrefTable xrefs;
  bool has_header = false;
  std::string char_name;       // the header's CHAR value, "" when none
  std::string gedcom_version;  // the header's GEDC.VERS value ("5.5.1", "7.0"), "" when none
  int individuals = 0;
  int families = 0;
  // NOTE records by their number in the cross-reference table.
  std::unordered_map<int, std::vector<NoteLine>> notes;
};

// Scans the whole file, sets the reader's character set from the header and rewinds it.
ScanResult quick_scan(TransferReader& reader);

}  // namespace tav::tavgedcm
