// The shared state block: the settings that pass from one program of the suite to the next.
// Members and table sizes are fixed; a tone frequency of 0 means the block is empty (the
// program was started from the command line and must start the initialization program).
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace tav {

inline constexpr int kSlotCount = 12;
inline constexpr int kPrinterSetupEntries = 6;
inline constexpr int kFileNameEntries = 16;
inline constexpr int kOptionEntries = 13;

struct SharedState {
  int16_t tone_frequency = 0;       // hertz; 0 = empty block
  int16_t tone_duration = 0;        // clock ticks
  int16_t relative_report_type = 0; // 1 ancestor, 2 descendant, 3 relative
  std::string frame_chars;          // 8 box characters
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

}  // namespace tav
