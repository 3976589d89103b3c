// The access layer over one open database: the name, address and miscellaneous files named
// by entries 2, 3 and 4 of the block's file-name table. Opening checks that each file is
// present, carries its letter (second form only) and the name file's database stamp; any
// failure is shown on line 25, waits for a key and leaves that file unavailable. Records are
// read and written whole by ID or REC#; reads beyond the header COUNT (or beyond what the file
// holds) report "not there" (kErrRecordNotThere) and never yield garbage.
//
// Updates are all-or-nothing and one writer at a time (update.h does the work):
// - open_name_file() first takes the database's lock, shared for Access::kRead, exclusive for
//   Access::kReadWrite, held until close(); it rolls back an update that a crashed program
//   left half done, and asks to try again while another program holds the database.
// - With Access::kReadWrite every write_* is held in memory (reads of this object see it)
//   until commit(), which journals, writes and syncs the files as one update. A commit that
//   fails is rolled back and reported on line 25 ("...Update Undone, Database Unchanged");
//   the held writes are then gone and the counts are those on disk again.
// - discard() forgets the held writes; so does the destructor. close() commits first.
// - An update never changes the name file's stamp (the journal is matched to it).
//
//   Database d(ctx, LayerForm::kSecond, Access::kReadWrite);
//   if (!d.open_name_file() || !d.open_misc_file()) return;   // reported on line 25
//   PersonRecord p;
//   if (!d.read_person(id, &p).ok()) return;
//   p.set_GIVEN("Mary Ann");
//   (void)d.write_person(id, p);
//   if (!d.commit().ok()) { /* reported; nothing of this update is on disk */ }
#pragma once

#include <string>
#include <string_view>
#include <type_traits>

#include "common/database/address_record.h"
#include "common/database/header_record.h"
#include "common/database/misc_record.h"
#include "common/database/person_record.h"
#include "common/database/record_file.h"
#include "common/database/update.h"
#include "common/frame/program.h"

namespace tav::db {

inline constexpr int kNameRecordLength = PersonLayout::kLength;
inline constexpr int kAddressRecordLength = AddressLayout::kLength;
inline constexpr int kMiscRecordLength = kMiscLength;

// The two forms of the layer differ only in their opening messages: the first form (family
// group reports, ancestor chart) checks no letters and writes "files"; the second form
// (GEDCOM exchange, relative report, data validation, descendant chart, chart export) checks
// the letters and writes "Files".
enum class LayerForm { kFirst, kSecond };

class Database {
 public:
  // `ctx` must outlive the database; its block names the files and its console shows the
  // messages.
  Database(Context& ctx, LayerForm form, Access access = Access::kRead);
  ~Database();  // discards uncommitted writes, closes the files and drops the lock
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  // Each returns whether that file is now available. Open the name file first (it takes the
  // lock): the other two are compared with its stamp (and refused silently while it is not
  // available).
  bool open_name_file();
  bool open_address_file();
  bool open_misc_file();

  // Writes everything held since the last commit as one update (update.h). Ok when nothing
  // was held. On failure the update was rolled back, line 25 said so, the held writes are
  // gone and the counts are re-read from the headers.
  Status commit();
  // Forgets the writes held since the last commit; the counts are re-read from the headers.
  void discard();
  // Whether writes are held that commit() would write.
  bool has_changes() const;
  // Commits, closes all three and drops the lock; the commit's error, if any.
  Status close();

  bool name_available() const { return name_.is_open(); }
  bool address_available() const { return address_.is_open(); }
  bool misc_available() const { return misc_.is_open(); }

  // Header COUNTs read at open, cut to the records the file really holds; raised by writes
  // that append (write_person beyond the count) so that appended records read back.
  int person_count() const { return person_count_; }
  int address_count() const { return address_count_; }
  int misc_count() const { return misc_count_; }
  // The name file's database stamp (header bytes 5-10).
  const Stamp& stamp() const { return stamp_; }

  // Person `id` (record id + 1); not there unless 1 <= id <= person_count().
  Status read_person(int id, PersonRecord* out);
  // Person `id` as read_person() gives it, read where it lies with no copy (for the jobs
  // that read every person, often more than once). Valid while the database stays open.
  Status view_person(int id, const PersonRecord** out) {
    return view_numbered(name_, id, person_count_, out);
  }
  // Record `rec` of the miscellaneous file as one of its kinds (MarriageRecord, ...), as
  // view_person().
  template <typename R>
  Status view_misc(int rec, const R** out) {
    return view_numbered(misc_, rec, misc_count_, out);
  }
  // Writes person `id`; an id beyond person_count() appends and raises the count (the
  // header's COUNT changes only through write_header).
  Status write_person(int id, const PersonRecord& person);
  // Record `rec` (record rec + 1) of the miscellaneous or address file, as read_person.
  Status read_misc(int rec, Record<kMiscLength>* out);
  Status write_misc(int rec, const Record<kMiscLength>& record);
  Status read_address(int rec, AddressRecord* out);
  Status write_address(int rec, const AddressRecord& record);

  // Record 1 of each file. Writing a header also takes its COUNT as the layer's count.
  Status read_header(NameHeader* out);
  Status read_header(AddressHeader* out);
  Status read_header(MiscHeader* out);
  Status write_header(const NameHeader& h);
  Status write_header(const AddressHeader& h);
  Status write_header(const MiscHeader& h);

  // The short name of person `id` for a prompt; blanks for 0. A person that cannot be read
  // is reported on line 25 ("Unable to retrieve NAME record for ...") and gives blanks.
  std::string show_person_name(int id);

  Context& context() { return ctx_; }
  LayerForm form() const { return form_; }

 private:
  bool open_file(const struct DbFileTraits& traits, RecordFile* file, int* count);
  // A record kind is its bytes alone (checked here), so a stored record is read where it
  // lies through a pointer of its kind.
  template <typename R>
  static Status view_numbered(RecordFile& file, int number, int count, const R** out) {
    static_assert(sizeof(R) == R::kLength && alignof(R) == 1 && std::is_trivially_copyable_v<R>);
    if (!file.is_open() || number < 1 || number > count || file.record_length() != R::kLength) {
      return Status::Error(kErrRecordNotThere);
    }
    const uint8_t* bytes = nullptr;
    Status s = file.view(number + 1, &bytes);
    if (s.ok()) *out = reinterpret_cast<const R*>(bytes);
    return s;
  }
  void message(std::string_view text);
  void reread_counts();

  Context& ctx_;
  LayerForm form_;
  Access access_;
  DatabaseLock lock_;
  RecordFile name_, address_, misc_;
  int person_count_ = 0, address_count_ = 0, misc_count_ = 0;
  Stamp stamp_{};
};

}  // namespace tav::db
