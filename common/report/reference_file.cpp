/*
 * Writes the index reference file entry by entry while a report runs, and reads a finished one
 * back as a list of uses with their persons resolved. Opening writes a header that counts 0
 * entries, each added entry takes the next record and turns the person's previous entry into a
 * link to it, and closing fills in the real count. The reader compares that count with the file's
 * length to tell a finished file from one whose run broke off. The table latest_ ties the steps
 * together: it holds the record to relink for each person, and is emptied when the writer closes.
 */
#include "common/report/reference_file.h"

#include "common/frame/protected_files.h"
#include "common/frame/state_block.h"
#include "common/frame/status_line.h"
#include "common/report/report_output.h"

namespace tav {

// An ID outside the table gives 0, the same answer as a person without an entry. Once the writer
// has closed, the table is empty and the answer is 0 for everyone.
int ReferenceFile::latest_entry(int person) const {
  if (person < 1 || static_cast<size_t>(person) >= latest_.size()) return 0;
  return latest_[static_cast<size_t>(person)];
}

Status ReferenceFile::read_entry(int record, reference::Entry* out) {
  if (record < reference::kFirstEntryRecord || record > last_record_) {
    return Status::Error(db::kErrRecordNotThere);
  }
  return file_.read(record, out->bytes());
}

// The flag limits the message to one showing per run. The file stays open, so close_reference_file
// can still finish it with the entries it holds.
void ReferenceFile::note_full() {
  if (full_) return;
  full_ = true;
  const std::string text = "REFERENCE File is full...later persons are not recorded";
  if (job_) job_->before_key();
  show_message(*ctx_, centred_column(text), text);
}

// The run goes on without the file: the message names it once and the writer closes.
void ReferenceFile::fail_write() {
  (void)file_.close();
  latest_.clear();
  const std::string text = "Error writing to " + name_ + "...";
  if (job_) job_->before_key();
  show_message(*ctx_, centred_column(text), text);
}

bool open_reference_file(Context& ctx, const db::Stamp& stamp, int highest_id, bool page_numbers,
                         ReferenceFile* out) {
  ReferenceFile ref;
  ref.ctx_ = &ctx;
  ref.name_ = ctx.block.file_names[fn::kReferenceFile];
  ref.page_numbers_ = page_numbers;
  // An ID is its own index: highest_id 500 gives 501 slots, with slot 0 unused. A negative
  // highest_id still leaves that one slot.
  ref.latest_.assign(static_cast<size_t>(std::max(highest_id, 0)) + 1, 0);
  // A database or configuration file is refused as a file that cannot be opened.
  const bool allowed = check_output_file(ctx, ref.name_).ok();
  // The name must pass the check before anything is removed. A failed removal is ignored, and the
  // open below decides the outcome.
  if (allowed) (void)ctx.host.remove(ref.name_);
  if (!allowed ||
      !db::RecordFile::open(ctx.host, ref.name_, reference::kRecordLength, true, &ref.file_).ok()) {
    show_message(ctx, 25, "Unable to Open File " + ref.name_ + "...");
    return false;
  }
  reference::Header header;
  const DateTime today = ctx.host.now();
  header.set(reference::kLetter, 'W');
  header.set(reference::kMark1, 6);
  header.set(reference::kMark2, 5);
  for (size_t i = 0; i < stamp.size(); ++i) {
    header.set_byte_at(reference::kStamp.offset + static_cast<int>(i), stamp[i]);
  }
  header.set(reference::kYear, today.year);
  header.set(reference::kMonthDay, today.month * 100 + today.day);
  header.set(reference::kEntries, 0);
  header.set_text(reference::kBlanks, "  ");
  header.set(reference::kLastPage, 0);
  const auto bytes = header.bytes();
  if (!ref.file_.write(1, bytes.first(reference::kRecordLength)).ok() ||
      !ref.file_.write(2, bytes.subspan(reference::kRecordLength)).ok()) {
    (void)ref.file_.close();
    show_message(ctx, 25, "Unable to Open File " + ref.name_ + "...");
    return false;
  }
  // The caller's writer is replaced only from here on, so a failed open leaves it as it was.
  ref.last_record_ = 2;
  *out = std::move(ref);
  return true;
}

void add_reference(ReferenceFile& ref, int person, int kind, int subject, int page, int line) {
  if (!ref.is_open() || person < 1 || static_cast<size_t>(person) >= ref.latest_.size()) return;
  if (ref.last_record_ >= reference::kLastRecord) return ref.note_full();
  const int r = ref.last_record_ + 1;
  reference::Entry entry;
  // The previous entry is read first so that its other fields survive and only the ID changes. If
  // person 7 stands in record 3 and is shown again in record 5, record 3 gets ID -5 and record 5
  // gets ID 7.
  if (const int q = ref.latest_[static_cast<size_t>(person)]; q != 0) {
    if (!ref.file_.read(q, entry.bytes()).ok()) return ref.fail_write();
    entry.set(reference::kId, -r);
    if (!ref.file_.write(q, entry.bytes()).ok()) return ref.fail_write();
  }
  entry = reference::Entry();
  entry.set(reference::kId, person);
  entry.set(reference::kKind, kind);
  entry.set(reference::kSubject, subject);
  entry.set(reference::kPage, ref.page_numbers_ ? page : subject);
  entry.set(reference::kLine, ref.page_numbers_ ? line : 0);
  if (!ref.file_.write(r, entry.bytes()).ok()) return ref.fail_write();
  // Both advance only after the write succeeded, so they never name an entry that was not written.
  ref.last_record_ = r;
  ref.latest_[static_cast<size_t>(person)] = static_cast<uint16_t>(r);
}

void add_reference(ReferenceFile& ref, int person, int kind, int subject, const ReportOutput& out) {
  // Set just for this call, so that note_full and fail_write can reach the report's before_key,
  // and cleared afterwards so that no pointer to the report is kept.
  ref.job_ = &out;
  add_reference(ref, person, kind, subject, out.page_number(), out.line_counter());
  ref.job_ = nullptr;
}

bool close_reference_file(ReferenceFile& ref, int page, int line) {
  if (!ref.is_open()) return false;
  reference::Header header;
  const auto bytes = header.bytes();
  // The header is read back so that the stamp and creation date survive the rewrite.
  bool ok = ref.file_.read(1, bytes.first(reference::kRecordLength)).ok() &&
            ref.file_.read(2, bytes.subspan(reference::kRecordLength)).ok();
  if (ok) {
    header.set(reference::kEntries, ref.last_record_ - 2);
    header.set(reference::kLastPage, line == 0 ? page - 1 : page);
    ok = ref.file_.write(1, bytes.first(reference::kRecordLength)).ok() &&
         ref.file_.write(2, bytes.subspan(reference::kRecordLength)).ok() && ref.file_.close().ok();
  }
  if (!ok) {
    ref.fail_write();
    return false;
  }
  ref.latest_.clear();
  return true;
}

bool close_reference_file(ReferenceFile& ref, const ReportOutput& out) {
  return close_reference_file(ref, out.page_number(), out.line_counter());
}

namespace {

// The entry's person, with `person_of` holding the persons of the later records.
int resolve_person(int id, int record, int last, int highest_id,
                   const std::vector<int>& person_of) {
  // A link must point forward and stay within the file. That rules out loops, keeps the index in
  // range, and means the target was resolved earlier in the backward pass. The result 0 marks an
  // entry that cannot be right.
  if (id > 0) return id <= highest_id ? id : 0;
  if (id == 0 || -id <= record || -id > last) return 0;
  return person_of[static_cast<size_t>(-id)];
}

}  // namespace

ReferenceReading read_reference_file(Host& host, std::string_view name, const db::Stamp& stamp,
                                     int highest_id, ReferenceContents* out) {
  using namespace reference;
  db::RecordFile file;
  if (!host.exists(name) || !db::RecordFile::open(host, name, kRecordLength, false, &file).ok())
    return ReferenceReading::kMissing;
  Header header;
  const auto bytes = header.bytes();
  const int last = file.record_count();
  if (last < 2 || !file.read(1, bytes.first(kRecordLength)).ok() ||
      !file.read(2, bytes.subspan(kRecordLength)).ok() || header.get(kLetter) != 'W' ||
      header.get(kMark1) != 6 || header.get(kMark2) != 5 || last > kLastRecord)
    return ReferenceReading::kInvalid;
  for (size_t i = 0; i < stamp.size(); ++i)
    if (header.byte_at(kStamp.offset + static_cast<int>(i)) != stamp[i])
      return ReferenceReading::kUnmatched;
  // A file whose run did not finish still counts 0 entries.
  if (header.get(kEntries) != last - 2) return ReferenceReading::kDamaged;
  ReferenceContents contents;
  contents.year = header.get(kYear);
  contents.mmdd = header.get(kMonthDay);
  contents.last_page = header.get(kLastPage);
  // From the last record back, so that every link's target is already resolved.
  std::vector<int> person_of(static_cast<size_t>(last) + 1, 0);
  std::vector<ReferenceUse> uses(static_cast<size_t>(last - 2));
  for (int r = last; r >= kFirstEntryRecord; --r) {
    Entry entry;
    if (!file.read(r, entry.bytes()).ok()) return ReferenceReading::kDamaged;
    const int person = resolve_person(entry.get(kId), r, last, highest_id, person_of);
    if (person == 0) return ReferenceReading::kDamaged;
    person_of[static_cast<size_t>(r)] = person;
    // Placed by record number, so the backward pass still yields report order: record 3 lands at
    // index 0.
    uses[static_cast<size_t>(r - kFirstEntryRecord)] = ReferenceUse{
        r, person, entry.get(kKind), entry.get(kSubject), entry.get(kPage), entry.get(kLine)};
  }
  // The caller's contents are set only once every entry has resolved; other results leave them
  // untouched.
  contents.uses = std::move(uses);
  *out = std::move(contents);
  return ReferenceReading::kRead;
}

}  // namespace tav
