// The shared state block written to a file for an outside program (TAVREN, TAV4PRNT), which
// finds the file's path in TAVRENNA_BLOCK and may rewrite it before it ends.
//
// The file is text, one member per line, in the block's order; texts are written as
// upper-case hexadecimal bytes ("-" for an empty text), integers in decimal:
//
//   TAVRENNA BLOCK 1
//   tone_frequency 63
//   tone_duration 2
//   relative_report_type 0
//   frame_chars C9CDBBBABAC8CDBC
//   foreground 0 7 3 2 6 0 14 11 10 13 12 14        (12 values 0-31)
//   background 0 0 0 0 0 6 0 0 0 0 0 0             (12 values 0-7)
//   printer_setup 0 01028442  ...  printer_setup 5 2D2B212B2B2B
//   file_name 0 4C5054313A  ...  file_name 15 ...
//   option 0 01  ...  option 12 -
//   end
//
// Reading accepts exactly this form; anything else (a damaged or foreign file, a tone below
// 37 Hz, colours out of range, a text longer than kMaxBlockText) is refused whole.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "common/frame/state_block.h"

namespace tav {

inline constexpr size_t kMaxBlockText = 1024;
inline constexpr char kBlockFileEnv[] = "TAVRENNA_BLOCK";

std::string format_block(const SharedState& block);
// The block held by `text`, or nothing when it is not a whole, valid block file.
std::optional<SharedState> parse_block(std::string_view text);

// Writes the block to a host path; false when the file cannot be written.
bool write_block_file(const std::string& path, const SharedState& block);
// Reads a block file back into *block; false (and *block unchanged) when the file is
// missing, unreadable, damaged or foreign.
bool read_block_file(const std::string& path, SharedState* block);

}  // namespace tav
