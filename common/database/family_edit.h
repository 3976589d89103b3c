// The family-edit engine of the data-entry program: every change a user can make to persons,
// parents, children, marriages, notes, residences and information records, as operations on
// one FamilyEdit. An edit reads through to the open database and writes into its change set
// (change_set.h); nothing reaches the files until commit(), which writes the whole set as one
// all-or-nothing update, stamps the headers' update date and then calls the after-commit hook
// (the name index rebuild, which lives in the report library: see
// common/report/name_index_update.h). Every chain stays whole: an operation either leaves all
// chains it touched sound or fails, and a failed operation leaves the edit as it was before it.
// Several operations may make one update (a parent created in place and linked, a child
// added to a marriage): commit once after the last; discard() (Escape) writes nothing.
//
//   Database db(ctx, LayerForm::kSecond, Access::kReadWrite);   // the writer's lock
//   ... open the three files ...
//   FamilyEdit edit(db);
//   int john = 0;
//   EditStatus s = edit.add_person({.surname = "Smith", .given = "John", .sex = 'M',
//                                   .birth = {1850, 203}, .birth_place = "Boston"}, &john);
//   if (s) s = edit.set_father(child, john, 0);
//   if (s) s = edit.commit(ctx.host.now(), name_index_hook(ctx));  // or drop `edit`
//   if (!s && !s.shown()) show_message(..., s.message());
//
// Chains are walked bounded; a damaged chain (a pointer out of range, a loop, a record that
// does not belong) is never written over: the operation fails with kDamagedMessage and the
// database stays as it was, for TAVVALID to repair.
//
// Rules the operations keep:
// - IDs are record positions. add_person takes the next ID (COUNT + 1), refusing at 32,767.
//   delete_person unlinks the person from parents and children (they keep their other
//   parent), removes its marriages (with their places, notes and residences), frees all its
//   records and leaves a vacant person record in its place (person_record.h says what every
//   program sees there). A vacant record is refused as parent or spouse; change_person on it
//   makes it a person again.
// - Children stand in each parent's child chain in birth order: dated children by their
//   date, undated ones after them; set_father/set_mother insert there, a changed birth date
//   moves the child, move_child moves it one place by hand. A father must be male, a mother
//   female, and nobody can become his own ancestor; a parent's sex cannot change while it
//   contradicts his children's links or his side in a marriage.
// - A couple with a child in common is always joined by a marriage record: when none exists
//   one with the relationship "Parent REC" is made, and it goes again with their last common
//   child when it holds nothing else (no date, place, note or residence). A marriage added
//   for such a couple takes that record over; removing the marriage of a couple with
//   children leaves a "Parent REC" record in its place.
// - Marriage records put the husband in spouse #1 and the wife in spouse #2 (by sex; a person
//   of unknown sex takes the side the spouse leaves). Both partners' chains are kept.
// - Freed records go onto the free chains of their file; new records take free records first
//   and append after COUNT only when the chain is empty.
#pragma once

#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/database/builder.h"
#include "common/database/change_set.h"
#include "common/database/database.h"

namespace tav::db {

// The outcome of an operation or a commit: ok, or the line-25 message that says why not
// (with the suite's error number when a file operation failed, 0 for a refused change).
class [[nodiscard]] EditStatus {
 public:
  EditStatus() = default;
  static EditStatus Ok() { return {}; }
  static EditStatus Refused(std::string message) { return EditStatus(std::move(message), 0); }
  static EditStatus Failed(std::string message, int number) {
    return EditStatus(std::move(message), number);
  }
  // A failure that line 25 has shown already (the update layer reports its own).
  static EditStatus Shown(std::string message, int number) {
    EditStatus s(std::move(message), number);
    s.shown_ = true;
    return s;
  }
  bool ok() const { return message_.empty(); }
  explicit operator bool() const { return ok(); }
  const std::string& message() const { return message_; }
  int number() const { return number_; }
  bool shown() const { return shown_; }

 private:
  EditStatus(std::string message, int number) : message_(std::move(message)), number_(number) {}
  std::string message_;
  int number_ = 0;
  bool shown_ = false;
};

// Called after a commit has written the database (the name index rebuild).
using AfterCommit = std::function<EditStatus(Database&)>;

// Messages of refused operations (for tests and for the UI to recognise).
inline constexpr std::string_view kFullMessage = "NAME File is full: 32,767 persons...";
inline constexpr std::string_view kDamagedMessage =
    "Database pointers are damaged here: run Pointer Validation...";
inline constexpr std::string_view kNoPersonMessage = "No person with that ID...";
inline constexpr std::string_view kFatherSexMessage = "The father must be male (SEX=M)...";
inline constexpr std::string_view kMotherSexMessage = "The mother must be female (SEX=F)...";
inline constexpr std::string_view kAncestorMessage = "A person cannot be his own ancestor...";
inline constexpr std::string_view kSexInUseMessage =
    "SEX cannot change while the person is a parent...";
inline constexpr std::string_view kNoRecordMessage = "No such record...";
inline constexpr std::string_view kSameSpouseMessage = "A person cannot marry himself...";
inline constexpr std::string_view kMiscFullMessage = "MISC File is full: 32,767 records...";
inline constexpr std::string_view kAddressFullMessage = "ADDRESS File is full: 32,767 records...";

// A stored date: year (0 unknown; 9999 happened, date unknown) and month × 100 + day.
struct Date {
  int year = 0;
  int mmdd = 0;
  friend bool operator==(const Date&, const Date&) = default;
};

// The one-character marker of a date (FLAGS): none, "?" uncertain, "!" confirmed.
enum class DateMark { kNone, kUncertain, kConfirmed };

// The fields of the person form. Texts are cut to their field widths (20, 30, 22).
struct PersonFields {
  std::string surname;
  std::string given;
  char sex = ' ';  // 'M', 'F', 'U' or ' '
  Date birth;
  DateMark birth_mark = DateMark::kNone;
  std::string birth_place;
  Date death;  // year 9999, mmdd 0: died, date unknown
  DateMark death_mark = DateMark::kNone;
  std::string death_place;
};

// Reads the form's fields back from a person (and its place record).
PersonFields person_fields(const PersonRecord& person, std::string_view birth_place,
                           std::string_view death_place);

// The fields of a marriage. `spouse` is the other partner of the person the marriage is
// added to (0 = unknown).
struct MarriageFields {
  int spouse = 0;
  Date date;
  std::string place;                                     // 22
  Date end;                                              // year 9999: ended, date unknown
  std::string end_reason;                                // 12; "Divorced" marks a divorce
  std::string end_place;                                 // 22: the divorce place
  std::string relationship = std::string(kMarriedText);  // 12
};

// A residence (address record).
struct ResidenceFields {
  Date from, to;
  int phone_area = 0, phone_exchange = 0, phone_number = 0;
  std::string line1, line2;  // 30 each
  std::string city;          // 15
  std::string state;         // 4
  std::string zip;           // 5
};
ResidenceFields residence_fields(const AddressRecord& a);

// An information record of type 7 to 10: two dates and the type's text fields in the order
// of its layout (misc_record.h): education level, subject 1, subject 2, degree; occupation;
// military rank, status; medical diagnosis, status. Type 11 has no fields: its records are
// kept, counted and freed with their person, never made here.
struct InfoFields {
  Date from, to;  // medical: date of diagnosis, status date
  std::vector<std::string> texts;
};
InfoFields info_fields(const InfoRecord& r);
// The text fields of information type 7 ... 10 (empty for any other type).
std::span<const Field> info_text_fields(int type);

// The owner of a note (comment chain) or of residences: a person (kPersonType, ID), a
// marriage (kMarriageType, REC#), an address record (kAddressType, REC#, notes only) or an
// information record (its type 7-11, REC#). Owner comes from builder.h.

class FamilyEdit {
 public:
  // `db` must be open read-write with all three files available and outlive the edit.
  explicit FamilyEdit(Database& db);

  // ---- persons ----
  // A new person with the next ID (*id); refused with kFullMessage at 32,767.
  EditStatus add_person(const PersonFields& f, int* id);
  // Replaces the form's fields; times, NAMEFLAGS and reserved bytes are kept. A changed
  // birth date moves the person in its parents' child chains.
  EditStatus change_person(int id, const PersonFields& f);
  // Unlinks `id` from parents, children and spouses, frees its place, marriages (with their
  // places, notes and residences), notes, residences and information records, and leaves a
  // vacant record.
  EditStatus delete_person(int id);
  // The person as this edit sees it (changes included); false when `id` is not a person.
  bool read_person(int id, PersonRecord* out);
  // The person's form fields, places included.
  bool read_person_fields(int id, PersonFields* out);

  // ---- parents and children ----
  // Sets (parent ID) or clears (0) the father / mother of `child`, with the link code of
  // FLAGS (0 plain, 1 adoptive "*", 2 second marker "?", 3 both). The child leaves the old
  // parent's chain and enters the new one's in birth order.
  EditStatus set_father(int child, int father, int link_code);
  EditStatus set_mother(int child, int mother, int link_code);
  // Moves `child` one place towards the oldest (delta -1) or the youngest (+1) in the child
  // chain of `parent`; at either end nothing moves (ok).
  EditStatus move_child(int parent, int child, int delta);
  // The children of `parent`, oldest first.
  EditStatus children(int parent, std::vector<int>* ids);
  // Both parents of `child` become the partners of marriage `rec` (an unknown partner leaves
  // that parent as it is); remove_child clears the links to the partners of `rec`.
  EditStatus add_child(int rec, int child, int father_code = 0, int mother_code = 0);
  EditStatus remove_child(int rec, int child);
  // The children of marriage `rec`: the husband's children whose mother is the wife, in the
  // order of the husband's chain (the wife's when the husband is unknown).
  EditStatus marriage_children(int rec, std::vector<int>* ids);

  // ---- marriages ----
  // A new marriage of `person` with f.spouse, at the end of both partners' chains (*rec).
  EditStatus add_marriage(int person, const MarriageFields& f, int* rec);
  // Replaces dates, places, end reason and relationship; f.spouse is ignored (to marry
  // someone else, remove and add).
  EditStatus change_marriage(int rec, const MarriageFields& f);
  // Takes `rec` off both partners' chains and frees it with its place, note and residences.
  EditStatus remove_marriage(int rec);
  // Moves marriage `rec` one place in `person`'s chain (the partner's chain is not moved).
  EditStatus move_marriage(int person, int rec, int delta);
  // The marriages of `person` in chain order.
  EditStatus marriages(int person, std::vector<int>* recs);
  bool read_marriage(int rec, MarriageRecord* out);
  // The fields of marriage `rec` as seen from `person` (spouse = the other partner).
  bool read_marriage_fields(int rec, int person, MarriageFields* out);

  // ---- notes ----
  // The running text of the owner's comment chain (the 38-character texts joined, the end
  // without trailing blanks); "" when it has none.
  EditStatus read_note(Owner owner, std::string* text);
  // Replaces the chain by `text` cut into 38-character records, as given (the UI wraps);
  // an empty or blank text removes the chain. Records are reused in place, the rest freed.
  EditStatus write_note(Owner owner, std::string_view text);

  // ---- residences (address records of a person, a marriage or an information record) ----
  EditStatus add_residence(Owner owner, const ResidenceFields& f, int* rec);
  EditStatus change_residence(int rec, const ResidenceFields& f);
  // Takes the residence off its owner's chain and frees it with its note.
  EditStatus delete_residence(int rec);
  EditStatus move_residence(int rec, int delta);
  EditStatus residences(Owner owner, std::vector<int>* recs);
  bool read_residence(int rec, AddressRecord* out);

  // ---- information records, types 7 to 10 (11 kept, counted, freed with the person) ----
  EditStatus add_info(int person, int type, const InfoFields& f, int* rec);
  EditStatus change_info(int rec, const InfoFields& f);
  // Takes the record off its chain and frees it with its note and residences.
  EditStatus delete_info(int rec);
  EditStatus move_info(int rec, int delta);
  EditStatus infos(int person, int type, std::vector<int>* recs);
  bool read_info(int rec, InfoRecord* out);

  // ---- the update ----
  // Whether any record has changed.
  bool changed() const { return set_.changed(); }
  // Writes the change set as one update (the journal of update.h), the headers' update date
  // set to `today`'s date, then calls `after` (the index rebuild) with the database when it
  // is set. A failed write leaves the database as it was; the update layer has shown it on
  // line 25 then (shown()). The edit is empty afterwards and may go on.
  EditStatus commit(const DateTime& today, const AfterCommit& after = {});
  // Forgets every change (what Escape does).
  void discard() { set_.discard(); }

  ChangeSet& change_set() { return set_; }

 private:
  // Runs one operation; when it fails the change set is put back as it was before.
  template <typename Op>
  EditStatus atomic(Op&& op) {
    const ChangeSet::Changes saved = set_.save();
    EditStatus s = op();
    if (!s) set_.restore(saved);
    return s;
  }

  Database& db_;
  ChangeSet set_;
};

}  // namespace tav::db
