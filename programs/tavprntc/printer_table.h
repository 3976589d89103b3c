// The rules of the printer control setup that do not touch the screen: how a held sequence
// fills its place, how a typed number becomes a byte, what a printer type puts into the
// table, and the cut the other programs expect when this one ends.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "common/frame/state_block.h"

namespace tav::tavprntc {

using SetupTable = std::array<std::string, kPrinterSetupEntries>;

// A sequence as its full place: a shorter one is followed by 255 and then zero bytes; a
// longer one is cut to the place.
std::string fill_place(std::string_view sequence, size_t place);
// The number a field shows, as a byte: blanks are skipped, a leading minus is taken, digits
// are read up to the first other character (none: 0); the value AND 255.
uint8_t field_byte(std::string_view text);
// The printer parameter string with its four bytes present (missing ones as 0).
std::string& parameters(SetupTable& table);
// Makes `code` (1 to 14) the printer type and puts its values into the table; type 1
// ("Other") only changes the code. The setup number stays.
void select_printer_type(SetupTable& table, int code);
// Cuts each of entries 1 to 4 before its first byte 255.
void cut_sequences(SetupTable& table);

}  // namespace tav::tavprntc
