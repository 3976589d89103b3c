// The GEDCOM import of a fuzzed transfer file into a fuzzed database, as the program runs it
// once its questions are answered: the quick scan, the header, the records, the resolution.
// The database is then opened again and walked. Imported into an empty database, the
// result must also pass the pointer validation: the import builds every chain itself.
// Input: the transfer file, then optionally kPartMark and one options byte (bits 0-1 the
// dialect: PAF 2.0, 2.1, 5.5.1; bits 2-4 off switch places, families, notes; bit 5 long
// places into notes; bit 6 half the highest individual number), then the name, address and
// miscellaneous files. Without them the database is new and empty.
#include <cstdlib>
#include <iostream>

#include "common/database/new_database.h"
#include "fuzz/fuzz_support.h"
#include "programs/tavgedcm/export_job.h"
#include "programs/tavgedcm/import_job.h"
#include "fuzz/fuzz_validate.h"

namespace tav::fuzz {
namespace {

using namespace tavgedcm;

std::string export_of(db::DatabaseBuilder& b, Dialect dialect) {
  write_database(database_files(b));
  Session s(escapes(4));
  db::Database d(s.ctx, db::LayerForm::kSecond);
  if (!d.open_name_file() || !d.open_misc_file()) std::abort();
  ExportRequest r;
  for (int id = 1; id <= d.person_count(); ++id) r.order.push_back(id);
  r.dialect = dialect;
  r.mask = kInitialMask;
  if (dialect == Dialect::kPaf20) r.header.set(kDest, "PAF 2.0");
  r.header.set(kSubName, "Tavrenna Fuzz Seeds");
  r.transfer_name = "TRANSFER.GED  ";
  r.today = DateTime{1995, 6, 15, 12, 0, 0};
  GedWriter out(nullptr, false);
  JobUi ui;
  (void)run_export(d, r, out, nullptr, ui);
  return out.collected();
}

constexpr const char* kHandWritten =
    "0 HEAD\r\n1 SOUR PAF\r\n1 CHAR ANSEL\r\n1 GEDC\r\n2 VERS 5.5\r\n"
    "0 @I1@ INDI\r\n1 NAME John /Smith/\r\n1 SEX M\r\n1 BIRT\r\n2 DATE 3 FEB 1850\r\n"
    "2 PLAC Boston, Suffolk, Massachusetts, United States of America\r\n1 FAMS @F1@\r\n"
    "1 NOTE @N1@\r\n"
    "0 @I2@ INDI\r\n1 NAME Mary /Jones/\r\n1 SEX F\r\n1 FAMS @F1@\r\n1 FAMS @F2@\r\n"
    "0 @I3@ INDI\r\n1 NAME Ann /Smith/\r\n1 FAMC @F1@\r\n1 FAMC @F2@\r\n"
    "0 @F1@ FAM\r\n1 HUSB @I1@\r\n1 WIFE @I2@\r\n1 CHIL @I3@\r\n1 MARR\r\n2 DATE 1875\r\n"
    "0 @F2@ FAM\r\n1 WIFE @I2@\r\n1 CHIL @I3@\r\n1 CHIL @I9@\r\n"
    "0 @N1@ NOTE A note\r\n1 CONT that goes on\r\n1 CONC  and on\r\n0 TRLR\r\n";

void write_seeds(const std::string& dir) {
  db::DatabaseBuilder family = seed_family();
  const std::string paf21 = export_of(family, Dialect::kPaf21);
  const std::string paf20 = export_of(family, Dialect::kPaf20);
  write_seed(dir, "seed-paf21", paf21);
  write_seed(dir, "seed-paf20", join_parts({paf20, std::string(1, '\0')}));
  write_seed(dir, "seed-hand-written", kHandWritten);
  // Into a database that already holds the family.
  const DatabaseFiles f = database_files(family);
  write_seed(dir, "seed-into-family",
             join_parts({kHandWritten, std::string(1, '\x01'), f.name, f.address, f.misc}));
}

// The pointer validation over the database just written: nothing to repair.
void validate_result(Context& ctx) {
  tavvalid::ValidImage image;
  if (!load_image(ctx, &image)) {
    std::cerr << "the imported database cannot be loaded\n";
    std::abort();
  }
  bool sound = true;
  for (const std::string& line : validate_image(image)) {
    if (report_only(line)) continue;
    if (sound) std::cerr << "the validation of the imported database finds:\n";
    std::cerr << "  " << line << "\n";
    sound = false;
  }
  if (!sound) std::abort();
}

void import(Context& ctx, std::string_view transfer, uint8_t options) {
  db::Database d(ctx, db::LayerForm::kSecond, db::Access::kReadWrite);
  if (!d.open_name_file()) return;
  const bool misc = d.open_misc_file();
  TransferReader reader;
  reader.open_bytes(std::string(transfer));
  const ScanResult scan = quick_scan(reader);
  ImportOptions o;
  const int dialect = options & 3;
  o.dialect = dialect == 0 ? Dialect::kPaf20 : dialect == 2 ? Dialect::kGedcom551 : Dialect::kPaf21;
  o.mask = kInitialMask;
  if ((options & 4) != 0) o.mask &= ~kMaskPlaces;
  if ((options & 8) != 0) o.mask &= ~kMaskFamilies;
  if ((options & 16) != 0) o.mask &= ~kMaskNotes;
  if (!misc) o.mask = 0;
  o.long_places_to_notes = (options & 32) != 0;
  o.max_persons = std::max(1, scan.xrefs.highest(XrefKind::kPerson));
  if ((options & 64) != 0) o.max_persons = std::max(1, o.max_persons / 2);
  o.max_families = scan.xrefs.highest(XrefKind::kFamily);
  JobUi ui;
  ImportSession session(d, reader, scan, o, ui);
  if (session.start()) session.read_header();
  session.read_records();
  session.finish();
  if (!d.close().ok()) std::abort();
}

}  // namespace
}  // namespace tav::fuzz

using namespace tav;

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzz::enter_private_folder(argc, argv, fuzz::write_seeds);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto parts = fuzz::split_parts(data, size, 5);
  const uint8_t options = parts.size() > 1 && !parts[1].empty() ? uint8_t(parts[1][0]) : 1;
  const bool fresh = parts.size() < 3;
  if (fresh) {
    for (const char* f : {"TAVREN.NAM", "TAVREN.ADR", "TAVREN.OTH"}) fuzz::remove_file(f);
    if (!db::create_database(host(), db::NewDatabaseNames{}, db::kDefaultStamp).ok())
      std::abort();
  } else {
    fuzz::write_database_parts(parts, 2);
  }
  fuzz::Session s(fuzz::escapes(20));
  try {
    fuzz::import(s.ctx, parts[0], options);
    db::Database d(s.ctx, db::LayerForm::kFirst);
    d.open_name_file();
    d.open_address_file();
    d.open_misc_file();
    (void)fuzz::walk_database(d);
    (void)d.close();
    if (fresh) fuzz::validate_result(s.ctx);
  } catch (const ScriptEnded&) {
    // More messages than keys: the run simply ends.
  }
  return 0;
}
