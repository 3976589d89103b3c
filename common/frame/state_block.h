// The shared state block: the settings that pass from one program of the suite to the next.
// Members and table sizes are fixed; a tone frequency of 0 means the block is empty (the
// program was started from the command line and must start the initialization program).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace tav {

inline constexpr int kSlotCount = 12;
inline constexpr int kPrinterSetupEntries = 6;
inline constexpr int kFileNameEntries = 16;
inline constexpr int kOptionEntries = 13;

struct SharedState {
  int16_t tone_frequency = 0;        // hertz; 0 = empty block
  int16_t tone_duration = 0;         // clock ticks
  int16_t relative_report_type = 0;  // 1 ancestor, 2 descendant, 3 relative
  std::string frame_chars;           // 8 box characters
  std::array<int16_t, kSlotCount> foreground{};
  std::array<int16_t, kSlotCount> background{};
  // Entry 0 the 4-byte printer parameter string (setup, type, width, length as byte values),
  // 1 reset, 2 font, 3 line end, 4 form advance, 5 the six chart symbols.
  std::array<std::string, kPrinterSetupEntries> printer_setup{};
  std::array<std::string, kFileNameEntries> file_names{};
  std::array<std::string, kOptionEntries> options{};

  bool empty() const { return tone_frequency == 0; }
};

// File-name table entries.
namespace fn {
inline constexpr int kPrinterDevice = 0;
inline constexpr int kConfig = 1;
inline constexpr int kNameFile = 2;
inline constexpr int kAddressFile = 3;
inline constexpr int kMiscFile = 4;
inline constexpr int kAncestorWork = 5;
inline constexpr int kDescendantWork = 6;
inline constexpr int kNameIndex = 7;
inline constexpr int kReferenceFile = 8;
inline constexpr int kSelectionSet = 9;
inline constexpr int kTransferFile = 10;
inline constexpr int kMailMerge = 11;
inline constexpr int kRelativeWork = 12;
inline constexpr int kReportFile = 13;
inline constexpr int kCurrentWork = 14;
inline constexpr int kTinyTafl = 15;
}  // namespace fn

// Printer parameter string bytes (entry 0 of the printer setup table).
namespace pp {
inline constexpr int kSetup = 0;
inline constexpr int kType = 1;
inline constexpr int kWidth = 2;
inline constexpr int kLength = 3;
}  // namespace pp

// The frame characters of the screen frame: top-left, top, top-right, left, right,
// bottom-left, bottom, bottom-right.
inline constexpr char kDefaultFrameChars[] = "\xC9\xCD\xBB\xBA\xBA\xC8\xCD\xBC";

// Default attribute bytes of the 12 slots for a colour or a monochrome display.
const std::array<uint8_t, kSlotCount>& default_attributes(bool monochrome);
// Puts attribute bytes into the block's foreground and background tables.
void set_slot_attributes(SharedState& block, const std::array<uint8_t, kSlotCount>& attributes);

// The built-in defaults of the initialization program, before any configuration file is
// read: tone 63 Hz for 2 ticks, the frame, the default colours, printer setup 1 and the
// file-name table as shipped (entries 7 to 15 not yet derived). Option strings are empty.
SharedState default_block(bool monochrome);
// The initial option strings of the report programs (entries 1-6 and 11), byte for byte.
void set_initial_options(SharedState& block);
// Index name rule: entry 7 becomes entry 2 up to its first point followed by "NDX", padded
// with blanks to the length of entry 2; without a point entry 7 is left alone.
void derive_index_name(SharedState& block);
// Work-file drive rule: entries 8 to 13 (and 15 when asked) take the drive of entry 5
// (the two characters ending at its first colon, when that colon is at position 2 or later;
// no drive otherwise), followed by at most 12 characters of their own name after any drive.
void apply_work_drive(SharedState& block, bool include_entry_15);
// What the initialization program makes without a configuration file: the defaults, the
// derived file names, entry 14 a copy of entry 12, date format code 1 and the initial
// option strings. Tests start programs with it.
SharedState initialized_block(bool monochrome = false);

// The date format code of option-table entry 0 (its first byte): 1 MM-DD-YYYY, 2 DD.MM.YYYY,
// 3 YYYY.MM.DD; any other value counts as 1.
int date_format_code(std::string_view option0);

}  // namespace tav
