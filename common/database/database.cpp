/*
 * Gives numbered access to three record files that belong together and keeps a count for each.
 * Opening the name file takes the lock and sets the stamp that the other two files must match.
 * Reads and writes turn a record number into a file position and are checked against the limits
 * here. Writes raise the counts in memory, so a failed commit or a discard reads them again from
 * the headers.
 */
#include "common/database/database.h"

#include <algorithm>
#include <memory>

#include "common/database/display.h"
#include "common/frame/status_line.h"

namespace tav::db {

// What differs between the three files when they are opened.
struct DbFileTraits {
  int entry;  // file-name table entry
  int record_length;
  char letter;
  std::string_view invalid;          // the letter check (second form)
  std::string_view unmatched_first;  // the stamp check; empty for the name file
  std::string_view unmatched_second;
};

namespace {

constexpr DbFileTraits kNameTraits{
    fn::kNameFile, kNameRecordLength, kNameLetter, "Invalid NAME File...", "", ""};
constexpr DbFileTraits kAddressTraits{fn::kAddressFile,
                                      kAddressRecordLength,
                                      kAddressLetter,
                                      "Invalid ADDRESS File...",
                                      "Unmatched NAME & ADDRESS files...",
                                      "Unmatched NAME & ADDRESS Files..."};
constexpr DbFileTraits kMiscTraits{fn::kMiscFile,
                                   kMiscRecordLength,
                                   kMiscLetter,
                                   "Invalid MISC File...",
                                   "Unmatched NAME & MISC files...",
                                   "Unmatched NAME & MISC Files..."};

// The usable count: the header's COUNT, cut to the records the file holds after its header.
int usable_count(int header_count, const RecordFile& file) {
  // A COUNT of 500 in a file of 301 records gives 300, as one record is the header; a negative
  // COUNT gives 0. The inner max keeps the upper bound from falling below 0 for an empty file,
  // which std::clamp does not allow.
  return std::clamp(header_count, 0, std::max(0, file.record_count() - 1));
}

Status read_numbered(RecordFile& file, int number, int count, std::span<uint8_t> out) {
  if (!file.is_open() || number < 1 || number > count) return Status::Error(kErrRecordNotThere);
  // Record 1 is the header, so number 1 lies in record 2.
  return file.read(number + 1, out);
}

Status write_numbered(RecordFile& file, int number, int* count, std::span<const uint8_t> in) {
  // Unlike reading, writing is not limited by the count, only by kMaxRecordNumber, which is itself
  // refused.
  if (!file.is_open() || number < 1 || number >= kMaxRecordNumber) {
    return Status::Error(kErrRecordNotThere);
  }
  Status s = file.write(number + 1, in);
  // The count moves only after a successful write and never down: at 10, writing 11 makes it 11
  // and writing 4 leaves it.
  if (s.ok() && number > *count) *count = number;
  return s;
}

Status write_header_record(RecordFile& file, std::span<const uint8_t> bytes, int header_count,
                           int* count) {
  if (!file.is_open()) return Status::Error(kErrRecordNotThere);
  Status s = file.write(1, bytes);
  // The count in memory may be lower than the one written: a COUNT of 20 with 18 records after the
  // header gives 18. It can also fall here, unlike in write_numbered().
  if (s.ok()) *count = usable_count(header_count, file);
  return s;
}

}  // namespace

Database::Database(Context& ctx, LayerForm form, Access access)
    : ctx_(ctx), form_(form), access_(access) {}

Database::~Database() {
  // Must come before close(), which commits whatever is still held.
  discard();
  (void)close();
}

void Database::message(std::string_view text) {
  show_message(ctx_, centred_column(text), text);
}

// The opening steps: exists, opens, header, letter (second form), stamp (address, misc).
bool Database::open_file(const DbFileTraits& traits, RecordFile* file, int* count) {
  (void)file->close();
  *count = 0;
  const std::string& name = ctx_.block.file_names[traits.entry];
  std::unique_ptr<HostFile> probe;
  // A read-only open first finds out whether the file is there at all; the handle is dropped
  // before the real open.
  if (!ctx_.host.open(name, OpenMode::kRead, &probe).ok()) {
    message("Unable to open file " + name + "...");
    return false;
  }
  probe.reset();
  // The file is opened into a local and moved to *file only after all checks, so a failed opening
  // leaves *file closed and *count 0.
  RecordFile opened;
  if (!RecordFile::open(ctx_.host, name, traits.record_length, access_ == Access::kReadWrite,
                        &opened)
           .ok()) {
    message("Unable to open file " + name + "...");
    return false;
  }
  // Record 1 is the header: a file too short to hold one is no database file at all.
  Record<kAddressRecordLength> header;  // the longest record; shorter files use its front
  // A header that cannot be read gives the same message as a wrong letter, in both forms. The
  // letter is looked at only after a successful read.
  if (!opened.read(1, header.bytes()).ok() ||
      (form_ == LayerForm::kSecond &&
       header.byte_at(HeaderLayout::letter.offset) != traits.letter)) {
    message(traits.invalid);
    return false;
  }
  // The headers of all three files are viewed as a NameHeader here, so the stamp and COUNT must
  // lie at the same offsets in each.
  const NameHeader h(header.bytes());
  if (traits.letter != kNameLetter) {
    // Without an open name file stamp_ has nothing valid to compare with, so the file is refused.
    if (!name_available()) return false;  // nothing to compare with; already reported
    if (h.stamp() != stamp_) {
      message(form_ == LayerForm::kFirst ? traits.unmatched_first : traits.unmatched_second);
      return false;
    }
  } else {
    // Opening the name file again replaces the stamp that later openings are compared with.
    stamp_ = h.stamp();
  }
  *file = std::move(opened);
  *count = usable_count(h.COUNT(), *file);
  return true;
}

bool Database::open_name_file() {
  // The lock comes before any file is read, since taking it may roll back a half-done update. It
  // is not taken twice, and it stays held if the opening below fails.
  if (!lock_.held() && !lock_database(ctx_, access_, &lock_)) return false;
  return open_file(kNameTraits, &name_, &person_count_);
}
bool Database::open_address_file() {
  return open_file(kAddressTraits, &address_, &address_count_);
}
bool Database::open_misc_file() {
  return open_file(kMiscTraits, &misc_, &misc_count_);
}

Status Database::commit() {
  const Status s =
      commit_update(ctx_.host, db_names(ctx_.block), stamp_, {&name_, &address_, &misc_});
  if (!s.ok()) {
    // Writes that appended had raised the counts, and those records are now gone. On success the
    // counts already fit.
    reread_counts();
    message(undone_message(s));
  }
  return s;
}

// Files that are not open are skipped, so this may be called at any time, including from the
// destructor after a failed opening.
void Database::discard() {
  for (RecordFile* f : {&name_, &address_, &misc_}) {
    if (f->is_open()) f->discard();
  }
  reread_counts();
}

bool Database::has_changes() const {
  return name_.changed() || address_.changed() || misc_.changed();
}

// The counts from the headers on disk, after the held writes were dropped.
void Database::reread_counts() {
  Record<kAddressRecordLength> header;
  const auto count_of = [&](RecordFile& f) {
    // A file that is closed or whose header cannot be read counts as 0, which makes every numbered
    // read of it fail.
    if (!f.is_open() || !f.read(1, header.bytes()).ok()) return 0;
    return usable_count(NameHeader(header.bytes()).COUNT(), f);
  };
  person_count_ = count_of(name_);
  address_count_ = count_of(address_);
  misc_count_ = count_of(misc_);
}

Status Database::close() {
  // The commit needs the files open and the lock held, so it comes first. Its result is kept and
  // returned, while the files are closed even if it failed.
  const Status committed = commit();
  (void)name_.close();
  (void)address_.close();
  (void)misc_.close();
  // Released only after the files are closed, so another program cannot take the database while
  // this one still has them open.
  lock_.release();
  person_count_ = address_count_ = misc_count_ = 0;
  return committed;
}

Status Database::read_person(int id, PersonRecord* out) {
  return read_numbered(name_, id, person_count_, out->bytes());
}
Status Database::write_person(int id, const PersonRecord& person) {
  // The count is passed by address so that an appended person can be read back at once.
  return write_numbered(name_, id, &person_count_, person.bytes());
}
Status Database::read_misc(int rec, Record<kMiscLength>* out) {
  return read_numbered(misc_, rec, misc_count_, out->bytes());
}
Status Database::write_misc(int rec, const Record<kMiscLength>& record) {
  return write_numbered(misc_, rec, &misc_count_, record.bytes());
}
Status Database::read_address(int rec, AddressRecord* out) {
  return read_numbered(address_, rec, address_count_, out->bytes());
}
Status Database::write_address(int rec, const AddressRecord& record) {
  return write_numbered(address_, rec, &address_count_, record.bytes());
}

Status Database::read_header(NameHeader* out) {
  // Goes straight to record 1 without the count test, so a header can be read even when the file
  // holds no numbered records.
  return name_.is_open() ? name_.read(1, out->bytes()) : Status::Error(kErrRecordNotThere);
}
Status Database::read_header(AddressHeader* out) {
  return address_.is_open() ? address_.read(1, out->bytes()) : Status::Error(kErrRecordNotThere);
}
Status Database::read_header(MiscHeader* out) {
  return misc_.is_open() ? misc_.read(1, out->bytes()) : Status::Error(kErrRecordNotThere);
}
Status Database::write_header(const NameHeader& h) {
  return write_header_record(name_, h.bytes(), h.COUNT(), &person_count_);
}
Status Database::write_header(const AddressHeader& h) {
  return write_header_record(address_, h.bytes(), h.COUNT(), &address_count_);
}
Status Database::write_header(const MiscHeader& h) {
  return write_header_record(misc_, h.bytes(), h.COUNT(), &misc_count_);
}

std::string Database::show_person_name(int id) {
  // 0 stands for no person and is handled first, as read_person() would refuse it and a message
  // would appear. Blanks of the full width keep the length the same as for a failed read.
  if (id == 0) return std::string(kNameWidth, ' ');
  PersonRecord p;
  if (!read_person(id, &p).ok()) {
    message("Unable to retrieve NAME record for" + free_number(id) + "...");
    return std::string(kNameWidth, ' ');
  }
  return short_name(p);
}

}  // namespace tav::db
