// The fourth dialect, GEDCOM 7.0, chosen by the header's DEST "7.0": UTF-8 without CONC (a
// line of any length; CONT only where the text breaks, at each "\" of a comment), the
// extension tags of the suite declared in SCHMA, names with their pieces, events with the
// 7.0 date grammar, residences, education, occupation, military and medical records (the
// import reads them back: import_v7_residence.h, import_v7_info.h).
#pragma once

#include <string>
#include <string_view>

#include "programs/tavgedcm/export_job.h"
#include "programs/tavgedcm/export_records.h"

namespace tav::tavgedcm {

// The extension tags of the file and the URIs the header's SCHMA gives them.
struct ExtensionTag {
  std::string_view tag;
  std::string_view uri;
};
inline constexpr ExtensionTag kMilitaryTag = {"_MILT", "https://tavrenna.example/gedcom7/MILT"};
inline constexpr ExtensionTag kMedicalTag = {"_MEDI", "https://tavrenna.example/gedcom7/MEDI"};

// The whole file after the workfile is built: header, records, trailer.
ExportEnd write_70(ExportContext& x, const ExportRequest& request);

// A text payload as a 7.0 line value: a leading "@" is written twice (no other).
std::string escape_70(std::string_view text);

// A 7.0 DatePeriod of two database dates: "FROM d1 TO d2", "FROM d1", "TO d2" or "".
std::string period_70(int from_year, int from_mmdd, int to_year, int to_mmdd);

// The last ADDR line of an address: "city, state zip" of the parts there are (the import
// knows it by this form and takes the parts from CITY, STAE and POST).
std::string town_line_70(std::string_view city, std::string_view state, std::string_view zip);

}  // namespace tav::tavgedcm
