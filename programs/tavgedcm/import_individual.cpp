// The individual record: one new person, its events, places, notes, and the links that the
// finish resolves (own families and older siblings, still as the file's numbers).
#include <algorithm>
#include <cstdlib>
#include <optional>
#include <string>

#include "common/platform/concat.h"
#include "programs/tavgedcm/import_notes.h"
#include "programs/tavgedcm/import_records.h"
#include "programs/tavgedcm/import_text.h"
#include "programs/tavgedcm/import_v7.h"
#include "programs/tavgedcm/import_v7_info.h"
#include "programs/tavgedcm/import_v7_residence.h"

namespace tav::tavgedcm {
namespace {

namespace pf = db::person_flags;

enum class Group {
  kNone,
  kName,
  kBirth,
  kDeath,
  kAdoption,
  kParents,
  kSibling,
  kOwnFamily,
  kEvent
};

constexpr size_t kPlaceBuffer = 80;
constexpr size_t kPlaceField = 22;

// The text of a place line as the import keeps it: the first 80 characters, ending at the
// first run of three spaces.
std::string place_text(std::string_view value) {
  return text_end(value.substr(0, kPlaceBuffer));
}

struct Individual {
  ImportState& st;
  db::PersonRecord p;
  NoteChain chain;
  Group group = Group::kNone;
  std::optional<NoteBuilder> event_note;
  std::string birth_place, death_place;
  bool named = false;
  int famc_lines = 0;  // FAMC lines so far (PEDI counts on the first only)
  int first_famc = 0;  // the family number of the first
  // GEDCOM 7 adoption events: the family of the last one and the parents' markers it gives
  // (taken at the end when it is the family of the first FAMC line).
  int adoption_family = 0, adoption_flags = 0;
  std::string sub;          // the last level-2 tag (GEDCOM 7: TIME under DATE, QUAY under SOUR)
  InfoTails info_tails{};   // GEDCOM 7: the information records read so far
  AddressChain residences;  // GEDCOM 7: the residences read so far

  void close_group() {
    if (event_note) {
      event_note->finish();
      event_note.reset();
    }
    group = Group::kNone;
  }
};

using Handler = void (*)(Individual&);

void ignore(Individual&) {}
void unprocessed(Individual& x) {
  x.st.unprocessed();
}

bool can_write_notes(const Individual& x) {
  return x.st.db.misc_available();
}

void name(Individual& x) {
  const GedLine& g = x.st.line;
  if (x.st.scan.gedcom7 && !x.named) x.group = Group::kName;  // its pieces follow
  if (db::is_blank(g.value)) return;  // a NAME line without a name leaves the name open
  if (!x.named) {
    const ParsedName n = parse_name(g.value);
    x.p.set_SURNAME(n.surname);
    x.p.set_GIVEN(n.given);
    x.named = true;
  } else if (can_write_notes(x) && g.has_value) {
    // The first name stays the person's; the others are kept in the notes.
    write_labelled_note(x.st, x.chain, "Name: ", g.value);
  } else {
    unprocessed(x);
  }
}

void snus(Individual& x) {
  x.p.set_NAMEFLAGS(x.p.NAMEFLAGS() | db::kSnusFlag);
}

void sex(Individual& x) {
  if (x.st.scan.gedcom7) {
    bool held = false;
    x.p.set_SEX(sex_v7(x.st.line.value, &held));
    if (!held) unprocessed(x);
    return;
  }
  if (x.st.line.has_value) x.p.set_SEX(x.st.line.value[0]);
}

void birth(Individual& x) {
  x.group = Group::kBirth;
  // GEDCOM 7 "BIRT Y": born, on a date not known.
  if (x.st.scan.gedcom7 && x.st.line.value == "Y") x.p.set_BYEAR(db::kUnknownDateYear);
}

// A death group says the person died; a second one without a date keeps the year known.
void death(Individual& x) {
  x.group = Group::kDeath;
  // In GEDCOM 7 a DEAT asserts the death only with its Y, a date or a place (event_detail).
  if (x.st.scan.gedcom7 && !x.st.line.has_value) return;
  if (x.p.DYEAR() == 0) x.p.set_DYEAR(db::kUnknownDateYear);
}

bool family_in_range(const ImportState& st, int n) {
  return n > 0 && n <= st.options.max_families && st.types(kMaskFamilies);
}

void famc(Individual& x) {
  const int n = x.st.family_number();
  if (++x.famc_lines == 1) x.first_famc = n;
  if (!family_in_range(x.st, n)) return unprocessed(x);
  x.group = Group::kParents;
}

void parents(Individual& x) {
  x.group = Group::kParents;
}
void sibling(Individual& x) {
  x.group = Group::kSibling;
}
void own_family_group(Individual& x) {
  x.group = Group::kOwnFamily;
}

void adoptive_father(Individual& x) {
  x.p.set_FLAGS(x.p.FLAGS() | pf::kFatherAdoptive);
}
void adoptive_mother(Individual& x) {
  x.p.set_FLAGS(x.p.FLAGS() | pf::kMotherAdoptive);
}

// The marriage REC# of a family number, made (as the new-record template) when the family
// has none yet.
int family_rec(ImportState& st, int n) {
  if (st.family_map[n] == 0) {
    const int rec = st.new_misc_rec();
    if (rec == 0) return 0;
    st.family_map[n] = rec;
    st.note_error(st.db.write_misc(rec, ImportState::misc_template()));
  }
  return st.family_map[n];
}

void own_family(Individual& x) {
  ImportState& st = x.st;
  const int n = st.family_number();
  if (!family_in_range(st, n) || !st.db.misc_available()) return unprocessed(x);
  const int k = st.new_person_index(x.p.ID());
  // A family listed twice would make the person's chain of marriages a loop.
  if (k < 0 || st.families_of.holds(k, n)) return unprocessed(x);
  if (family_rec(st, n) == 0) return unprocessed(x);
  const bool first = st.families_of.empty(k);
  st.families_of.add(k, n);
  if (st.listed_by[n] == 0) st.listed_by[n] = x.p.ID();
  // The later families are chained at the finish from the person's list, on the side of the
  // role each family gives the person (not known before the family record is read).
  if (first) x.p.set_MREC(n);
}

void note(Individual& x) {
  if (!x.st.types(kMaskNotes) || !can_write_notes(x)) {
    unprocessed(x);
    x.st.next_line();
    return;
  }
  NoteBuilder builder(x.st, x.chain);
  put_note_value(x.st, builder, true);
  read_note_lines(x.st, builder, x.st.line.level);
  builder.finish();
}

void event(Individual& x) {
  x.group = Group::kEvent;
  if (!can_write_notes(x)) return;
  x.event_note.emplace(x.st, x.chain);
  x.event_note->put(concat(x.st.line.tag.substr(0, 3), ":"));
}

struct TagRule {
  Tag4 tag4;
  Handler handler;
  bool reads_on = false;  // the handler reads the following lines itself
};

// Level-1 lines of an individual record (the usual ones first: the table is searched in
// order).
constexpr TagRule kPersonTags[] = {
    {Tag4("REFN"), ignore},
    {Tag4("NAME"), name},
    {Tag4("SEX "), sex},
    {Tag4("BIRT"), birth},
    {Tag4("DEAT"), death},
    {Tag4("FAMS"), own_family},
    {Tag4("FAMC"), famc},
    {Tag4("NOTE"), note, true},
    {Tag4("RFN "), ignore},
    {Tag4("CHEC"), ignore},
    {Tag4("SNUS"), snus},
    {Tag4("PARE"), parents},
    {Tag4("ADFA"), adoptive_father},
    {Tag4("ADMO"), adoptive_mother},
    {Tag4("SIBL"), sibling},
    {Tag4("FAMI"), own_family_group},
    {Tag4("SNOT"), note, true},  // GEDCOM 7: a shared note
};

// A date, quality, time or place line of the birth or death group.
void event_detail(Individual& x, bool is_birth) {
  ImportState& st = x.st;
  const GedLine& g = st.line;
  if (!is_birth && st.scan.gedcom7 && (g.is("DATE") || g.is("PLAC")) && x.p.DYEAR() == 0) {
    x.p.set_DYEAR(db::kUnknownDateYear);
  }
  if (g.is("DATE")) {
    const ParsedDate d = read_date(st);
    if (is_birth) {
      if (d.has_year) x.p.set_BYEAR(d.year);
      x.p.set_BMMDD(d.mmdd);
    } else {
      if (d.has_year) x.p.set_DYEAR(d.year);
      x.p.set_DMMDD(d.mmdd);
    }
    if (d.uncertain()) {
      x.p.set_FLAGS(x.p.FLAGS() | (is_birth ? pf::kBirthUncertain : pf::kDeathUncertain));
    }
  } else if (g.is("QUAY")) {
    if (!g.has_value) return;
    const char c = g.value[0];
    if (c == '3') {
      x.p.set_FLAGS(x.p.FLAGS() | (is_birth ? pf::kBirthConfirmed : pf::kDeathConfirmed));
    } else if (c == '0' || c < '0' || c > '9') {
      x.p.set_FLAGS(x.p.FLAGS() | (is_birth ? pf::kBirthUncertain : pf::kDeathUncertain));
    }
  } else if (g.is("TIME")) {
    if (!g.has_value) return;
    size_t i = 0;
    int t = 0;
    while (i < 4 && i < g.value.size() && g.value[i] >= '0' && g.value[i] <= '9') {
      t = t * 10 + (g.value[i++] - '0');
    }
    if (is_birth) {
      x.p.set_BTIME(t);
    } else {
      x.p.set_DTIME(t);
    }
  } else if (g.is("PLAC")) {
    if (!st.types(kMaskPlaces) || !g.has_value) return unprocessed(x);
    std::string text = place_text(g.value);
    if (text.size() > kPlaceField) {
      if (st.options.long_places_to_notes && can_write_notes(x)) {
        write_labelled_note(st, x.chain, is_birth ? "Born:" : "Died:", text);
      } else {
        unprocessed(x);
        text.resize(kPlaceField);
      }
    }
    (is_birth ? x.birth_place : x.death_place) = text;
  } else {
    unprocessed(x);
  }
}

// GEDCOM 7 name pieces: GIVN and SURN fill a part the NAME value left empty; a piece the
// value holds already is taken as read, any other is counted.
void name_piece(Individual& x) {
  const GedLine& g = x.st.line;
  const bool given = g.is("GIVN"), surname = g.is("SURN");
  if (given && db::is_blank(x.p.GIVEN())) {
    x.named = true;
    return x.p.set_GIVEN(std::string_view(g.value).substr(0, 30));
  }
  if (surname && db::is_blank(x.p.SURNAME())) {
    x.named = true;
    return x.p.set_SURNAME(std::string_view(g.value).substr(0, 20));
  }
  const bool piece =
      given || surname || g.is("NPFX") || g.is("NICK") || g.is("SPFX") || g.is("NSFX");
  const std::string held = std::string(x.p.GIVEN()) + " " + std::string(x.p.SURNAME());
  if (piece && g.has_value && held.find(g.value) != std::string::npos) return;
  unprocessed(x);
}

void group_line(Individual& x) {
  ImportState& st = x.st;
  const GedLine& g = st.line;
  switch (x.group) {
    case Group::kBirth:
    case Group::kDeath:
      return event_detail(x, x.group == Group::kBirth);
    case Group::kParents:
      if (g.is("RFN ") && family_in_range(st, st.family_number())) return;
      // The pedigree of the first parent family: the database holds one set of parents.
      if (g.is("PEDI") && x.famc_lines == 1 && is_adopted_pedigree(g.value)) {
        adoptive_father(x);
        return adoptive_mother(x);
      }
      // GEDCOM 7: a link in doubt is the questionable marker of both parents.
      if (g.is("STAT") && x.famc_lines == 1 && x.st.scan.gedcom7 && g.value == "CHALLENGED") {
        return x.p.set_FLAGS(x.p.FLAGS() | pf::kFatherSecond | pf::kMotherSecond);
      }
      return unprocessed(x);
    case Group::kName:
      return name_piece(x);
    case Group::kAdoption:
      // Its FAMC line; the ADOP below it says by whom (detail_line).
      if (g.is("FAMC") && family_in_range(st, st.family_number())) {
        x.adoption_family = st.family_number();
        x.adoption_flags = 0;
        return;
      }
      return unprocessed(x);
    case Group::kSibling: {
      const int n = st.person_number();
      // The older-sibling number is resolved only for PAF 2.0, whose families name no more
      // than their youngest child; in other files it would stay a file number.
      if (g.is("OLD ") && n > 0 && n <= st.options.max_persons &&
          st.options.dialect == Dialect::kPaf20)
        return x.p.set_FSIB(n);
      return unprocessed(x);
    }
    case Group::kOwnFamily: {
      const int n = st.family_number();
      if (g.is("RFN ") && family_in_range(st, n)) {
        if (st.listed_by[n] == 0) st.listed_by[n] = x.p.ID();
        return x.p.set_MREC(n);
      }
      return unprocessed(x);
    }
    case Group::kEvent:
      if (x.event_note && g.is("DATE")) {
        x.event_note->put(g.value.substr(0, 11));
        x.event_note->skip_one();
        return;
      }
      if (x.event_note && g.is("PLAC")) return x.event_note->put(g.value.substr(0, 78));
      return unprocessed(x);
    case Group::kNone:
      return unprocessed(x);
  }
}

// A level-3 line of GEDCOM 7: the time of a birth or death date, the quality of its source.
void detail_line(Individual& x) {
  ImportState& st = x.st;
  const GedLine& g = st.line;
  const bool birth = x.group == Group::kBirth;
  if (x.group == Group::kAdoption && x.sub == "FAMC" && g.is("ADOP")) {
    if (g.value == "HUSB" || g.value == "BOTH") x.adoption_flags |= pf::kFatherAdoptive;
    if (g.value == "WIFE" || g.value == "BOTH") x.adoption_flags |= pf::kMotherAdoptive;
    if (x.adoption_flags != 0) return;
  }
  if ((birth || x.group == Group::kDeath) && g.level == 3) {
    // hh:mm (seconds and fractions are not held; the hour may have one digit).
    const size_t colon = g.value.find(':');
    if (x.sub == "DATE" && g.is("TIME") && colon >= 1 && colon <= 2 && colon + 2 < g.value.size()) {
      const int t = std::atoi(std::string(g.value.substr(0, colon)).c_str()) * 100 +
                    std::atoi(std::string(g.value.substr(colon + 1, 2)).c_str());
      return birth ? x.p.set_BTIME(t) : x.p.set_DTIME(t);
    }
    if (x.sub == "SOUR" && g.is("QUAY") && (g.value == "0" || g.value == "3")) {
      const bool confirmed = g.value == "3";
      const int bit = birth ? (confirmed ? pf::kBirthConfirmed : pf::kBirthUncertain)
                            : (confirmed ? pf::kDeathConfirmed : pf::kDeathUncertain);
      return x.p.set_FLAGS(x.p.FLAGS() | bit);
    }
  }
  unprocessed(x);
}

// One line of the record; returns whether the handler already read the next line.
bool person_line(Individual& x) {
  const GedLine& g = x.st.line;
  if (g.well_formed && (g.is("ADFA") || g.is("ADMO"))) {  // at any level
    (g.is("ADFA") ? adoptive_father : adoptive_mother)(x);
    return false;
  }
  if (g.well_formed && g.level == 3 && x.st.scan.gedcom7) {
    detail_line(x);
    return false;
  }
  if (!g.well_formed || g.level > 2) {
    x.st.unprocessed();
    return false;
  }
  const bool v7 = x.st.scan.gedcom7;  // (only its level-3 lines look at x.sub)
  if (g.level == 2) {
    if (v7) x.sub = g.tag;
    group_line(x);
    return false;
  }
  if (v7) x.sub.clear();
  x.close_group();
  // GEDCOM 7: an adoption event says which parents adopted (its FAMC and ADOP).
  if (x.st.scan.gedcom7 && g.tag == "ADOP") {
    x.group = Group::kAdoption;
    if (g.has_value) unprocessed(x);
    return false;
  }
  if (x.st.scan.gedcom7 && g.tag == "RESI" && x.st.db.address_available()) {
    read_residence_v7(x.st, x.residences);
    return true;
  }
  if (const int type = x.st.scan.gedcom7 ? info_type_v7(g.tag) : 0;
      type != 0 && can_write_notes(x)) {
    read_info_v7(x.st, x.p, type, x.info_tails);
    return true;
  }
  for (const TagRule& rule : kPersonTags) {
    if (g.tag4 == rule.tag4) {
      rule.handler(x);
      return rule.reads_on;
    }
  }
  if (g.tag.compare(0, 3, "BAP") == 0 || g.tag.compare(0, 3, "CHR") == 0 ||
      g.tag.compare(0, 3, "BUR") == 0) {
    event(x);
    return false;
  }
  x.st.unprocessed();
  return false;
}

void write_places(Individual& x) {
  ImportState& st = x.st;
  if (!st.types(kMaskPlaces) || (x.birth_place.empty() && x.death_place.empty())) return;
  for (std::string* place : {&x.birth_place, &x.death_place}) {
    if (place->empty()) continue;
    st.count(kTypePlaces);
    if (place->size() > kPlaceField && st.options.long_places_to_notes) *place = "see Notes";
  }
  const int rec = st.new_misc_rec();
  if (rec == 0) return;
  db::PlaceRecord r(ImportState::misc_template().bytes());
  r.set_prefix(db::kPlaceType, rec, db::kPersonType, x.p.ID());
  r.set_first_place(x.birth_place);
  r.set_second_place(x.death_place);
  st.note_error(st.db.write_misc(rec, r));
  x.p.set_PLACEREC(rec);
}

// The lines of a record that cannot be taken, counted one by one.
void pass_over(ImportState& st) {
  st.unprocessed();
  for (st.next_line(); !st.line.end_of_file; st.next_line()) {
    if (st.line.well_formed && st.line.level == 0) return;
    st.unprocessed();
  }
}

}  // namespace

void read_individual(ImportState& st) {
  st.record_kind = "II";
  // With the name file full no more persons are read (st.full), whatever their numbers.
  if (st.person_count >= kMaxPersonId) {
    st.full = ImportState::Full::kNameFile;
    return;
  }
  const int n = st.scan.xrefs.number(XrefKind::kPerson, st.line.xref);
  if (n <= 0 || n > st.options.max_persons) return pass_over(st);
  const int id = st.new_person_id();
  if (id == 0) return;
  st.id_map[n] = id;
  Individual x{st};
  x.p.set_TYPE(db::kPersonType);
  x.p.set_ID(id);
  x.p.set_SEX('U');
  x.p.set_SURNAME("");
  x.p.set_GIVEN("");
  x.chain = NoteChain{db::kPersonType, id};
  x.residences = AddressChain{db::kPersonType, id};
  st.count(kTypeNames);
  st.next_line();
  while (!st.line.end_of_file && !(st.line.well_formed && st.line.level == 0)) {
    if (!person_line(x)) st.next_line();
  }
  x.close_group();
  if (x.adoption_family != 0 && x.adoption_family == x.first_famc) {
    x.p.set_FLAGS(x.p.FLAGS() | x.adoption_flags);
  }
  write_places(x);
  x.p.set_COMREC(x.chain.first);
  x.p.set_ADDRREC(x.residences.first);
  const int k = st.new_person_index(id);
  st.sex_of[k] = x.p.SEX();
  const Status written = st.db.write_person(id, x.p);
  st.note_error(written);
  st.has_own_family[k] = written.ok() && x.p.MREC() != 0;
}

}  // namespace tav::tavgedcm
