/*
 * Loads the three database files into one image in memory, runs the validation passes over it and
 * stores the changed records as one update. The passes repair the image itself, so a caller loads,
 * validates and then writes the same image. The arrays follow the FileId order name, address,
 * miscellaneous, because the loop index is cast to a FileId.
 */
#include "fuzz/fuzz_validate.h"

#include <array>

#include "common/database/update.h"
#include "programs/tavvalid/database_files.h"
#include "programs/tavvalid/report_line.h"
#include "programs/tavvalid/validation.h"

namespace tav::fuzz {

using tavvalid::FileId;

bool load_image(Context& ctx, tavvalid::ValidImage* image) {
  std::array<tavvalid::OpenedFile, 3> files;
  tavvalid::RecordSet* sets[3] = {&image->name, &image->addr, &image->misc};
  for (int k = 0; k < 3; ++k) {
    if (!tavvalid::open_db_file(ctx, tavvalid::file_kind(FileId(k)), &files[k])) return false;
    if (!tavvalid::load_records(files[k], sets[k]).ok()) return false;
  }
  return true;
}

std::vector<std::string> validate_image(tavvalid::ValidImage& image) {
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

bool write_image(Context& ctx, const tavvalid::ValidImage& image) {
  const tavvalid::RecordSet* sets[3] = {&image.name, &image.addr, &image.misc};
  std::array<db::RecordFile, 3> files;
  for (int k = 0; k < 3; ++k) {
    // An unchanged set is not opened, and its default-made RecordFile still goes to commit_update
    // in its place.
    if (!sets[k]->any_changed()) continue;
    if (!tavvalid::open_for_repair(ctx, tavvalid::file_kind(FileId(k)), &files[k]).ok() ||
        !tavvalid::put_changed(files[k], *sets[k]).ok()) {
      // Changes already put into an earlier file are dropped too, so a failure halfway commits
      // nothing.
      for (db::RecordFile& f : files) f.discard();
      return false;
    }
  }
  db::Stamp stamp{};
  // The stamp comes from the name set even when only another file changed.
  for (int k = 0; k < 6; ++k) stamp[k] = image.name.get8(0, 5 + k);
  return db::commit_update(ctx.host, db::db_names(ctx.block), stamp,
                           {&files[0], &files[1], &files[2]})
      .ok();
}

bool report_only(const std::string& line) {
  return line.find("has SEX=") != std::string::npos ||
         line.find("has MID=FID=") != std::string::npos ||
         line.find("referenced only by spouse") != std::string::npos;
}

}  // namespace tav::fuzz
