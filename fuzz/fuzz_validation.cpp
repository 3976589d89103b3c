// The pointer validation with corrections over a fuzzed database: the three files opened and
// loaded as the validation does, every person checked, the global passes, the repaired
// records written back; then the files loaded and validated again. The first run must end;
// the second may only report what the validation never repairs. Input: the name, address
// and miscellaneous files separated by kPartMark.
#include <cstdlib>
#include <iostream>

#include "fuzz/fuzz_support.h"
#include "programs/tavvalid/database_files.h"
#include "programs/tavvalid/report_line.h"
#include "programs/tavvalid/validation.h"

namespace tav::fuzz {
namespace {

using tavvalid::FileId;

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

// What the validation reports but leaves for the user to correct.
bool report_only(const std::string& line) {
  return line.find("has SEX=") != std::string::npos ||
         line.find("has MID=FID=") != std::string::npos ||
         line.find("referenced only by spouse") != std::string::npos;
}

// Opens and loads the three files; false when one is unavailable (after its message).
bool load(Context& ctx, tavvalid::ValidImage* image) {
  std::array<tavvalid::OpenedFile, 3> files;
  tavvalid::RecordSet* sets[3] = {&image->name, &image->addr, &image->misc};
  for (int k = 0; k < 3; ++k) {
    if (!tavvalid::open_db_file(ctx, tavvalid::file_spec(FileId(k)), &files[k])) return false;
    if (!tavvalid::load_records(files[k], sets[k]).ok()) return false;
  }
  return true;
}

std::vector<std::string> validate(tavvalid::ValidImage& image) {
  tavvalid::LineList out;
  tavvalid::Validation v(image, out);
  for (int id = 1; id <= image.persons(); ++id) v.check_person(id);
  v.check_sibling_chains();
  v.check_addr_free_chain();
  v.find_unreferenced_addrs();
  v.check_misc_free_chain();
  v.find_unreferenced_miscs();
  return out.lines;
}

void run(Context& ctx) {
  tavvalid::ValidImage first;
  if (!load(ctx, &first)) return;
  const std::vector<std::string> found = validate(first);
  const tavvalid::RecordSet* sets[3] = {&first.name, &first.addr, &first.misc};
  for (int k = 0; k < 3; ++k) {
    if (!tavvalid::write_back(ctx, tavvalid::file_spec(FileId(k)), *sets[k]).ok()) std::abort();
  }
  tavvalid::ValidImage second;
  if (!load(ctx, &second)) {
    std::cerr << "the repaired files cannot be loaded again\n";
    std::abort();
  }
  bool sound = true;
  for (const std::string& line : validate(second)) {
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
  fuzz::write_database({std::string(parts[0]), parts.size() > 1 ? std::string(parts[1]) : "",
                        parts.size() > 2 ? std::string(parts[2]) : ""});
  fuzz::Session s(fuzz::escapes(20));
  try {
    fuzz::run(s.ctx);
  } catch (const ScriptEnded&) {
    // More messages than keys: the run simply ends.
  }
  return 0;
}
