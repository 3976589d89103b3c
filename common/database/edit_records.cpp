// Residences (address records of a person, a marriage or an information record) and the
// information records of types 7 to 10, each on its owner's chain through offset 6.
#include <algorithm>

#include "common/database/edit_chains.h"
#include "common/database/edit_ops.h"

namespace tav::db::edit {
namespace {

inline constexpr std::string_view kNoFieldsMessage = "This record type has no fields...";

bool bad_dates(const Date& a, const Date& b) {
  return a.year < 0 || a.mmdd < 0 || b.year < 0 || b.mmdd < 0;
}

// Sets no type, number, owner or chain link, so the same code fills a new record and changes an
// old one in place.
void apply_residence(AddressRecord& a, const ResidenceFields& f) {
  a.set_from(f.from.year, f.from.mmdd);
  a.set_to(f.to.year, f.to.mmdd);
  a.set_phone(f.phone_area, f.phone_exchange, f.phone_number);
  a.set_line1(f.line1);
  a.set_line2(f.line2);
  a.set_city(f.city);
  a.set_state(f.state);
  a.set_zip(f.zip);
}

// The stored type and number must agree with the number asked for, so a slot that holds something
// else is refused and not edited.
EditStatus existing_residence(const ChangeSet& cs, int rec, AddressRecord* out) {
  if (!cs.read_address(rec, out).ok() || out->RTYPE() != kAddressType || out->RNO() != rec) {
    return refused(kNoRecordMessage);
  }
  return EditStatus::Ok();
}

// Also demands a person as owner, because delete_info and move_info pass SRNO to infos_of as a
// person ID.
EditStatus existing_info(const ChangeSet& cs, int rec, InfoRecord* out) {
  if (!cs.read_misc(rec, out).ok() || !is_info_type(out->RTYPE()) || out->RNO() != rec ||
      out->SRTYPE() != kPersonType) {
    return refused(kNoRecordMessage);
  }
  return EditStatus::Ok();
}

// RTYPE picks the field list, so a new record needs set_prefix first. Fields without a text are
// blanked and surplus texts ignored: education has four fields, so two texts fill the first two
// and clear the rest.
void apply_info(InfoRecord& r, const InfoFields& f) {
  r.set_date1(f.from.year, f.from.mmdd);
  r.set_date2(f.to.year, f.to.mmdd);
  const std::span<const Field> fields = info_text_fields(r.RTYPE());
  for (size_t i = 0; i < fields.size(); ++i) {
    r.set_field(fields[i], i < f.texts.size() ? std::string_view(f.texts[i]) : "");
  }
}

}  // namespace

EditStatus add_residence(ChangeSet& cs, Owner owner, const ResidenceFields& f, int* rec) {
  if (!address_owner_exists(cs, owner)) return refused(kNoRecordMessage);
  if (bad_dates(f.from, f.to)) return refused("Invalid date...");
  std::vector<int> recs;
  // The chain is read before a record is taken, so a broken chain fails before anything is
  // allocated.
  if (!addresses_of(cs, owner, &recs)) return damaged();
  if (!cs.new_address(rec).ok()) return refused(kAddressFullMessage);
  AddressRecord a;
  a.set_RTYPE(kAddressType);
  a.set_RNO(*rec);
  a.set_SRTYPE(owner.type);
  a.set_SRNO(owner.number);
  apply_residence(a, f);
  // The record enters the change set before the relink, which is given only numbers. Its number is
  // added at the end of `recs`, so the newest residence comes last in the chain.
  cs.write_address(*rec, a);
  recs.push_back(*rec);
  relink_addresses(cs, owner, recs);
  return EditStatus::Ok();
}

EditStatus change_residence(ChangeSet& cs, int rec, const ResidenceFields& f) {
  AddressRecord a;
  if (EditStatus s = existing_residence(cs, rec, &a); !s) return s;
  if (bad_dates(f.from, f.to)) return refused("Invalid date...");
  apply_residence(a, f);
  cs.write_address(rec, a);
  return EditStatus::Ok();
}

EditStatus delete_residence(ChangeSet& cs, int rec) {
  AddressRecord a;
  if (EditStatus s = existing_residence(cs, rec, &a); !s) return s;
  const Owner owner{a.SRTYPE(), a.SRNO()};
  std::vector<int> recs;
  if (!addresses_of(cs, owner, &recs)) return damaged();
  auto it = std::find(recs.begin(), recs.end(), rec);
  // The record names its owner, but the owner's chain must hold it too; a mismatch is reported as
  // damage before anything is rewritten.
  if (it == recs.end()) return damaged();
  recs.erase(it);
  // The record leaves the chain before it is freed, so the owner does not keep a link to a freed
  // record. Its note is found under the residence's own type and number, not the owner's.
  relink_addresses(cs, owner, recs);
  if (!free_comments(cs, {kAddressType, rec})) return damaged();
  cs.free_address(rec);
  return EditStatus::Ok();
}

EditStatus move_residence(ChangeSet& cs, int rec, int delta) {
  AddressRecord a;
  if (EditStatus s = existing_residence(cs, rec, &a); !s) return s;
  const Owner owner{a.SRTYPE(), a.SRNO()};
  std::vector<int> recs;
  // move_in also succeeds at either end of the list; the chain is then relinked in its old order
  // and the result is ok.
  if (!addresses_of(cs, owner, &recs) || !move_in(recs, rec, delta)) return damaged();
  relink_addresses(cs, owner, recs);
  return EditStatus::Ok();
}

EditStatus add_info(ChangeSet& cs, int person, int type, const InfoFields& f, int* rec) {
  PersonRecord p;
  if (EditStatus s = existing_person(cs, person, &p); !s) return s;
  // A type without text fields is refused here, before a record is allocated for it.
  if (info_text_fields(type).empty()) return refused(kNoFieldsMessage);
  if (bad_dates(f.from, f.to)) return refused("Invalid date...");
  std::vector<int> recs;
  if (!infos_of(cs, person, type, &recs)) return damaged();
  if (!cs.new_misc(rec).ok()) return refused(kMiscFullMessage);
  InfoRecord r;
  r.set_prefix(type, *rec, kPersonType, person);
  apply_info(r, f);
  cs.write_misc(*rec, r);
  recs.push_back(*rec);
  relink_infos(cs, person, type, recs);
  return EditStatus::Ok();
}

EditStatus change_info(ChangeSet& cs, int rec, const InfoFields& f) {
  InfoRecord r;
  if (EditStatus s = existing_info(cs, rec, &r); !s) return s;
  if (info_text_fields(r.RTYPE()).empty()) return refused(kNoFieldsMessage);
  if (bad_dates(f.from, f.to)) return refused("Invalid date...");
  apply_info(r, f);
  cs.write_misc(rec, r);
  return EditStatus::Ok();
}

// Leaves the owner's chain alone: delete_info relinks it beforehand, and delete_person makes the
// owner vacant afterwards. The type is read from the record because notes and residences are kept
// under type and number together.
EditStatus free_info(ChangeSet& cs, int rec) {
  MiscRecord r;
  if (!cs.read_misc(rec, &r).ok()) return damaged();
  const Owner self{r.RTYPE(), rec};
  if (!free_comments(cs, self) || !free_addresses(cs, self)) return damaged();
  cs.free_misc(rec);
  return EditStatus::Ok();
}

EditStatus delete_info(ChangeSet& cs, int rec) {
  InfoRecord r;
  if (EditStatus s = existing_info(cs, rec, &r); !s) return s;
  std::vector<int> recs;
  if (!infos_of(cs, r.SRNO(), r.RTYPE(), &recs)) return damaged();
  auto it = std::find(recs.begin(), recs.end(), rec);
  if (it == recs.end()) return damaged();
  recs.erase(it);
  relink_infos(cs, r.SRNO(), r.RTYPE(), recs);
  return free_info(cs, rec);
}

EditStatus move_info(ChangeSet& cs, int rec, int delta) {
  InfoRecord r;
  if (EditStatus s = existing_info(cs, rec, &r); !s) return s;
  std::vector<int> recs;
  // Chains are kept per person and type, so a record changes places only with others of its own
  // type.
  if (!infos_of(cs, r.SRNO(), r.RTYPE(), &recs) || !move_in(recs, rec, delta)) return damaged();
  relink_infos(cs, r.SRNO(), r.RTYPE(), recs);
  return EditStatus::Ok();
}

}  // namespace tav::db::edit
