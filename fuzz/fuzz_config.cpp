// The configuration file TAVREN.DAT as the initialization program reads it (every record
// into a new block) and as the report programs load printer setups 1 to 9 from it. Each
// record the block took must come back unchanged when it is saved and read again, as the
// setup programs do. Input: the file's bytes.
#include <cstdlib>
#include <iostream>

#include "common/frame/config_file.h"
#include "fuzz/fuzz_support.h"

namespace tav::tavinit {
Transfer run(Context& ctx);
}

namespace tav::fuzz {
namespace {

constexpr const char* kConfigName = "TAVREN.DAT";

Transfer menu_stand_in(Context&) {
  return Transfer::leave_suite();
}
constexpr ProgramEntry kPrograms[] = {{"TAVMENU", &menu_stand_in}};

void check(bool ok, const char* what) {
  if (ok) return;
  std::cerr << "configuration round trip differs: " << what << "\n";
  std::abort();
}

std::string whole_file() {
  const SharedState block = initialized_block(false);
  std::string bytes = make_files_record(block).bytes() + make_screen_record(block).bytes();
  for (int n = 1; n <= kPrinterSetups; ++n) bytes += make_setup_record(block.printer_setup).bytes();
  return bytes + make_other_record(2).bytes();
}

void write_seeds(const std::string& dir) {
  const std::string whole = whole_file();
  write_seed(dir, "seed-whole", whole);
  write_seed(dir, "seed-files-only", whole.substr(0, kConfigRecordLength));
  write_seed(dir, "seed-cut-short", whole.substr(0, 5 * kConfigRecordLength + 17));
  std::string foreign = whole;
  foreign[kConfigRecordLength] = 'X';  // SCREEN becomes XCREEN
  write_seed(dir, "seed-foreign-screen", foreign);
}

// Saving what was loaded and loading it again changes nothing.
void check_round_trips(const SharedState& block) {
  SharedState again = block;
  check(apply_files_record(make_files_record(block), &again), "FILES identifier");
  for (int e : {fn::kPrinterDevice, fn::kNameFile, fn::kAddressFile, fn::kMiscFile,
                fn::kAncestorWork, fn::kDescendantWork})
    check(again.file_names[e] == block.file_names[e], "FILES entry");
  check(apply_screen_record(make_screen_record(block), &again), "SCREEN identifier");
  check(again.foreground == block.foreground && again.background == block.background,
        "SCREEN attributes");
  // The tone comes back as the frequency of the exponent it was saved with: the same, but
  // for 37 Hz, the lowest tone, which an exponent of 5 loads as and which is saved as 6.
  check(again.tone_frequency == tone_frequency_of(tone_exponent_of(block.tone_frequency)) &&
            again.tone_duration == block.tone_duration,
        "SCREEN tone");
  SharedState third = again;
  check(apply_screen_record(make_screen_record(again), &third) &&
            third.tone_frequency == again.tone_frequency,
        "SCREEN tone saved again");
  const std::optional<uint8_t> format =
      other_date_format(make_other_record(static_cast<uint8_t>(block.options[0][0])));
  check(format && *format == static_cast<uint8_t>(block.options[0][0]), "OTHER date format");
}

}  // namespace
}  // namespace tav::fuzz

using namespace tav;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzz::enter_private_folder(argc, argv, fuzz::write_seeds);
  install_suite_programs(fuzz::kPrograms);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::write_file(fuzz::kConfigName, std::string_view(reinterpret_cast<const char*>(data), size));
  fuzz::Session s(fuzz::escapes(30));
  try {
    const Transfer t = tavinit::run(s.ctx);
    if (t.program != "TAVMENU") std::abort();
    fuzz::check_round_trips(s.block);
    for (int n = 1; n <= kPrinterSetups; ++n) {
      if (!load_printer_setup(s.ctx, n)) continue;
      std::array<std::string, kPrinterSetupEntries> again = s.block.printer_setup;
      fuzz::check(apply_setup_record(make_setup_record(s.block.printer_setup), n, &again),
                  "PRINT identifier");
      fuzz::check(again == s.block.printer_setup, "PRINT setup");
    }
  } catch (const ScriptEnded&) {
    // More messages than keys: the run simply ends.
  }
  return 0;
}
