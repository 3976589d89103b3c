// A buffered set of record changes over one open database: reads go through to the files
// unless the set holds the record, writes stay in the set until commit() writes them all as
// one update. New records of the address and miscellaneous files come from their free chains
// first (FREEHEAD), then after COUNT; freed records go onto the head of the free chain. A free
// chain that is damaged (out of range, a loop) is never taken from, so a record in use cannot
// be handed out twice; freed records are still pushed onto its head.
#pragma once

#include <map>
#include <vector>

#include "common/database/chains.h"
#include "common/database/database.h"
#include "common/database/free_list.h"

namespace tav::db {

class ChangeSet {
 public:
  // `db` must outlive the set.
  explicit ChangeSet(Database& db);

  // Counts as the set sees them (records it appended included).
  int person_count() const;
  int misc_count() const;
  int address_count() const;

  // Not there (kErrRecordNotThere) outside 1 ... count.
  Status read_person(int id, PersonRecord* out) const;
  Status read_misc(int rec, MiscRecord* out) const;
  Status read_address(int rec, AddressRecord* out) const;
  // Stores a record in the set; id / rec up to count (an existing record) or count + 1
  // (appends; persons only, the other files allocate through new_misc/new_address).
  void write_person(int id, const PersonRecord& p);
  void write_misc(int rec, const MiscRecord& m);
  void write_address(int rec, const AddressRecord& a);

  // A record for a new use: the head of the free chain, else COUNT + 1. Its old bytes are
  // zeroed in the set; the caller writes the whole record. kErrRecordNotThere when the file
  // holds 32,767 records already.
  Status new_misc(int* rec);
  Status new_address(int* rec);
  // Puts `rec` on the head of its free chain (its bytes zeroed but for the next link).
  void free_misc(int rec);
  void free_address(int rec);

  bool changed() const { return !c_.persons.empty() || !c_.misc.empty() || !c_.address.empty(); }
  void discard();

  // Everything the set holds, to undo a failed operation: restore(save()).
  struct Changes;
  Changes save() const;
  void restore(const Changes& c);

  // Writes every record of the set and the three headers (COUNT, free chains, the update date
  // `year`, `mmdd`) as one update through the database's journal (Database::commit) and
  // empties the set. On failure nothing of it is on disk; *reported tells whether the update
  // layer has shown the failure on line 25 already.
  Status commit(int year, int mmdd, bool* reported);

  struct Changes {
    std::map<int, PersonRecord> persons;
    std::map<int, MiscRecord> misc;
    std::map<int, AddressRecord> address;
    int person_count = 0, misc_count = 0, address_count = 0;
    FreeList misc_free, address_free;
  };

 private:
  Status hold_all(int year, int mmdd);

  Database& db_;
  Changes c_;
};

}  // namespace tav::db
