// The configuration file TAVREN.DAT: fixed 80-byte records addressed by number, no header.
// Record 1 FILES (default file names, printer device), 2 SCREEN (slot attributes, tone),
// 3 to 11 "PRINT " (printer setups 1 to 9), 12 OTHER (date format). A record counts only
// when it begins with its identifier; a missing, short or foreign record means "not
// initialized" and its reader keeps its defaults. Each record's layout is defined once here,
// as 1-based positions and widths, and read and written only through these views.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/frame/program.h"
#include "common/frame/state_block.h"
#include "common/platform/host.h"
#include "common/platform/status.h"

namespace tav {

inline constexpr int kConfigRecordLength = 80;
inline constexpr int kFilesRecord = 1;
inline constexpr int kScreenRecord = 2;
inline constexpr int kOtherRecord = 12;
inline constexpr int kPrinterSetups = 9;
// Printer setup n (1 to 9) is record n + 2.
constexpr int setup_record(int n) {
  return n + 2;
}

// Ends a control sequence shorter than its place in a setup record.
inline constexpr uint8_t kSequenceEnd = 255;

// A field of a record: 1-based position and width.
struct ConfigField {
  int position;
  int width;
  constexpr int end() const { return position + width - 1; }
};

namespace files_layout {
inline constexpr std::string_view kId = "FILES";
inline constexpr ConfigField kIdField{1, 5};
inline constexpr ConfigField kNameFile{6, 14};
inline constexpr ConfigField kAddressFile{20, 14};
inline constexpr ConfigField kMiscFile{34, 14};
inline constexpr ConfigField kAncestorWork{48, 14};
inline constexpr ConfigField kDescendantWork{62, 14};
inline constexpr ConfigField kPrinterDevice{76, 5};
static_assert(kPrinterDevice.end() == kConfigRecordLength);
}  // namespace files_layout

namespace screen_layout {
inline constexpr std::string_view kId = "SCREEN";
inline constexpr ConfigField kIdField{1, 6};
// Slot k's attribute byte as a 16-bit little-endian integer at 7 + 2k.
inline constexpr ConfigField kAttributes{7, 2 * kSlotCount};
inline constexpr ConfigField kToneExponent{40, 1};
inline constexpr ConfigField kToneDuration{41, 1};
inline constexpr int kLowestExponent = 5;
inline constexpr int kHighestExponent = 15;
static_assert(kAttributes.end() == 30 && kToneDuration.end() <= kConfigRecordLength);
}  // namespace screen_layout

namespace setup_layout {
inline constexpr std::string_view kId = "PRINT ";
inline constexpr ConfigField kIdField{1, 6};
inline constexpr ConfigField kType{7, 1};
inline constexpr ConfigField kWidth{8, 1};
inline constexpr ConfigField kLength{9, 1};
// Places of printer setup table entries 1 to 5: reset, font, line end, form advance, chart
// symbols. The first four end with kSequenceEnd when shorter than their place.
inline constexpr ConfigField kEntries[] = {{12, 10}, {23, 6}, {30, 6}, {37, 6}, {44, 6}};
inline constexpr int kSequenceEntries = 4;
static_assert(kEntries[4].end() == 49);
}  // namespace setup_layout

namespace other_layout {
inline constexpr std::string_view kId = "OTHER";
inline constexpr ConfigField kIdField{1, 5};
inline constexpr ConfigField kDateFormat{6, 1};
}  // namespace other_layout

// One 80-byte record. A new record starts as 80 blanks (the OTHER record as zero bytes).
class ConfigRecord {
 public:
  explicit ConfigRecord(char fill = ' ') : bytes_(kConfigRecordLength, fill) {}
  // The record held by exactly 80 bytes.
  static ConfigRecord from_bytes(std::string_view bytes);

  std::string get(ConfigField f) const { return bytes_.substr(f.position - 1, f.width); }
  // Writes `value` at the field, cut to its width; a shorter value leaves the rest as it was.
  void put(ConfigField f, std::string_view value);
  uint8_t byte(ConfigField f) const { return static_cast<uint8_t>(bytes_[f.position - 1]); }
  void put_byte(ConfigField f, uint8_t value) { bytes_[f.position - 1] = static_cast<char>(value); }
  bool has_id(ConfigField id_field, std::string_view id) const { return get(id_field) == id; }
  const std::string& bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

// A control sequence cut before its first kSequenceEnd.
std::string cut_at_sequence_end(std::string_view sequence);

// FILES: entries 2 to 6 and 0 of the file-name table.
ConfigRecord make_files_record(const SharedState& block);
// Takes the entries into the block; false (block untouched) when the record is not FILES.
bool apply_files_record(const ConfigRecord& record, SharedState* block);

// The smallest tone exponent h (5 to 15) whose 2^h - 1 is not below `frequency`; so 37 Hz,
// the lowest tone, gives 6.
int tone_exponent_of(int frequency);
// The tone frequency of an exponent: 2^h - 1, never below 37.
int tone_frequency_of(int exponent);
// SCREEN: the slot attributes of the block's tables, its tone as exponent and duration.
ConfigRecord make_screen_record(const SharedState& block);
// Takes the 12 attributes into the colour tables and, when the exponent is 5 to 15, the
// tone; false (block untouched) when the record is not SCREEN.
bool apply_screen_record(const ConfigRecord& record, SharedState* block);

// A setup record from a printer setup table (entry 0 bytes 2-4: type, width, length).
ConfigRecord make_setup_record(const std::array<std::string, kPrinterSetupEntries>& setup);
// Loads setup record `record` as setup `n` into the table (sequences cut at their end mark);
// false (table untouched) when the record is not a setup record.
bool apply_setup_record(const ConfigRecord& record, int n,
                        std::array<std::string, kPrinterSetupEntries>* setup);

// OTHER: the identifier, the date format code and 74 zero bytes.
ConfigRecord make_other_record(uint8_t date_format);
// The date format code of an OTHER record; nothing when the record is not OTHER.
std::optional<uint8_t> other_date_format(const ConfigRecord& record);

// The open configuration file (move-only; closed when destroyed).
class ConfigFile {
 public:
  // kRead for an existing file; kReadWrite creates a missing file empty.
  static Status open(Host& host, std::string_view name, OpenMode mode, ConfigFile* out);
  // Record `number` (from 1), or nothing when it lies beyond the end of the file or is cut
  // short there.
  Status read(int number, std::optional<ConfigRecord>* out);
  // Writes the whole record and pushes it to the host.
  Status write(int number, const ConfigRecord& record);
  bool is_open() const { return file_ != nullptr; }
  void close() { file_.reset(); }

 private:
  std::unique_ptr<HostFile> file_;
};

// Opens the file for reading, reads one record, closes it.
Status read_config_record(Host& host, std::string_view name, int number,
                          std::optional<ConfigRecord>* out);
// Opens the file for random access (creating it), writes one whole record, closes it.
Status write_config_record(Host& host, std::string_view name, int number,
                           const ConfigRecord& record);

// Line 25: "Place diskette with " + name + " in default drive..." from column 13, one key,
// line 25 cleared. True when the caller should retry, false when the user gave up (Escape).
bool request_diskette(Context& ctx, std::string_view name);

// Loads printer setup n (1 to 9) from the configuration file into the block's printer setup
// table. A file that cannot be read asks for the diskette (Escape gives up); a setup that was
// never saved shows "Table for SETUP n  has not been initialized..." and keeps the table.
// Returns true when the setup was loaded.
bool load_printer_setup(Context& ctx, int n);

}  // namespace tav
