// The pointer validation with corrections over a fuzzed database: the three files opened and
// loaded as the validation does, every person checked, the global passes, the repaired
// records written back; then the files loaded and validated again. The first run must end;
// the second may only report what the validation never repairs. Input: the name, address
// and miscellaneous files separated by kPartMark.
#include <cstdlib>
#include <iostream>

#include "fuzz/fuzz_support.h"
#include "fuzz/fuzz_validate.h"

namespace tav::fuzz {
namespace {

void write_seeds(const std::string& dir) {
  db::DatabaseBuilder family = seed_family();
  DatabaseFiles f = database_files(family);
  write_seed(dir, "seed-family", join_parts({f.name, f.address, f.misc}));

  // Damage of the kinds the validation repairs: a looping child chain, a marriage chain into
  // another person's record, pointers out of range, a broken free chain.
  db::DatabaseBuilder damaged = seed_family();
  damaged.person_record(6).set_FSIB(6);
  damaged.person_record(2).set_MREC(damaged.person_record(1).MREC());
  damaged.person_record(1).set_COMREC(999);
  damaged.person_record(3).set_ADDRREC(-4);
  damaged.misc_header().set_FREEHEAD(1);
  f = database_files(damaged);
  write_seed(dir, "seed-damaged", join_parts({f.name, f.address, f.misc}));
}

void run(Context& ctx) {
  tavvalid::ValidImage first;
  if (!load_image(ctx, &first)) return;
  const std::vector<std::string> found = validate_image(first);
  if (!write_image(ctx, first)) std::abort();
  tavvalid::ValidImage second;
  if (!load_image(ctx, &second)) {
    std::cerr << "the repaired files cannot be loaded again\n";
    std::abort();
  }
  bool sound = true;
  for (const std::string& line : validate_image(second)) {
    if (report_only(line)) continue;
    if (sound) {
      std::cerr << "first run:\n";
      for (const std::string& l : found) std::cerr << "  " << l << "\n";
      std::cerr << "second run still finds:\n";
    }
    std::cerr << "  " << line << "\n";
    sound = false;
  }
  if (!sound) std::abort();
}

}  // namespace
}  // namespace tav::fuzz

using namespace tav;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzz::enter_private_folder(argc, argv, fuzz::write_seeds);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto parts = fuzz::split_parts(data, size, 3);
  fuzz::write_database_parts(parts, 0);
  fuzz::Session s(fuzz::escapes(20));
  try {
    fuzz::run(s.ctx);
  } catch (const ScriptEnded&) {
    // More messages than keys: the run simply ends.
  }
  return 0;
}
