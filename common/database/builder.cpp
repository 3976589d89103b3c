/*
 * Builds a genealogy database in memory and writes it as three files, each a header followed by
 * fixed-length records. The describing calls append records to three vectors and note in maps
 * which records belong to which owner. The chain pointers wait until finish(), which turns the
 * maps into chains and fills the headers; write() calls it first and then stores the vectors in
 * order, so a record's place in its vector fixes its number. The Ref objects hold a builder
 * pointer and a number, not a record, so they survive growth of the vectors but must not outlive
 * the builder.
 */
#include "common/database/builder.h"

#include <algorithm>
#include <stdexcept>

#include "common/database/database.h"
#include "common/database/free_record.h"
#include "common/database/record_file.h"

namespace tav::db {

namespace {

// Reads misc record `r` as kind T, lets `change` edit it and stores it back.
template <typename T, typename F>
void edit(std::vector<MiscRecord>& misc, int rec, F change) {
  // A REC# of 0 becomes a huge index here, so at() throws std::out_of_range.
  T view(misc.at(rec - 1).bytes());
  change(view);
  // The change was made in a separate T object and would be lost without this store.
  misc.at(rec - 1) = MiscRecord(view.bytes());
}

Status write_file(Host& host, const std::string& name, int length, std::span<const uint8_t> header,
                  const auto& records) {
  std::unique_ptr<HostFile> hf;
  if (Status s = host.open(name, OpenMode::kCreate, &hf); !s.ok()) return s;
  RecordFile file(std::move(hf), length, true);
  if (Status s = file.write(1, header); !s.ok()) return s;
  for (size_t i = 0; i < records.size(); ++i) {
    // The header takes file record 1, so element i, which is REC# i + 1, goes to record i + 2:
    // REC# 3 is records[2] and lands in record 4.
    if (Status s = file.write(static_cast<int>(i) + 2, records[i].bytes()); !s.ok()) return s;
  }
  // An error that shows only on closing still reaches the caller.
  return file.close();
}

// IDs and REC#s are 16-bit: a description beyond 32767 records of a file is a mistake.
void check_room(size_t used) {
  // `used` is the count before the addition, so a refused record leaves the vector as it was.
  if (used >= static_cast<size_t>(kMaxRecordNumber - 1)) {
    throw std::length_error("DatabaseBuilder: more than 32767 records in one file");
  }
}

}  // namespace

DbFileNames DbFileNames::from_block(const SharedState& block) {
  return {block.file_names[fn::kNameFile], block.file_names[fn::kAddressFile],
          block.file_names[fn::kMiscFile]};
}

// ---- description ----

DatabaseBuilder::PersonRef DatabaseBuilder::person(std::string_view surname, std::string_view given,
                                                   char sex) {
  if (finished_) throw std::logic_error("DatabaseBuilder: person() after finish()");
  check_room(persons_.size());
  PersonRecord p;
  // IDs run from 1 without gaps, so person n is persons_[n - 1]; person_record() depends on this.
  const int id = person_count() + 1;
  p.set_TYPE(kPersonType);
  p.set_ID(id);
  p.set_SEX(sex);
  p.set_SURNAME(surname);
  p.set_GIVEN(given);
  persons_.push_back(p);
  return PersonRef(*this, id);
}

// at() is called only for its range check, so an unknown ID throws here and not at a later call on
// the reference.
DatabaseBuilder::PersonRef DatabaseBuilder::person(int id) {
  (void)persons_.at(id - 1);
  return PersonRef(*this, id);
}

// All kinds of miscellaneous record share this numbering, so the records of one chain need not be
// neighbours. Marriages, comments, information and new place records are refused after finish() by
// the test here.
int DatabaseBuilder::new_misc(int rtype, Owner owner) {
  if (finished_) throw std::logic_error("DatabaseBuilder: record added after finish()");
  check_room(misc_.size());
  const int rec = misc_count() + 1;
  MiscRecord m;
  m.set_prefix(rtype, rec, owner.type, owner.number);
  misc_.push_back(m);
  return rec;
}

// The place record of `owner` (a person or a marriage), made when `current` is 0.
int DatabaseBuilder::place_of(Owner owner, int current) {
  // One place record holds two texts: birth and death for a person, marriage and end for a
  // marriage. Whichever is described second finds the number already set and reuses the record.
  if (current != 0) return current;
  const int rec = new_misc(kPlaceType, owner);
  edit<PlaceRecord>(misc_, rec, [](PlaceRecord& p) {
    p.set_first_place("");
    p.set_second_place("");
  });
  return rec;
}

DatabaseBuilder::MarriageRef DatabaseBuilder::marry(int husband, int wife) {
  // The prefix names the husband as owner, with number 0 when he is unknown; the wife appears in
  // spouse2 only.
  const int rec = new_misc(kMarriageType, Owner{kPersonType, husband});
  edit<MarriageRecord>(misc_, rec, [&](MarriageRecord& m) {
    m.set_spouse1(husband);
    m.set_spouse2(wife);
    m.set_relationship(kMarriedText);
    m.set_end_reason("");
  });
  if (husband > 0) marriages_of_[husband].push_back(rec);
  // One marriage record sits on both spouses' chains. An unknown spouse has no chain, and someone
  // entered as both spouses is listed once.
  if (wife > 0 && wife != husband) marriages_of_[wife].push_back(rec);
  return MarriageRef(*this, rec);
}

DatabaseBuilder::MarriageRef DatabaseBuilder::marriage(int rec) {
  (void)misc_.at(rec - 1);
  return MarriageRef(*this, rec);
}

int DatabaseBuilder::comment(Owner owner, std::string_view text) {
  std::vector<std::string> pieces;
  // The body runs before the test, so an empty text still yields one record. 80 characters give
  // pieces of 38, 38 and 4; exactly 38 give one piece.
  do {
    pieces.emplace_back(text.substr(0, kCommentTextWidth));
    // remove_prefix() past the end is undefined behaviour, hence the min for a short last piece.
    text.remove_prefix(std::min(text.size(), static_cast<size_t>(kCommentTextWidth)));
  } while (!text.empty());
  return comment_records(owner, pieces);
}

int DatabaseBuilder::comment_records(Owner owner, const std::vector<std::string>& texts) {
  int first = 0;
  for (const std::string& t : texts) {
    const int rec = new_misc(kCommentType, owner);
    // Looked up inside the loop so that empty `texts` leave no empty list behind: link_chains()
    // calls front() on each list.
    auto& chain = comments_of_[owner];
    chain.push_back(rec);
    const int position = static_cast<int>(chain.size());
    edit<CommentRecord>(misc_, rec, [&](CommentRecord& c) {
      c.set_count(position);  // the record's position when added; the first gets the total
      c.set_comment_text(t);
    });
    // This is the first record of this call, not the chain's head if the owner already had
    // comments; it stays 0 when there are no texts.
    if (first == 0) first = rec;
  }
  return first;
}

DatabaseBuilder::AddressRef DatabaseBuilder::address(Owner owner) {
  if (finished_) throw std::logic_error("DatabaseBuilder: address() after finish()");
  check_room(addresses_.size());
  // Addresses are numbered apart from miscellaneous records, so address 1 and misc record 1 can
  // both exist and an Owner needs its type to tell them apart.
  const int rec = address_count() + 1;
  AddressRecord a;
  a.set_RTYPE(kAddressType);
  a.set_RNO(rec);
  a.set_SRTYPE(owner.type);
  a.set_SRNO(owner.number);
  for (const Field& f : {AddressLayout::line1, AddressLayout::line2, AddressLayout::city,
                         AddressLayout::state, AddressLayout::zip}) {
    a.set_text(f, "");
  }
  addresses_.push_back(a);
  addresses_of_[owner].push_back(rec);
  return AddressRef(*this, rec);
}

DatabaseBuilder::InfoRef DatabaseBuilder::info(int person_id, int type) {
  // Tested before new_misc() so that a wrong type adds no record.
  if (!is_info_type(type)) throw std::invalid_argument("DatabaseBuilder: not an info type");
  const int rec = new_misc(type, Owner{kPersonType, person_id});
  edit<InfoRecord>(misc_, rec, [](InfoRecord& r) {
    // The layout of the texts depends on the type, so everything from kTextOffset to the end of
    // the record is blanked as one field.
    r.set_text(Field{"text", InfoLayout::kTextOffset, kMiscLength - InfoLayout::kTextOffset,
                     FieldKind::kText},
               "");
  });
  // The key includes the type because a person has a separate chain for each kind of information.
  info_of_[{person_id, type}].push_back(rec);
  return InfoRef(*this, rec);
}

DatabaseBuilder::InfoRef DatabaseBuilder::education(int person_id, std::string_view level,
                                                    std::string_view subject1,
                                                    std::string_view subject2,
                                                    std::string_view degree) {
  InfoRef r = info(person_id, kEducationType);
  r.text(EducationLayout::level, level)
      .text(EducationLayout::subject1, subject1)
      .text(EducationLayout::subject2, subject2)
      .text(EducationLayout::degree, degree);
  return r;
}

DatabaseBuilder::InfoRef DatabaseBuilder::occupation(int person_id, std::string_view occupation) {
  InfoRef r = info(person_id, kOccupationType);
  r.text(OccupationLayout::occupation, occupation);
  return r;
}

DatabaseBuilder::InfoRef DatabaseBuilder::military(int person_id, std::string_view rank,
                                                   std::string_view status) {
  InfoRef r = info(person_id, kMilitaryType);
  r.text(MilitaryLayout::rank, rank).text(MilitaryLayout::status, status);
  return r;
}

DatabaseBuilder::InfoRef DatabaseBuilder::medical(int person_id, std::string_view diagnosis,
                                                  std::string_view status) {
  InfoRef r = info(person_id, kMedicalType);
  r.text(MedicalLayout::diagnosis, diagnosis).text(MedicalLayout::status, status);
  return r;
}

void DatabaseBuilder::free_misc(int count, uint8_t filler) {
  for (int i = 0; i < count; ++i) {
    if (finished_) throw std::logic_error("DatabaseBuilder: free_misc() after finish()");
    check_room(misc_.size());
    MiscRecord m;
    // The filler covers the whole record, prefix included; link_free() later writes the chain link
    // into it.
    for (uint8_t& b : m.bytes()) b = filler;
    misc_.push_back(m);
    // Taken after the append, so the count is the new record's REC#. Free records use up numbers
    // like others: with 4 records present, free_misc(2) makes 5 and 6 free.
    free_misc_.push_back(misc_count());
  }
}

// Works as free_misc() does, on the address file's own numbering and free list.
void DatabaseBuilder::free_address(int count, uint8_t filler) {
  for (int i = 0; i < count; ++i) {
    if (finished_) throw std::logic_error("DatabaseBuilder: free_address() after finish()");
    check_room(addresses_.size());
    AddressRecord a;
    for (uint8_t& b : a.bytes()) b = filler;
    addresses_.push_back(a);
    free_address_.push_back(address_count());
  }
}

void DatabaseBuilder::child_order(int parent, std::vector<int> ids) {
  // The list replaces the collected one when link_children() runs, so a child left out is not
  // linked on this parent's chain.
  child_order_[parent] = std::move(ids);
}

// ---- linking ----

void DatabaseBuilder::link_children() {
  std::map<int, std::vector<int>> children;  // parent -> children in the order added
  for (const PersonRecord& p : persons_) {
    // persons_ is in ID order, so the collected children are too. A parent of 0 is unknown and
    // gets no list.
    if (p.FID() > 0) children[p.FID()].push_back(p.ID());
    // When both parents are the same person the child is listed once and linked through FSIB.
    if (p.MID() > 0 && p.MID() != p.FID()) children[p.MID()].push_back(p.ID());
  }
  for (auto& [parent, order] : child_order_) children[parent] = order;
  for (const auto& [parent, kids] : children) {
    // A parent ID may lie past the last person; the child keeps it, but there is no record to hold
    // a chain. The list can be empty through child_order().
    if (parent > person_count() || kids.empty()) continue;
    person_record(parent).set_FCH(kids.front());
    for (size_t i = 0; i < kids.size(); ++i) {
      const int next = i + 1 < kids.size() ? kids[i + 1] : 0;
      PersonRecord& c = person_record(kids[i]);
      // A child can be on two chains at once. With father 1, mother 2 and children 3 and 5, both
      // FCH become 3, person 3 gets 5 in FSIB and MSIB, and person 5 gets 0 in both.
      if (c.FID() == parent) {
        c.set_FSIB(next);
      } else {
        c.set_MSIB(next);
      }
    }
  }
}

void DatabaseBuilder::link_marriages() {
  for (const auto& [id, recs] : marriages_of_) {
    if (id > person_count()) continue;
    person_record(id).set_MREC(recs.front());
    for (size_t i = 0; i < recs.size(); ++i) {
      const int next = i + 1 < recs.size() ? recs[i + 1] : 0;
      // The bindings are captured by name: clang 14 (the fuzz build) cannot capture them.
      edit<MarriageRecord>(misc_, recs[i], [&, id = id](MarriageRecord& m) {
        // The record has one next pointer per spouse, and the slot depends on which spouse this
        // person is. If person 1 has marriages 4 and 9 as spouse1, MREC is 4, spouse1_next is 9 in
        // record 4 and 0 in record 9.
        if (m.spouse1() == id) {
          m.set_spouse1_next(next);
        } else {
          m.set_spouse2_next(next);
        }
      });
    }
  }
}

void DatabaseBuilder::link_chains() {
  // Where each owner keeps the head of a chain: person fields, or offsets 8 and 10 of
  // marriage, information and address records.
  auto set_head = [&](Owner o, bool comments, int head) {
    if (o.type == kPersonType) {
      // An owner number without a record makes at() throw, and the exception leaves finish() with
      // finished_ still false.
      PersonRecord& p = person_record(o.number);
      comments ? p.set_COMREC(head) : p.set_ADDRREC(head);
    } else if (o.type == kAddressType) {
      address_record(o.number).set_first_comment(head);  // address comments only
    } else {
      misc_record(o.number).set_int_at(comments ? 10 : 8, head);
    }
  };
  for (const auto& [owner, recs] : comments_of_) {
    set_head(owner, true, recs.front());
    for (size_t i = 0; i < recs.size(); ++i) {
      edit<CommentRecord>(misc_, recs[i], [&, &recs = recs](CommentRecord& c) {
        // Comments 6, 7 and 9 of one owner get next 7, 9, 0 and back 0, 6, 7.
        c.set_next(i + 1 < recs.size() ? recs[i + 1] : 0);
        c.set_back(i > 0 ? recs[i - 1] : 0);
        // The first record held position 1 until now; a chain of three ends up with counts 3, 2,
        // 3.
        if (i == 0) c.set_count(static_cast<int>(recs.size()));
      });
    }
  }
  for (const auto& [owner, recs] : addresses_of_) {
    set_head(owner, false, recs.front());
    for (size_t i = 0; i < recs.size(); ++i) {
      address_record(recs[i]).set_next(i + 1 < recs.size() ? recs[i + 1] : 0);
    }
  }
  for (const auto& [key, recs] : info_of_) {
    person_record(key.first).set_INFO(key.second, recs.front());
    for (size_t i = 0; i < recs.size(); ++i) {
      edit<InfoRecord>(misc_, recs[i],
                       [&, &recs = recs](InfoRecord& r) {
                         r.set_next(i + 1 < recs.size() ? recs[i + 1] : 0);
                       });
    }
  }
}

void DatabaseBuilder::link_free() {
  for (size_t i = 0; i < free_misc_.size(); ++i) {
    // The chain keeps the order of adding and ends in 0: free records 5 and 6 become 5 -> 6 -> 0.
    set_free_next(misc_record(free_misc_[i]), i + 1 < free_misc_.size() ? free_misc_[i + 1] : 0);
  }
  for (size_t i = 0; i < free_address_.size(); ++i) {
    set_free_next(address_record(free_address_[i]),
                  i + 1 < free_address_.size() ? free_address_[i + 1] : 0);
  }
}

void DatabaseBuilder::fill_headers() {
  // Free records are in the vectors too, so COUNT includes them.
  auto fill = [&](auto& h, char letter, int count) {
    h.set_letter(letter);
    h.set_COUNT(count);
    h.set_stamp(stamp_);
    h.set_update(update_.first, update_.second);
  };
  fill(name_header_, kNameLetter, person_count());
  fill(address_header_, kAddressLetter, address_count());
  fill(misc_header_, kMiscLetter, misc_count());
  address_header_.set_FREEHEAD(free_address_.empty() ? 0 : free_address_.front());
  address_header_.set_FREECOUNT(static_cast<int>(free_address_.size()));
  misc_header_.set_FREEHEAD(free_misc_.empty() ? 0 : free_misc_.front());
  misc_header_.set_FREECOUNT(static_cast<int>(free_misc_.size()));
}

void DatabaseBuilder::finish() {
  // A second call must do nothing: write() calls finish() again, and relinking would undo damage
  // done to the records on purpose.
  if (finished_) return;
  link_children();
  link_marriages();
  link_chains();
  link_free();
  fill_headers();
  finished_ = true;
}

Status DatabaseBuilder::write(Host& host, const DbFileNames& names, bool overwrite) {
  finish();
  if (!overwrite) {
    // All three names are tested before the first file is created, so a clash on the last one
    // leaves nothing half written.
    for (const std::string* n : {&names.name, &names.address, &names.misc}) {
      if (host.exists(*n)) return Status::Error(kErrFileAlreadyExists);
    }
  }
  // The files are written one after another; an error stops there, and files written before it
  // stay.
  if (Status s = write_file(host, names.name, kNameRecordLength, name_header_.bytes(), persons_);
      !s.ok()) {
    return s;
  }
  if (Status s = write_file(host, names.address, kAddressRecordLength, address_header_.bytes(),
                            addresses_);
      !s.ok()) {
    return s;
  }
  return write_file(host, names.misc, kMiscRecordLength, misc_header_.bytes(), misc_);
}

// ---- PersonRef ----

using PersonRef = DatabaseBuilder::PersonRef;

PersonRef& PersonRef::born(int year, int mmdd) {
  record().set_BYEAR(year);
  record().set_BMMDD(mmdd);
  return *this;
}
PersonRef& PersonRef::died(int year, int mmdd) {
  record().set_DYEAR(year);
  record().set_DMMDD(mmdd);
  return *this;
}
PersonRef& PersonRef::birth_time(int t) {
  record().set_BTIME(t);
  return *this;
}
PersonRef& PersonRef::death_time(int t) {
  record().set_DTIME(t);
  return *this;
}
PersonRef& PersonRef::birth_place(std::string_view place) {
  // The number is stored back in the person because place_of() may just have made the record;
  // death_place() then finds it there.
  const int rec = b_->place_of(Owner{kPersonType, id_}, record().PLACEREC());
  record().set_PLACEREC(rec);
  edit<PlaceRecord>(b_->misc_, rec, [&](PlaceRecord& p) { p.set_first_place(place); });
  return *this;
}
PersonRef& PersonRef::death_place(std::string_view place) {
  const int rec = b_->place_of(Owner{kPersonType, id_}, record().PLACEREC());
  record().set_PLACEREC(rec);
  edit<PlaceRecord>(b_->misc_, rec, [&](PlaceRecord& p) { p.set_second_place(place); });
  return *this;
}
PersonRef& PersonRef::parents(int father, int mother) {
  // Only the IDs are stored, so a parent may be added later; the chains are made in finish().
  record().set_FID(father);
  record().set_MID(mother);
  return *this;
}
PersonRef& PersonRef::father_link(int code) {
  // The father's code is in bits 0-1 and the mother's in bits 2-3. Each setter clears its own pair
  // first, so a later code replaces the earlier one.
  record().set_FLAGS((record().FLAGS() & ~3) | (code & 3));
  return *this;
}
PersonRef& PersonRef::mother_link(int code) {
  // Code 2 becomes 8 here, so FLAGS 1 turns into 9: father link 1, mother link 2.
  record().set_FLAGS((record().FLAGS() & ~12) | ((code & 3) << 2));
  return *this;
}
PersonRef& PersonRef::flag(int bits) {
  // Bits are only added, so a later call does not take back an earlier one.
  record().set_FLAGS(record().FLAGS() | bits);
  return *this;
}
PersonRef& PersonRef::birth_uncertain() {
  return flag(person_flags::kBirthUncertain);
}
PersonRef& PersonRef::birth_confirmed() {
  return flag(person_flags::kBirthConfirmed);
}
PersonRef& PersonRef::death_uncertain() {
  return flag(person_flags::kDeathUncertain);
}
PersonRef& PersonRef::death_confirmed() {
  return flag(person_flags::kDeathConfirmed);
}
PersonRef& PersonRef::snus() {
  record().set_NAMEFLAGS(record().NAMEFLAGS() | kSnusFlag);
  return *this;
}
PersonRef& PersonRef::comment(std::string_view text) {
  b_->comment(Owner{kPersonType, id_}, text);
  return *this;
}
DatabaseBuilder::AddressRef PersonRef::address() {
  return b_->address(Owner{kPersonType, id_});
}

// ---- MarriageRef ----

using MarriageRef = DatabaseBuilder::MarriageRef;

MarriageRecord MarriageRef::record() const {
  // Returned by value: changing the result does not change the database, so the setters go through
  // edit().
  return MarriageRecord(b_->misc_record(rec_).bytes());
}

MarriageRef& MarriageRef::on(int year, int mmdd) {
  edit<MarriageRecord>(b_->misc_, rec_,
                       [&](MarriageRecord& m) { m.set_marriage_date(year, mmdd); });
  return *this;
}
MarriageRef& MarriageRef::ended(int year, int mmdd, std::string_view reason) {
  edit<MarriageRecord>(b_->misc_, rec_, [&](MarriageRecord& m) {
    m.set_end_date(year, mmdd);
    // Written on each call, so ended() without a reason clears an earlier one.
    m.set_end_reason(reason);
  });
  return *this;
}
MarriageRef& MarriageRef::place(std::string_view place) {
  // The text lives in a separate record, hence two edits: the marriage gets that record's number,
  // and the record gets the text.
  const int p = b_->place_of(Owner{kMarriageType, rec_}, record().place_record());
  edit<MarriageRecord>(b_->misc_, rec_, [&](MarriageRecord& m) { m.set_place_record(p); });
  edit<PlaceRecord>(b_->misc_, p, [&](PlaceRecord& r) { r.set_first_place(place); });
  return *this;
}
MarriageRef& MarriageRef::end_place(std::string_view place) {
  const int p = b_->place_of(Owner{kMarriageType, rec_}, record().place_record());
  edit<MarriageRecord>(b_->misc_, rec_, [&](MarriageRecord& m) { m.set_place_record(p); });
  edit<PlaceRecord>(b_->misc_, p, [&](PlaceRecord& r) { r.set_second_place(place); });
  return *this;
}
MarriageRef& MarriageRef::relationship(std::string_view text) {
  edit<MarriageRecord>(b_->misc_, rec_, [&](MarriageRecord& m) { m.set_relationship(text); });
  return *this;
}
MarriageRef& MarriageRef::comment(std::string_view text) {
  b_->comment(Owner{kMarriageType, rec_}, text);
  return *this;
}
DatabaseBuilder::AddressRef MarriageRef::address() {
  return b_->address(Owner{kMarriageType, rec_});
}

// ---- AddressRef ----

using AddressRef = DatabaseBuilder::AddressRef;

AddressRef& AddressRef::from(int year, int mmdd) {
  // r() is a reference into the builder here, so no store-back is needed, unlike in InfoRef.
  r().set_from(year, mmdd);
  return *this;
}
AddressRef& AddressRef::to(int year, int mmdd) {
  r().set_to(year, mmdd);
  return *this;
}
AddressRef& AddressRef::phone(int area, int exchange, int number) {
  r().set_phone(area, exchange, number);
  return *this;
}
AddressRef& AddressRef::lines(std::string_view line1, std::string_view line2) {
  r().set_line1(line1);
  // line2 defaults to an empty text, so a call with one line clears an earlier second line.
  r().set_line2(line2);
  return *this;
}
AddressRef& AddressRef::city(std::string_view city, std::string_view state, std::string_view zip) {
  r().set_city(city);
  r().set_state(state);
  r().set_zip(zip);
  return *this;
}
AddressRef& AddressRef::comment(std::string_view text) {
  b_->comment(Owner{kAddressType, rec_}, text);
  return *this;
}

// ---- InfoRef ----

using InfoRef = DatabaseBuilder::InfoRef;

InfoRecord InfoRef::r() const {
  return InfoRecord(b_->misc_record(rec_).bytes());
}
void InfoRef::put(const InfoRecord& rec) {
  b_->misc_record(rec_) = MiscRecord(rec.bytes());
}

InfoRef& InfoRef::from(int year, int mmdd) {
  // r() gives a copy, so each setter must end with put() or its change is lost.
  InfoRecord rec = r();
  rec.set_date1(year, mmdd);
  put(rec);
  return *this;
}
InfoRef& InfoRef::to(int year, int mmdd) {
  InfoRecord rec = r();
  rec.set_date2(year, mmdd);
  put(rec);
  return *this;
}
InfoRef& InfoRef::text(const Field& field, std::string_view value) {
  InfoRecord rec = r();
  // The Field carries offset and width, so it has to come from the layout of this record's own
  // type.
  rec.set_field(field, value);
  put(rec);
  return *this;
}
InfoRef& InfoRef::comment(std::string_view text) {
  // The owner's type is read from the record, as one class serves several information types; it is
  // part of the key under which the chain is collected.
  b_->comment(Owner{r().RTYPE(), rec_}, text);
  return *this;
}
DatabaseBuilder::AddressRef InfoRef::address() {
  // link_chains() puts the head of this chain at offset 8 of the information record.
  return b_->address(Owner{r().RTYPE(), rec_});
}

}  // namespace tav::db
