/*
 * Works on the setup table in memory: entry 0 holds the parameter bytes and entries 1 to 5 the
 * sequences. Selecting a type goes through the parameter string first, so its byte writes find
 * four characters, and leaves unpadded sequences behind.
 */
#include "programs/tavprntc/printer_table.h"

#include "common/frame/config_file.h"
#include "programs/tavprntc/printer_types.h"

namespace tav::tavprntc {

std::string fill_place(std::string_view sequence, size_t place) {
  std::string full(sequence.substr(0, place));
  // In a place of six the single byte 15 becomes 15, 255, 0, 0, 0, 0; a sequence that fills its
  // place gets no end mark.
  if (full.size() < place) {
    full.push_back(static_cast<char>(kSequenceEnd));
    full.resize(place, '\0');
  }
  return full;
}

uint8_t field_byte(std::string_view text) {
  bool negative = false, started = false;
  int value = 0;
  for (char c : text) {
    if (c == ' ') continue;
    if (!started && c == '-') {
      negative = true;
      started = true;
      continue;
    }
    if (c < '0' || c > '9') break;
    started = true;
    // The mask keeps a long run of digits from overflowing and leaves the low byte as it was: 300
    // gives 44.
    value = (value * 10 + (c - '0')) & 0xFFFF;
  }
  return static_cast<uint8_t>((negative ? -value : value) & 255);
}

std::string& parameters(SetupTable& table) {
  if (table[0].size() < 4) table[0].resize(4, '\0');
  return table[0];
}

void select_printer_type(SetupTable& table, int code) {
  if (code < 1 || code > kPrinterTypeCount) return;
  std::string& params = parameters(table);
  params[pp::kType] = static_cast<char>(code);
  const PrinterType& type = kPrinterTypes[code - 1];
  if (!type.sets_values) return;
  params[pp::kWidth] = static_cast<char>(type.width);
  params[pp::kLength] = static_cast<char>(type.length);
  table[1] = type.reset.str();
  table[2] = type.font.str();
  table[3] = type.line_end.str();
  table[4] = type.form_advance.str();
  table[5] = type.symbols.str();
}

void cut_sequences(SetupTable& table) {
  for (int e = 1; e <= setup_layout::kSequenceEntries; ++e)
    table[e] = cut_at_sequence_end(table[e]);
}

}  // namespace tav::tavprntc
