/*
 * Moves the import from line to line and hands out the numbers of new records. The current line,
 * its start mark and the record's cross-reference change together in read_line(). A number
 * function that finds its file full sets `full` and returns 0, so 0 is never a usable number.
 */
#include "programs/tavgedcm/import_state.h"

#include <cstring>
#include <functional>

#include "common/database/record_file.h"
#include "common/platform/concat.h"

namespace tav::tavgedcm {

bool ImportState::stop_now() {
  stopped = true;
  line = end_of_file_line();
  return true;
}

void ImportState::read_line() {
  line_start = reader.mark();
  std::string_view text;
  if (reader.gedcom7()) {
    line = keep_line(reader.next(), &line_store);
  } else if (!reader.next_text(&text)) {
    line = end_of_file_line();
  } else {
    parse_gedcom_line(text, &line);  // where the reader holds it (see reread_line())
  }
  // Deeper lines keep the cross-reference of their level-0 line, which unprocessed() prints before
  // them.
  if (line.well_formed && line.level == 0 && !line.end_of_file) record_xref = line.xref;
}

void ImportState::reread_line() {
  reader.seek(line_start);
  read_line();
}

void ImportState::unprocessed() {
  if (line.end_of_file) return;
  count(kTypeUnprocessed);
  ui.status(std::string_view(line.text).substr(0, 75));
  if (printer != nullptr) {
    std::string head = std::string(record_kind) + "=" + record_xref;
    // Short heads are padded to 9 columns; a longer one is not cut.
    if (head.size() < 9) head.resize(9, ' ');
    printer->print(concat(head, line.text));
  }
}

int ImportState::person_number() const {
  return line.has_pointer() ? scan.xrefs.number(XrefKind::kPerson, line.pointer) : 0;
}

int ImportState::family_number() const {
  return line.has_pointer() ? scan.xrefs.number(XrefKind::kFamily, line.pointer) : 0;
}

int ImportState::new_misc_rec() {
  // Tested before the count grows: the highest REC# given is kMaxRecordNumber - 1.
  if (misc_count + 1 >= db::kMaxRecordNumber) {
    full = Full::kMiscFile;
    return 0;
  }
  return ++misc_count;
}

int ImportState::new_address_rec() {
  int rec = 0;
  if (!db::take_free_record(db, db::FreeFile::kAddress, &address_free, &address_count, &rec).ok()) {
    full = Full::kAddressFile;
    return 0;
  }
  return rec;
}

int ImportState::new_person_id() {
  if (person_count >= kMaxPersonId) {
    full = Full::kNameFile;
    return 0;
  }
  // These three grow by one entry per ID, so one index fits them all.
  families_of.add_person();
  sex_of.push_back('U');
  has_own_family.push_back(0);
  return ++person_count;
}

int ImportState::new_person_index(int id) const {
  // With first_new_person 101, ID 103 gives 2 and ID 100 gives -1.
  const int k = id - first_new_person;
  return id <= 0 || k < 0 || k >= families_of.persons() ? -1 : k;
}

db::MiscRecord ImportState::misc_template() {
  db::MiscRecord r;
  auto b = r.bytes();
  for (int i = 0; i < 4; ++i) b[i] = ' ';
  // Bytes 4 to 25 stay as constructed.
  for (int i = 26; i < db::kMiscLength; ++i) b[i] = ' ';
  return r;
}

}  // namespace tav::tavgedcm
