// The built-in defaults of the shared state block and the file-name derivation rules that
// the initialization program and the default file-name setup share.
#include <string>
#include <string_view>

#include "common/frame/attributes.h"
#include "common/frame/state_block.h"

namespace tav {

namespace {

// Indexed by slot number; set_slot_attributes splits each byte into a foreground and a background.
constexpr std::array<uint8_t, kSlotCount> kColourAttributes = {0,  7,  3,  2,  6,  96,
                                                               14, 11, 10, 13, 12, 14};
constexpr std::array<uint8_t, kSlotCount> kMonoAttributes = {0,  7,   14, 10, 12, 112,
                                                             11, 105, 57, 73, 4,  14};

// The blanks belong to the names: derive_index_name keeps the length of entry 2, and
// apply_work_drive counts them among its 12 characters.
constexpr const char* kDefaultFileNames[kFileNameEntries] = {
    "LPT1:",          "TAVREN.DAT",     "C:TAVREN  .NAM", "C:TAVREN  .ADR",
    "C:TAVREN  .OTH", "C:ANCESTOR.WRK", "C:DESCNDNT.WRK", "C:TAVREN  .NDX",
    "REPINDEX.REF  ", "SELECT  .WRK  ", "TRANSFER.GED  ", "MAILMERG.DAT  ",
    "RELATIVE.WRK  ", "REPORT  .FIL  ", "RELATIVE.WRK  ", "TINYTAFL.TT   ",
};

// Takes a list of numbers rather than a literal so that zero bytes survive.
std::string bytes(std::initializer_list<int> values) {
  std::string out;
  for (int v : values) out.push_back(static_cast<char>(v));
  return out;
}

// A 16-bit little-endian integer as two bytes.
std::string int16(int value) {
  // Low byte first: 226 gives the bytes 226 and 0.
  return bytes({value & 0xFF, (value >> 8) & 0xFF});
}

}  // namespace

const std::array<uint8_t, kSlotCount>& default_attributes(bool monochrome) {
  return monochrome ? kMonoAttributes : kColourAttributes;
}

void set_slot_attributes(SharedState& block, const std::array<uint8_t, kSlotCount>& attributes) {
  for (int s = 0; s < kSlotCount; ++s) {
    block.foreground[s] = static_cast<int16_t>(foreground_of(attributes[s]));
    block.background[s] = static_cast<int16_t>(background_of(attributes[s]));
  }
}

SharedState default_block(bool monochrome) {
  SharedState block;
  // A nonzero tone makes empty() false, so startup_check lets programs run with this block.
  block.tone_frequency = 63;
  block.tone_duration = 2;
  block.relative_report_type = 0;
  block.frame_chars = kDefaultFrameChars;
  set_slot_attributes(block, default_attributes(monochrome));
  // Entry 0 follows the order of the pp constants: setup 1, type 2, width 132, length 66.
  block.printer_setup = {
      bytes({1, 2, 132, 66}), bytes({27, 64}), bytes({15}), bytes({13}), bytes({12}), "-+!+++"};
  for (int i = 0; i < kFileNameEntries; ++i) block.file_names[i] = kDefaultFileNames[i];
  return block;
}

void set_initial_options(SharedState& block) {
  auto& o = block.options;
  o[1] = "NND NNNYY" + int16(1) + "NNY" + bytes({8, 8, 8});
  o[2] = "YYYAYYYYYY" + std::string(" 2 6 1 2 0 0 0 0 0 0") + "HYNNNBYY" + int16(1) + bytes({6, 6});
  // The zero byte comes from bytes(), since a literal that starts with a zero would convert to an
  // empty string.
  o[3] = bytes({0}) + "1NNNNNY";
  o[4] = "40NNYY  1" + bytes({8});
  o[5] = int16(226) + bytes({0});
  o[6] = bytes({0});
  o[11] = "YNYYYNYY" + int16(15);
}

void derive_index_name(SharedState& block) {
  const std::string& name = block.file_names[fn::kNameFile];
  const size_t point = name.find('.');
  if (point == std::string::npos) return;
  // C:TAVREN  .NAM gives C:TAVREN  .NDX, and A.DATA gives A.NDX plus one blank. Nothing is cut, so
  // a short A.X becomes the longer A.NDX.
  std::string index = name.substr(0, point + 1) + "NDX";
  if (index.size() < name.size()) index.resize(name.size(), ' ');
  block.file_names[fn::kNameIndex] = index;
}

// With entry 5 at C:ANCESTOR.WRK the drive is C:, and REPINDEX.REF with its two trailing blanks
// becomes C:REPINDEX.REF, the blanks falling past the 12 characters.
void apply_work_drive(SharedState& block, bool include_entry_15) {
  const std::string& ancestor = block.file_names[fn::kAncestorWork];
  const size_t colon = ancestor.find(':');
  // The colon at 1-based position 2 or later: the drive is the character before it and it.
  const std::string drive =
      colon != std::string::npos && colon >= 1 ? ancestor.substr(colon - 1, 2) : "";
  auto move = [&](int entry) {
    std::string& name = block.file_names[entry];
    const size_t own = name.find(':');
    const std::string_view rest =
        std::string_view(name).substr(own == std::string::npos ? 0 : own + 1);
    // The view looks into name itself, so the new string is built in full before it replaces name.
    name = drive + std::string(rest.substr(0, 12));
  };
  for (int entry = fn::kReferenceFile; entry <= fn::kReportFile; ++entry) move(entry);
  if (include_entry_15) move(fn::kTinyTafl);
}

SharedState initialized_block(bool monochrome) {
  SharedState block = default_block(monochrome);
  derive_index_name(block);
  apply_work_drive(block, true);
  // Copied after the drive step, which skips entry 14, so both entries end up as C:RELATIVE.WRK.
  block.file_names[fn::kCurrentWork] = block.file_names[fn::kRelativeWork];
  block.options[0] = std::string(1, '\x01');
  set_initial_options(block);
  return block;
}

int date_format_code(std::string_view option0) {
  // Byte values count, not digits: the character '2' is 50 and so gives code 1, as an empty string
  // does.
  const int code = option0.empty() ? 1 : static_cast<unsigned char>(option0[0]);
  return code == 2 || code == 3 ? code : 1;
}

}  // namespace tav
