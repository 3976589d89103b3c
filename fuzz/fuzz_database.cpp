// The three database files, opened in both forms of the access layer and walked: every
// person, every chain hanging from it, both free chains. Input: the name, address and
// miscellaneous files separated by kPartMark (a missing part is an empty file).
#include "fuzz/fuzz_support.h"

namespace tav::fuzz {
namespace {

void write_seeds(const std::string& dir) {
  db::DatabaseBuilder family = seed_family();
  DatabaseFiles f = database_files(family);
  write_seed(dir, "seed-family", join_parts({f.name, f.address, f.misc}));

  // Damage that the walks must survive: a child chain that loops, a marriage chain into a
  // stranger's record, a comment chain out of range.
  db::DatabaseBuilder damaged = seed_family();
  damaged.person_record(6).set_FSIB(6);
  damaged.person_record(2).set_MREC(damaged.person_record(1).MREC());
  damaged.person_record(1).set_COMREC(999);
  f = database_files(damaged);
  write_seed(dir, "seed-damaged", join_parts({f.name, f.address, f.misc}));

  db::DatabaseBuilder lone;
  lone.person("Alone", "Ann", 'F');
  lone.finish();
  f = database_files(lone);
  write_seed(dir, "seed-one-person", join_parts({f.name, f.address, f.misc}));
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
  fuzz::Session s(fuzz::escapes(40));
  try {
    for (db::LayerForm form : {db::LayerForm::kSecond, db::LayerForm::kFirst}) {
      db::Database d(s.ctx, form);
      d.open_name_file();
      d.open_address_file();
      d.open_misc_file();
      if (d.name_available()) {
        (void)d.show_person_name(1);
        (void)d.show_person_name(d.person_count());
      }
      if (form == db::LayerForm::kFirst) (void)fuzz::walk_database(d);
      (void)d.close();
    }
  } catch (const ScriptEnded&) {
    // More messages than keys: the run simply ends.
  }
  return 0;
}
