// The family record: a marriage record (made already when a FAMS line named the family),
// its partners, children, dates, places and notes. Children are linked in the order of
// their CHIL lines (PAF 2.1); PAF 2.0 names only the youngest, resolved at the finish.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "programs/tavgedcm/import_notes.h"
#include "programs/tavgedcm/import_records.h"
#include "programs/tavgedcm/import_text.h"
#include "programs/tavgedcm/import_v7.h"
#include "programs/tavgedcm/import_v7_residence.h"

namespace tav::tavgedcm {
namespace {

enum class Group { kNone, kHusband, kWife, kMarriage, kDivorce, kChildren };

constexpr size_t kPlaceField = 22;

struct Family {
  ImportState& st;
  int rec = 0;
  db::MarriageRecord m;
  NoteChain chain;
  AddressChain residences;  // GEDCOM 7; the marriage gets them at the finish
  Group group = Group::kNone;
  int husband = 0, wife = 0;
  // PAF 2.1: in the order of the CHIL lines, linked at the end (the import's list, used by
  // one family after another)
  std::vector<ImportState::FamilyChild>& children = st.family_children;
  std::string marriage_place, divorce_place;
  bool married = false;  // a MARR line was read
};

using Handler = void (*)(Family&);

void ignore(Family&) {}
void unprocessed(Family& x) {
  x.st.unprocessed();
}

void parent_rec(Family& x) {
  x.m.set_relationship(db::kParentRecText);
}
void open_marriage(Family& x) {
  x.group = Group::kMarriage;
  x.married = true;
}

void open_divorce(Family& x) {
  const std::string_view v = x.st.line.value;
  if (!v.empty() && (v[0] == 'N' || v[0] == 'n')) return;  // "DIV N": not divorced
  x.group = Group::kDivorce;
  x.m.set_end_reason("Divorced");
  x.m.set_end_date(db::kUnknownDateYear, x.m.end_mmdd());
}

// A partner line: the husband's or wife's own RFN, or the partner's other family.
void partner_detail(Family& x, bool husband) {
  ImportState& st = x.st;
  const GedLine& g = st.line;
  if (g.is("RFN ") || g.is("HUSB") || g.is("WIFE")) {
    const int n = st.person_number();
    if (n <= 0 || n > st.options.max_persons) return unprocessed(x);
    const int id = st.id_map[n];
    // A person that was not imported leaves the partner the family has (a second RFN line
    // would otherwise take it away and leave the marriage on nobody's chain).
    if (id == 0) return unprocessed(x);
    // One person cannot be both partners: the child chains would run through one record.
    // Any other partner is kept in the role the family gives it, whatever its sex: every
    // chain finds a partner's side by its ID.
    if (id == (husband ? x.wife : x.husband)) return unprocessed(x);
    if (husband) {
      x.husband = id;
      x.m.set_spouse1(id);
    } else {
      x.wife = id;
      x.m.set_spouse2(id);
    }
  } else if (g.is("OTHE")) {
    const int n = st.family_number();
    if (n <= 0 || n > st.options.max_families) return unprocessed(x);
    if (husband) {
      x.m.set_spouse1_next(n);
    } else {
      x.m.set_spouse2_next(n);
    }
  } else {
    unprocessed(x);
  }
}

void open_husband(Family& x) {
  x.group = Group::kHusband;
  if (x.st.line.has_pointer()) partner_detail(x, true);
}

void open_wife(Family& x) {
  x.group = Group::kWife;
  if (x.st.line.has_pointer()) partner_detail(x, false);
}

// PAF 2.1: a child of the family, linked after the one before it.
void add_child(Family& x) {
  ImportState& st = x.st;
  const int n = st.person_number();
  if (n <= 0 || n > st.options.max_persons || st.id_map[n] == 0) return unprocessed(x);
  const int id = st.id_map[n];
  db::PersonRecord child;
  if (!st.db.read_person(id, &child).ok()) return unprocessed(x);
  // A child already placed in a family (or listed twice) keeps its first parents: linking it
  // again would tie two chains into one.
  if (child.FID() != 0 || child.MID() != 0 || child.FSIB() != 0 || child.MSIB() != 0 ||
      st.child_listed_in[id] == x.rec) {
    return unprocessed(x);
  }
  st.child_listed_in[id] = x.rec;
  x.children.push_back({id, child});
}

// The children get their parents and sibling links once the record is read: its partner
// lines may follow the CHIL lines, and a partner may come from the person who listed it.
void link_children(Family& x) {
  ImportState& st = x.st;
  int previous = 0;
  // The previous child's record as it was written (no other write comes between): it is not
  // read back.
  db::PersonRecord older;
  bool have_older = false;
  for (ImportState::FamilyChild& listed : x.children) {
    const int id = listed.id;
    // A partner listed as a child of its own family would be its own parent (a partner's
    // record is the only one the family may have written since the CHIL line).
    if (id == x.husband || id == x.wife) continue;
    db::PersonRecord& child = listed.record;
    if (previous == 0) {
      x.m.set_first_address(id);
    } else if (have_older) {
      older.set_FSIB(x.husband != 0 ? id : 0);
      older.set_MSIB(x.wife != 0 ? id : 0);
      st.note_error(st.db.write_person(previous, older));
    }
    child.set_FID(x.husband);
    child.set_MID(x.wife);
    const Status written = st.db.write_person(id, child);
    st.note_error(written);
    previous = id;
    have_older = written.ok() ? (older = child, true) : st.db.read_person(id, &older).ok();
  }
}

void open_children(Family& x) {
  x.group = Group::kChildren;
  if (x.st.line.has_pointer() && x.st.options.dialect != Dialect::kPaf20) add_child(x);
}

void note(Family& x) {
  if (!x.st.types(kMaskNotes)) {
    unprocessed(x);
    x.st.next_line();
    return;
  }
  NoteBuilder builder(x.st, x.chain);
  put_note_value(x.st, builder, true);
  read_note_lines(x.st, builder, x.st.line.level);
  builder.finish();
}

struct TagRule {
  Tag4 tag4;
  Handler handler;
  bool reads_on = false;
};

// Level-1 lines of a family record.
constexpr TagRule kFamilyTags[] = {
    {Tag4("PFAM"), parent_rec},   {Tag4("CHEC"), ignore},        {Tag4("HUSB"), open_husband},
    {Tag4("WIFE"), open_wife},    {Tag4("MARR"), open_marriage}, {Tag4("DIVO"), open_divorce},
    {Tag4("DIV "), open_divorce}, {Tag4("CHIL"), open_children}, {Tag4("NOTE"), note, true},
    {Tag4("SNOT"), note, true},
};

void event_line(Family& x, bool marriage) {
  ImportState& st = x.st;
  const GedLine& g = st.line;
  if (g.is("DATE")) {
    const ParsedDate d = read_date(st);
    if (marriage) {
      x.m.set_marriage_date(d.has_year ? d.year : x.m.marriage_year(), d.mmdd);
    } else {
      x.m.set_end_date(d.has_year ? d.year : x.m.end_year(), d.mmdd);
    }
  } else if (g.is("PLAC")) {
    if (!st.types(kMaskPlaces) || !g.has_value) return unprocessed(x);
    std::string text = text_end(std::string_view(g.value).substr(0, 80));
    if (text.size() > kPlaceField) {
      if (marriage && st.options.long_places_to_notes) {
        write_labelled_note(st, x.chain, "Married:", text);
      } else {
        if (marriage) unprocessed(x);
        text.resize(kPlaceField);
      }
    }
    (marriage ? x.marriage_place : x.divorce_place) = text;
  } else {
    unprocessed(x);
  }
}

void group_line(Family& x) {
  const GedLine& g = x.st.line;
  switch (x.group) {
    case Group::kHusband:
    case Group::kWife:
      if (g.is("HUSB") || g.is("WIFE")) return unprocessed(x);
      return partner_detail(x, x.group == Group::kHusband);
    case Group::kMarriage:
    case Group::kDivorce:
      return event_line(x, x.group == Group::kMarriage);
    case Group::kChildren:
      // Only PAF 2.0 names its children through the youngest; PAF 2.1 lists each child.
      if (g.is("YOUN") && x.st.options.dialect == Dialect::kPaf20) {
        const int n = x.st.person_number();
        if (n <= 0 || n > x.st.options.max_persons) return unprocessed(x);
        return x.m.set_first_address(x.st.id_map[n]);
      }
      return unprocessed(x);
    case Group::kNone:
      return unprocessed(x);
  }
}

bool family_line(Family& x) {
  const GedLine& g = x.st.line;
  if (!g.well_formed || g.level > 2) {
    x.st.unprocessed();
    return false;
  }
  if (g.level == 2) {
    group_line(x);
    return false;
  }
  x.group = Group::kNone;
  if (x.st.scan.gedcom7 && g.tag == "RESI" && x.st.db.address_available()) {
    read_residence_v7(x.st, x.residences);
    return true;
  }
  for (const TagRule& rule : kFamilyTags) {
    if (g.tag4 == rule.tag4) {
      rule.handler(x);
      return rule.reads_on;
    }
  }
  x.st.unprocessed();
  return false;
}

void write_places(Family& x) {
  ImportState& st = x.st;
  if (!st.types(kMaskPlaces) || (x.marriage_place.empty() && x.divorce_place.empty())) return;
  if (!x.marriage_place.empty()) st.count(kTypePlaces);
  if (!x.divorce_place.empty()) st.count(kTypePlaces);
  if (x.marriage_place.size() > kPlaceField) x.marriage_place = "see Notes";
  const int rec = st.new_misc_rec();
  if (rec == 0) return;
  db::PlaceRecord r(ImportState::misc_template().bytes());
  r.set_prefix(db::kPlaceType, rec, db::kMarriageType, x.rec);
  r.set_first_place(x.marriage_place);
  r.set_second_place(x.divorce_place);
  st.note_error(st.db.write_misc(rec, r));
  x.m.set_place_record(rec);
}

void pass_over(ImportState& st) {
  st.unprocessed();
  for (st.next_line(); !st.line.end_of_file; st.next_line()) {
    if (st.line.well_formed && st.line.level == 0) return;
    st.unprocessed();
  }
}

// Looks through the family's lines (the reader comes back to where it was): true when a
// partner line names a person of this import.
bool names_a_partner(ImportState& st) {
  bool found = false;
  bool in_partner = false;
  for (GedLine g = st.reader.next(); !found && !g.end_of_file; g = st.reader.next()) {
    if (!g.well_formed) continue;
    if (g.level == 0) break;
    if (g.level == 1) in_partner = g.is("HUSB") || g.is("WIFE");
    const bool partner_line = in_partner && (g.level == 1 || (g.level == 2 && g.is("RFN ")));
    if (partner_line && g.has_pointer()) {
      const int n = st.scan.xrefs.number(XrefKind::kPerson, g.pointer);
      found = n > 0 && n <= st.options.max_persons && st.id_map[n] != 0;
    }
  }
  st.reread_line();
  return found;
}

// A family that names no partner of its own takes the person who listed it as own family.
void partner_from_lister(Family& x, int n) {
  const int lister = x.st.listed_by[n];
  db::PersonRecord p;
  if (x.husband != 0 || x.wife != 0 || lister == 0 || !x.st.db.read_person(lister, &p).ok()) {
    return;
  }
  // The side is taken from the sex for now; the finish may change it (place_listers).
  if (p.SEX() == 'M') {
    x.husband = lister;
    x.m.set_spouse1(lister);
  } else {
    x.wife = lister;
    x.m.set_spouse2(lister);
  }
  x.st.from_lister[n] = 1;
}

// A partner without a sex of its own takes the one the family gives it (a father must be
// male and a mother female for the family's children to be reached).
void give_partners_their_sex(Family& x) {
  const auto unsexed = [](char sex) { return sex == 'U' || sex == ' '; };
  for (auto [id, sex] : {std::pair{x.husband, 'M'}, std::pair{x.wife, 'F'}}) {
    const int k = x.st.new_person_index(id);
    db::PersonRecord p;
    if (id == 0 || (k >= 0 && !unsexed(x.st.sex_of[k])) || !x.st.db.read_person(id, &p).ok() ||
        !unsexed(p.SEX())) {
      continue;
    }
    p.set_SEX(sex);
    if (k >= 0) x.st.sex_of[k] = sex;
    x.st.note_error(x.st.db.write_person(id, p));
  }
}

}  // namespace

void read_family(ImportState& st) {
  st.record_kind = "FI";
  const int n = st.scan.xrefs.number(XrefKind::kFamily, st.line.xref);
  if (n <= 0 || n > st.options.max_families || !st.types(kMaskFamilies) ||
      !st.db.misc_available()) {
    return pass_over(st);
  }
  // A family without any partner would be a marriage record on nobody's chain.
  if (st.listed_by[n] == 0 && !names_a_partner(st)) return pass_over(st);
  // A second record of the same family would replace the first one's place and notes and
  // leave them on no chain: it is passed over as unprocessed.
  if (st.family_read[n] != 0) return pass_over(st);
  st.family_read[n] = 1;
  Family x{st};
  x.children.clear();
  x.rec = st.family_map[n];
  if (x.rec == 0) {
    x.rec = st.new_misc_rec();
    if (x.rec == 0) return pass_over(st);
    st.family_map[n] = x.rec;
    x.m = db::MarriageRecord(ImportState::misc_template().bytes());
  } else if (!st.db.read_misc(x.rec, &x.m).ok()) {
    x.m = db::MarriageRecord(ImportState::misc_template().bytes());
  }
  x.m.set_RTYPE(db::kMarriageType);
  x.m.set_RNO(x.rec);
  x.m.set_SRTYPE(db::kPersonType);
  x.m.set_relationship(db::kMarriedText);
  x.m.set_end_reason("");
  st.note_error(st.db.write_misc(x.rec, x.m));
  st.count(kTypeFamilies);
  x.chain = NoteChain{db::kMarriageType, x.rec};
  x.residences = AddressChain{db::kMarriageType, x.rec};
  st.next_line();
  while (!st.line.end_of_file && !(st.line.well_formed && st.line.level == 0)) {
    if (!family_line(x)) st.next_line();
  }
  // GEDCOM 7: a family without a marriage event is a family of parents only.
  if (st.scan.gedcom7 && !x.married && !x.m.is_divorce()) x.m.set_relationship(db::kParentRecText);
  partner_from_lister(x, n);
  give_partners_their_sex(x);
  link_children(x);
  write_places(x);
  // A partner whose own record did not list this family still gets it on his or her chain.
  for (int partner : {x.husband, x.wife}) {
    if (st.options.dialect == Dialect::kPaf20) {
      // PAF 2.0 chains run through OTHE from the family the person names; a new partner
      // that named none starts its chain here.
      db::PersonRecord p;
      const int k = st.new_person_index(partner);
      if (k >= 0 && st.has_own_family[k] == 0 && st.db.read_person(partner, &p).ok() &&
          p.MREC() == 0) {
        p.set_MREC(n);
        const Status written = st.db.write_person(partner, p);
        st.note_error(written);
        st.has_own_family[k] = written.ok();
      }
    }
    if (const int k = st.new_person_index(partner); k >= 0 && !st.families_of.holds(k, n)) {
      st.families_of.add(k, n);
    }
  }
  x.m.set_first_comment(x.chain.first);
  st.note_error(st.db.write_misc(x.rec, x.m));
  st.family_address[n] = x.residences.first;
}

}  // namespace tav::tavgedcm
