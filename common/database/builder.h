// DatabaseBuilder writes a whole database (name, address and miscellaneous files) from a
// description in a few calls, with every chain linked correctly: children oldest first
// through FSIB/MSIB in the order the children were added, marriage chains in the order of
// marry(), comment chains with their count and backward pointers, address and information
// chains, free chains, and headers with COUNTs, one database stamp and the update date.
// After finish() every record and header can be reached and damaged on purpose before
// write(). Used by the demo database, the benchmarks and the tests.
//
//   DatabaseBuilder b;
//   int john = b.person("Smith", "John Henry", 'M').born(1850, 203).birth_place("Boston");
//   int mary = b.person("Brown", "Mary", 'F').born(1852);
//   b.marry(john, mary).on(1875, 612).place("Salem");
//   b.person("Smith", "Ann", 'F').parents(john, mary).comment("A {braced} note");
//   b.finish();
//   b.person_record(3).set_FSIB(3);  // damage: a child chain that loops
//   Status s = b.write(host, DbFileNames{});
//
// Describing more than 32767 records of one file, or describing after finish(), throws.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/database/address_record.h"
#include "common/database/header_record.h"
#include "common/database/misc_record.h"
#include "common/database/person_record.h"
#include "common/frame/state_block.h"
#include "common/platform/host.h"

namespace tav::db {

// The three DOS file names (the defaults of the file-name table, or entries 2, 3 and 4).
struct DbFileNames {
  std::string name = "C:TAVREN  .NAM";
  std::string address = "C:TAVREN  .ADR";
  std::string misc = "C:TAVREN  .OTH";
  static DbFileNames from_block(const SharedState& block);
};

// The owner of a chain: a record type (1 person, 2 address, 3 marriage, 7-11 information)
// and the person's ID or the owner's REC#.
struct Owner {
  int type = 0;
  int number = 0;
  friend auto operator<=>(const Owner&, const Owner&) = default;
};

inline constexpr Stamp kDefaultStamp = {0x54, 0x61, 0x76, 0x01, 0x02, 0x03};

class DatabaseBuilder {
 public:
  class PersonRef;
  class MarriageRef;
  class AddressRef;
  class InfoRef;

  DatabaseBuilder() = default;

  // A new person with the next ID (sex 'M', 'F', 'U' or ' ').
  PersonRef person(std::string_view surname, std::string_view given, char sex);
  PersonRef person(int id);  // an existing person, to go on describing
  // A marriage record of husband and wife (0 for an unknown spouse), "Married".
  MarriageRef marry(int husband, int wife);
  MarriageRef marriage(int rec);
  // A comment appended to `owner`'s chain, cut into 38-character records; its first REC#.
  int comment(Owner owner, std::string_view text);
  // The same with one record per text (each cut to 38 characters).
  int comment_records(Owner owner, const std::vector<std::string>& texts);
  // An address record appended to `owner`'s chain (person, marriage or information record).
  AddressRef address(Owner owner);
  // An information record of type 7-11 appended to the person's chain of that type.
  InfoRef info(int person_id, int type);
  InfoRef education(int person_id, std::string_view level, std::string_view subject1,
                    std::string_view subject2, std::string_view degree);
  InfoRef occupation(int person_id, std::string_view occupation);
  InfoRef military(int person_id, std::string_view rank, std::string_view status);
  InfoRef medical(int person_id, std::string_view diagnosis, std::string_view status);
  // Records on the free chains (in REC# order); their old contents are `filler` bytes.
  void free_misc(int count, uint8_t filler = 0);
  void free_address(int count, uint8_t filler = 0);
  // The children of `parent` in this order instead of the order they were added.
  void child_order(int parent, std::vector<int> ids);

  void set_stamp(const Stamp& s) { stamp_ = s; }
  void set_update_date(int year, int mmdd) { update_ = {year, mmdd}; }

  // Links every chain and fills the headers; nothing may be described afterwards.
  void finish();
  bool finished() const { return finished_; }

  // The records as built (after finish(): with their chains), to read or damage.
  PersonRecord& person_record(int id) { return persons_.at(id - 1); }
  MiscRecord& misc_record(int rec) { return misc_.at(rec - 1); }
  AddressRecord& address_record(int rec) { return addresses_.at(rec - 1); }
  NameHeader& name_header() { return name_header_; }
  AddressHeader& address_header() { return address_header_; }
  MiscHeader& misc_header() { return misc_header_; }
  int person_count() const { return static_cast<int>(persons_.size()); }
  int misc_count() const { return static_cast<int>(misc_.size()); }
  int address_count() const { return static_cast<int>(addresses_.size()); }

  // Writes the three files (finishing first). With `overwrite` false nothing is written
  // when any of them exists (kErrFileAlreadyExists).
  Status write(Host& host, const DbFileNames& names, bool overwrite = true);

 private:
  int new_misc(int rtype, Owner owner);
  int place_of(Owner owner, int current);
  void link_children();
  void link_marriages();
  void link_chains();
  void link_free();
  void fill_headers();

  std::vector<PersonRecord> persons_;
  std::vector<MiscRecord> misc_;
  std::vector<AddressRecord> addresses_;
  std::map<int, std::vector<int>> marriages_of_;             // person ID -> marriage REC#s
  std::map<Owner, std::vector<int>> comments_of_;            // owner -> comment REC#s
  std::map<Owner, std::vector<int>> addresses_of_;           // owner -> address REC#s
  std::map<std::pair<int, int>, std::vector<int>> info_of_;  // (ID, type) -> REC#s
  std::map<int, std::vector<int>> child_order_;
  std::vector<int> free_misc_, free_address_;
  NameHeader name_header_;
  AddressHeader address_header_;
  MiscHeader misc_header_;
  Stamp stamp_ = kDefaultStamp;
  std::pair<int, int> update_ = {1995, 1231};
  bool finished_ = false;
};

class DatabaseBuilder::PersonRef {
 public:
  PersonRef(DatabaseBuilder& b, int id) : b_(&b), id_(id) {}
  int id() const { return id_; }
  operator int() const { return id_; }

  PersonRef& born(int year, int mmdd = 0);
  PersonRef& died(int year, int mmdd = 0);
  PersonRef& birth_time(int t);
  PersonRef& death_time(int t);
  PersonRef& birth_place(std::string_view place);
  PersonRef& death_place(std::string_view place);
  PersonRef& parents(int father, int mother);
  // The father / mother link's two-bit code: 1 adoptive ("*"), 2 questionable ("?").
  PersonRef& father_link(int code);
  PersonRef& mother_link(int code);
  PersonRef& birth_uncertain();
  PersonRef& birth_confirmed();
  PersonRef& death_uncertain();
  PersonRef& death_confirmed();
  PersonRef& snus();
  PersonRef& comment(std::string_view text);
  AddressRef address();
  PersonRecord& record() { return b_->person_record(id_); }

 private:
  PersonRef& flag(int bits);
  DatabaseBuilder* b_;
  int id_;
};

class DatabaseBuilder::MarriageRef {
 public:
  MarriageRef(DatabaseBuilder& b, int rec) : b_(&b), rec_(rec) {}
  int rec() const { return rec_; }
  operator int() const { return rec_; }

  MarriageRef& on(int year, int mmdd = 0);
  MarriageRef& ended(int year, int mmdd = 0, std::string_view reason = "");
  MarriageRef& divorced(int year, int mmdd = 0) { return ended(year, mmdd, "Divorced"); }
  MarriageRef& place(std::string_view place);
  MarriageRef& end_place(std::string_view place);
  MarriageRef& relationship(std::string_view text);
  MarriageRef& comment(std::string_view text);
  AddressRef address();
  MarriageRecord record() const;

 private:
  DatabaseBuilder* b_;
  int rec_;
};

class DatabaseBuilder::AddressRef {
 public:
  AddressRef(DatabaseBuilder& b, int rec) : b_(&b), rec_(rec) {}
  int rec() const { return rec_; }
  operator int() const { return rec_; }

  AddressRef& from(int year, int mmdd = 0);
  AddressRef& to(int year, int mmdd = 0);
  AddressRef& phone(int area, int exchange, int number);
  AddressRef& lines(std::string_view line1, std::string_view line2 = "");
  AddressRef& city(std::string_view city, std::string_view state = "", std::string_view zip = "");
  AddressRef& comment(std::string_view text);

 private:
  AddressRecord& r() { return b_->address_record(rec_); }
  DatabaseBuilder* b_;
  int rec_;
};

class DatabaseBuilder::InfoRef {
 public:
  InfoRef(DatabaseBuilder& b, int rec) : b_(&b), rec_(rec) {}
  int rec() const { return rec_; }
  operator int() const { return rec_; }

  InfoRef& from(int year, int mmdd = 0);
  InfoRef& to(int year, int mmdd = 0);
  InfoRef& text(const Field& field, std::string_view value);
  InfoRef& comment(std::string_view text);
  AddressRef address();

 private:
  InfoRecord r() const;
  void put(const InfoRecord& r);
  DatabaseBuilder* b_;
  int rec_;
};

}  // namespace tav::db
