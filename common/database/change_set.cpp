/*
 * Collects record changes in maps keyed by record number, together with the counts and free lists
 * they lead to, and hands them to the database in one go. Reads look in the maps first and then in
 * the database. commit() passes everything through hold_all() into the database's held writes and
 * lets the database commit them. Whether that succeeds or not, the set ends up empty with its
 * counts taken afresh.
 */
#include "common/database/change_set.h"

#include <algorithm>

#include "common/database/chains.h"
#include "common/database/free_record.h"

namespace tav::db {

// The counts are copied from the database here, so its files must be open already: a file that is
// not open counts as 0.
ChangeSet::ChangeSet(Database& db) : db_(db) {
  discard();
}

void ChangeSet::discard() {
  c_ = Changes{};
  c_.person_count = db_.person_count();
  c_.misc_count = db_.misc_count();
  c_.address_count = db_.address_count();
}

int ChangeSet::person_count() const {
  return c_.person_count;
}
int ChangeSet::misc_count() const {
  return c_.misc_count;
}
int ChangeSet::address_count() const {
  return c_.address_count;
}

namespace {

// The range is tested against the set's own count, so records appended in the set can be read and
// a held record hides the stored one.
template <typename R, typename Stored, typename ReadFn>
Status read_through(const std::map<int, Stored>& held, int n, int count, R* out, ReadFn read) {
  if (n < 1 || n > count) return Status::Error(kErrRecordNotThere);
  if (auto it = held.find(n); it != held.end()) {
    *out = R(it->second.bytes());
    return Status::Ok();
  }
  return read(n, out);
}

}  // namespace

// No blank case is needed for appended persons: write_person() stores the record whenever it
// raises the count.
Status ChangeSet::read_person(int id, PersonRecord* out) const {
  return read_through(c_.persons, id, c_.person_count, out,
                      [&](int n, PersonRecord* r) { return db_.read_person(n, r); });
}

Status ChangeSet::read_misc(int rec, MiscRecord* out) const {
  return read_through(c_.misc, rec, c_.misc_count, out, [&](int n, MiscRecord* r) {
    // A record appended in this set but not yet written reads as zeros.
    if (n > db_.misc_count()) {
      *r = MiscRecord();
      return Status::Ok();
    }
    return db_.read_misc(n, r);
  });
}

Status ChangeSet::read_address(int rec, AddressRecord* out) const {
  return read_through(c_.address, rec, c_.address_count, out, [&](int n, AddressRecord* r) {
    // With 40 addresses in the database and 42 in the set, 41 is within the set's count, but the
    // database would refuse it.
    if (n > db_.address_count()) {
      *r = AddressRecord();
      return Status::Ok();
    }
    return db_.read_address(n, r);
  });
}

void ChangeSet::write_person(int id, const PersonRecord& p) {
  // With a count of 10, id 11 appends and makes the count 11, while 12 is ignored without notice,
  // so no gap can arise.
  if (id < 1 || id > c_.person_count + 1 || id >= kMaxRecordNumber) return;
  c_.persons[id] = p;
  c_.person_count = std::max(c_.person_count, id);
}

void ChangeSet::write_misc(int rec, const MiscRecord& m) {
  // Numbers beyond the count are dropped silently; a new record needs new_misc() first.
  if (rec >= 1 && rec <= c_.misc_count) c_.misc[rec] = m;
}

void ChangeSet::write_address(int rec, const AddressRecord& a) {
  if (rec >= 1 && rec <= c_.address_count) c_.address[rec] = a;
}

Status ChangeSet::new_misc(int* rec) {
  if (Status s = take_free_record(db_, FreeFile::kMisc, &c_.misc_free, &c_.misc_count, rec);
      !s.ok()) {
    return s;
  }
  // Holding a blank record at once keeps the bytes of the former free record, its link included,
  // from being read back.
  c_.misc[*rec] = MiscRecord();
  return Status::Ok();
}

Status ChangeSet::new_address(int* rec) {
  if (Status s =
          take_free_record(db_, FreeFile::kAddress, &c_.address_free, &c_.address_count, rec);
      !s.ok()) {
    return s;
  }
  c_.address[*rec] = AddressRecord();
  return Status::Ok();
}

namespace {

// Record `rec` of `file` becomes the head of its free chain: a blank record whose free link
// is the old head.
template <typename Record, typename Held>
void release(Database& db, FreeFile file, int rec, FreeList* f, Held* held) {
  // The list must be loaded before its head is used. With head 7 and count 2, releasing 12 links
  // 12 to 7 and leaves head 12 and count 3.
  load_free_list(db, file, f);
  Record r;
  set_free_next(r, f->head);
  (*held)[rec] = r;
  if (f->sound) f->recs.push_back(rec);
  f->head = rec;
  ++f->count;
}

}  // namespace

void ChangeSet::free_misc(int rec) {
  if (rec < 1 || rec > c_.misc_count) return;
  release<MiscRecord>(db_, FreeFile::kMisc, rec, &c_.misc_free, &c_.misc);
}

void ChangeSet::free_address(int rec) {
  if (rec < 1 || rec > c_.address_count) return;
  release<AddressRecord>(db_, FreeFile::kAddress, rec, &c_.address_free, &c_.address);
}

// The copy includes counts and free lists, so restore() also takes back appended and reused record
// numbers.
ChangeSet::Changes ChangeSet::save() const {
  return c_;
}

void ChangeSet::restore(const Changes& c) {
  c_ = c;
}

namespace {

template <typename Header>
Status write_header(Database& db, int count, const FreeList* free, int year, int mmdd) {
  Header h;
  // The stored header is read first so that fields not set here keep their values. The free chain
  // fields change only when the list was loaded.
  if (Status s = db.read_header(&h); !s.ok()) return s;
  h.set_COUNT(count);
  h.set_update(year, mmdd);
  if (free != nullptr && free->loaded) {
    h.set_FREEHEAD(free->head);
    h.set_FREECOUNT(free->count);
  }
  return db.write_header(h);
}

}  // namespace

Status ChangeSet::commit(int year, int mmdd, bool* reported) {
  *reported = false;
  Status s = hold_all(year, mmdd);
  if (s.ok()) {
    s = db_.commit();  // one update through the journal; a failure is shown and undone
    *reported = !s.ok();
  } else {
    // Drops the writes held before the failure; left in place, they would go out with the
    // database's next commit. *reported stays false on this path.
    db_.discard();
  }
  // Must follow the database's commit or discard, because the counts are copied from it.
  discard();
  return s;
}

// Every record of the set and the three headers, as writes held by the database.
Status ChangeSet::hold_all(int year, int mmdd) {
  // The map runs in ascending order, so appended persons 11 and 12 arrive in that order.
  for (const auto& [id, p] : c_.persons) {
    if (Status s = db_.write_person(id, p); !s.ok()) return s;
  }
  for (const auto& [rec, a] : c_.address) {
    if (Status s = db_.write_address(rec, a); !s.ok()) return s;
  }
  for (const auto& [rec, m] : c_.misc) {
    if (Status s = db_.write_misc(rec, m); !s.ok()) return s;
  }
  // Headers follow the records because the database cuts the COUNT it takes over to the records
  // its file holds.
  if (Status s = write_header<NameHeader>(db_, c_.person_count, nullptr, year, mmdd); !s.ok()) {
    return s;
  }
  if (Status s = write_header<AddressHeader>(db_, c_.address_count, &c_.address_free, year, mmdd);
      !s.ok()) {
    return s;
  }
  return write_header<MiscHeader>(db_, c_.misc_count, &c_.misc_free, year, mmdd);
}

}  // namespace tav::db
