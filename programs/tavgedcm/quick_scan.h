// The quick scan: one pass over the transfer file before the import asks anything. It finds
// the GEDCOM version and the character set the header declares, defines every record the file
// supplies in the cross-reference table (so the two maximum prompts start at what the file needs),
// and keeps where the NOTE records (SNOTE records of GEDCOM 7) begin, for the places that refer
// to them. A header with GEDC.VERS 7.x turns the reader to the GEDCOM 7 rules at once.
#pragma once

#include <functional>
#include <string>
#include <unordered_map>

#include "programs/tavgedcm/transfer_reader.h"
#include "programs/tavgedcm/xref_table.h"

namespace tav::tavgedcm {

struct ScanResult {
  XrefTable xrefs;
  bool has_header = false;
  std::string char_name;       // the header's CHAR value, "" when none
  std::string gedcom_version;  // the header's GEDC.VERS value ("5.5.1", "7.0"), "" when none
  bool gedcom7 = false;        // that value is 7.x: the reader applies the GEDCOM 7 rules
  int individuals = 0;
  int families = 0;
  // Where the NOTE records begin, by their number in the cross-reference table.
  std::unordered_map<int, TransferReader::Mark> notes;
};

// Scans the whole file, sets the reader's character set from the header and rewinds it.
ScanResult quick_scan(TransferReader& reader);

// Reads the NOTE record that begins at `at` and gives its text's lines: the record's own line
// (`first`), then its CONT lines and (before GEDCOM 7) CONC lines. Leaves the reader after the
// record.
void read_note_record(TransferReader& reader, const TransferReader::Mark& at, bool gedcom7,
                      const std::function<void(const GedLine& line, bool first)>& take);

}  // namespace tav::tavgedcm
