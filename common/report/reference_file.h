// The index reference file: written while a report prints, it records for every person shown
// where the person is shown (page and line, or the family group), so that an index of the
// printed report can be made from it outside the suite.
//
// The file is a sequence of 10-byte records counted from 1. Records 1 and 2 are the 20-byte
// header; every later record is one entry. When a person is shown again, the ID field of the
// person's previous entry is replaced by minus the record number of the new one, so the
// entries of one person form a chain that ends in the entry holding the ID.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "common/database/header_record.h"
#include "common/database/record_file.h"
#include "common/database/record_layout.h"
#include "common/frame/program.h"

namespace tav {

class ReportOutput;

namespace reference {

inline constexpr int kRecordLength = 10;
inline constexpr int kHeaderLength = 20;
inline constexpr int kFirstEntryRecord = 3;
// The ID field holds minus a record number in 16 bits, so no record lies beyond this one.
inline constexpr int kLastRecord = 32768;

// Header (offsets from 0).
inline constexpr db::Field kLetter = db::byte_field("LETTER", 0);  // "W"
inline constexpr db::Field kMark1 = db::byte_field("MARK1", 1);    // 6
inline constexpr db::Field kMark2 = db::byte_field("MARK2", 2);    // 5
inline constexpr db::Field kStamp = {"STAMP", 3, 6, db::FieldKind::kBytes};
inline constexpr db::Field kYear = db::int_field("YEAR", 9);
inline constexpr db::Field kMonthDay = db::int_field("MMDD", 11);
inline constexpr db::Field kEntries = db::int_field("ENTRIES", 13);
inline constexpr db::Field kBlanks = db::text_field("BLANKS", 15, 2);
inline constexpr db::Field kLastPage = db::int_field("LASTPAGE", 17);
inline constexpr std::array kHeaderFields = {kLetter,   kMark1,   kMark2,  kStamp,   kYear,
                                             kMonthDay, kEntries, kBlanks, kLastPage};
static_assert(db::fields_fit(kHeaderFields, kHeaderLength));
using Header = db::Record<kHeaderLength>;

// Entry.
inline constexpr db::Field kId = db::int_field("ID", 0);  // or minus the next entry's record
inline constexpr db::Field kKind = db::int_field("KIND", 2);
inline constexpr db::Field kSubject = db::int_field("SUBJECT", 4);
inline constexpr db::Field kPage = db::int_field("PAGE", 6);  // or the subject again
inline constexpr db::Field kLine = db::int_field("LINE", 8);  // or 0
inline constexpr std::array kEntryFields = {kId, kKind, kSubject, kPage, kLine};
static_assert(db::fields_fit(kEntryFields, kRecordLength));
using Entry = db::Record<kRecordLength>;

}  // namespace reference

// Where a person is shown in a family group report.
enum ReferenceKind : int16_t {
  kRefSubject = 0,
  kRefSubjectFather = 1,
  kRefSubjectMother = 2,
  kRefChild = 3,
  kRefSpouse = 4,
  kRefSpouseFather = 5,
  kRefSpouseMother = 6,
  kRefChildSpouse = 7,
};

// The writer of one run. A closed (default) writer takes every call and does nothing, so
// report code calls add_reference whether or not the user asked for the file.
class ReferenceFile {
 public:
  ReferenceFile() = default;
  ReferenceFile(ReferenceFile&&) noexcept = default;
  ReferenceFile& operator=(ReferenceFile&&) noexcept = default;

  bool is_open() const { return file_.is_open(); }
  // Record number of the last record written (2 right after opening).
  int last_record() const { return last_record_; }
  // Record number of the latest entry of `person`, 0 when none.
  int latest_entry(int person) const;
  // Reads back entry `record` (3 ... last_record()), for programs that look up where a
  // person was shown before.
  Status read_entry(int record, reference::Entry* out);

 private:
  friend bool open_reference_file(Context&, const db::Stamp&, int, bool, ReferenceFile*);
  friend void add_reference(ReferenceFile&, int, int, int, int, int);
  friend void add_reference(ReferenceFile&, int, int, int, const ReportOutput&);
  friend bool close_reference_file(ReferenceFile&, int, int);
  void fail_write();
  void note_full();

  Context* ctx_ = nullptr;
  // The job whose entries are being added: its held-back screen updates are drawn before a
  // message waits for its key.
  const ReportOutput* job_ = nullptr;
  db::RecordFile file_;
  std::string name_;
  bool page_numbers_ = false;
  bool full_ = false;  // told the user once that later persons are not recorded
  int last_record_ = 0;
  std::vector<uint16_t> latest_;  // per person ID: record of the latest entry, 0 = none
};

// Replaces the file of file-name entry 8 with a new one holding only the header (the stamp,
// today's date, no entries). `page_numbers`: entries record page and line (option "Print
// Page Numbers"), otherwise the subject twice. False after "Unable to Open File ...".
bool open_reference_file(Context& ctx, const db::Stamp& stamp, int highest_id, bool page_numbers,
                         ReferenceFile* out);

// Records that `person` is shown as `kind` in the report of `subject`, at `page` and
// `line` of the report. Does nothing for person 0, an ID outside the database, or a closed
// writer. A write error is shown once and closes the writer; a file that holds as many
// entries as its 16-bit fields can count says so once and records no more.
void add_reference(ReferenceFile& ref, int person, int kind, int subject, int page, int line);
// The same with the page number and line counter of the report.
void add_reference(ReferenceFile& ref, int person, int kind, int subject, const ReportOutput& out);

// Writes the entry count and the last page into the header and closes the file. The last
// page is `page`, less 1 when `line` is 0 (the run ended right after a page end). False
// when the file could not be finished (after the message).
bool close_reference_file(ReferenceFile& ref, int page, int line);
bool close_reference_file(ReferenceFile& ref, const ReportOutput& out);

// --- Reading a finished file (the index program) -------------------------------------------

// One entry with its person resolved: the ID field of every entry but a person's latest
// holds minus the record of the next, so the person is found by following that chain.
struct ReferenceUse {
  int record = 0;  // 3 ...
  int person = 0;
  int kind = 0;
  int subject = 0;
  int page = 0;  // with page numbers; otherwise the subject again
  int line = 0;  // with page numbers the line of the page; otherwise 0
};

struct ReferenceContents {
  int year = 0, mmdd = 0;  // when the file was created
  int last_page = 0;
  std::vector<ReferenceUse> uses;  // in record order, the order of the report
};

enum class ReferenceReading {
  kRead,
  kMissing,    // no such file, or it cannot be opened
  kInvalid,    // not a reference file: wrong marks or length
  kUnmatched,  // stamped for another database
  kDamaged,    // an entry count, person ID or chain link that cannot be right
};

// Reads the reference file `name`, checking its header against `stamp` and every entry
// against the name file's highest person ID. Every link must point to a later record of the
// file, so following the chains is bounded by the file's length.
ReferenceReading read_reference_file(Host& host, std::string_view name, const db::Stamp& stamp,
                                     int highest_id, ReferenceContents* out);

}  // namespace tav
