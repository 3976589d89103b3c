#include "programs/tavgedcm/import_job.h"

#include <algorithm>
#include <vector>

#include "programs/tavgedcm/import_records.h"

namespace tav::tavgedcm {

ImportSession::ImportSession(db::Database& db, TransferReader& reader, const ScanResult& scan,
                             const ImportOptions& options, JobUi& ui)
    : st_(db, reader, scan, options, ui) {
  st_.person_count = db.person_count();
  st_.misc_count = db.misc_count();
  st_.address_count = db.address_count();
  st_.first_new_person = st_.person_count + 1;
  st_.id_map.assign(static_cast<size_t>(std::max(0, options.max_persons)) + 1, 0);
  st_.child_listed_in.assign(kMaxPersonId + 1, 0);
  st_.family_map.assign(static_cast<size_t>(std::max(0, options.max_families)) + 1, 0);
  st_.family_address.assign(st_.family_map.size(), 0);
  st_.listed_by.assign(st_.family_map.size(), 0);
  st_.family_read.assign(st_.family_map.size(), 0);
  st_.from_lister.assign(st_.family_map.size(), 0);
  if (options.max_families <= 0) st_.options.mask &= ~kMaskFamilies;
  // GEDCOM 7 files are read by the PAF 2.1 rules with the 7 rules on top (import_v7.h).
  if (scan.gedcom7) st_.options.dialect = Dialect::kPaf21;
}

bool ImportSession::start() {
  st_.reader.rewind();
  st_.next_line();
  return st_.line.well_formed && st_.line.level == 0 && st_.line.is("HEAD");
}

void ImportSession::read_header() {
  tav::tavgedcm::read_header(st_);
  st_.ui.flush();
}

namespace {

bool is_trailer(const GedLine& g) {
  return g.well_formed && g.level == 0 && (g.is("TRLR") || g.is("EOF "));
}
bool is_family(const GedLine& g) {
  return g.has_xref() && g.tag.compare(0, 3, "FAM") == 0;
}

}  // namespace

// The individual records are read before the family records, wherever a file puts them, so
// that a family always finds the persons it names (and the files the export writes, which
// list the families last, are read as they stand). The second round goes straight to the
// family records the first one passed.
void ImportSession::read_records() {
  std::vector<TransferReader::Mark> families;
  for (;;) {
    const GedLine& g = st_.line;
    if (g.end_of_file || st_.stops_reading() || is_trailer(g)) {
      break;
    }
    // With the name file full only the family records are looked for.
    const bool names_full = st_.full == ImportState::Full::kNameFile;
    if (!g.well_formed || g.level > 0 || !g.has_xref()) {
      if (!names_full) st_.unprocessed();
      st_.next_line();
    } else if (is_family(g)) {
      families.push_back(st_.line_start);
      skip_record(st_);  // read in the second round
    } else if (names_full) {
      st_.next_line();
    } else if (g.is("INDI")) {
      read_individual(st_);
    } else if (g.is("NOTE") || (st_.scan.gedcom7 && g.tag == "SNOTE")) {
      skip_record(st_);
    } else {
      st_.unprocessed();  // a record kind the import does not know; its lines follow
      st_.next_line();
    }
  }
  // A full name file still leaves the families of the persons read; a full miscellaneous
  // or address file stops the import there.
  for (size_t k = 0; !st_.stops_reading() && k < families.size(); ++k) {
    st_.reader.seek(families[k]);
    st_.next_line();
    if (st_.stops_reading()) break;
    read_family(st_);
  }
  st_.ui.flush();
}

void ImportSession::finish() {
  db::Database& db = st_.db;
  // The resolution also runs when no family record was read (the reading was stopped, or
  // the file has none): the file's numbers left in MREC and FSIB must not stay behind.
  if (st_.person_count >= st_.first_new_person) resolve_pointers(st_);
  db::NameHeader nh;
  if (st_.person_count >= st_.first_new_person && db.read_header(&nh).ok() &&
      nh.COUNT() < st_.person_count) {
    nh.set_COUNT(st_.person_count);
    st_.note_error(db.write_header(nh));
  }
  db::MiscHeader mh;
  if (db.misc_available() && db.read_header(&mh).ok() && mh.COUNT() < st_.misc_count) {
    mh.set_COUNT(st_.misc_count);
    st_.note_error(db.write_header(mh));
  }
  db::AddressHeader ah;
  if (db.address_available() && st_.address_free.loaded && db.read_header(&ah).ok()) {
    ah.set_COUNT(std::max(ah.COUNT(), st_.address_count));
    ah.set_FREEHEAD(st_.address_free.head);
    ah.set_FREECOUNT(st_.address_free.count);
    st_.note_error(db.write_header(ah));
  }
  // The whole import is one update: written now, or (reported by the layer) not at all.
  const Status committed = db.commit();
  st_.undone = !committed.ok();
  st_.note_error(committed);
  (void)db.close();
  st_.ui.flush();
}

}  // namespace tav::tavgedcm
