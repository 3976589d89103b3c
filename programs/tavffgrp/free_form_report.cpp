/*
 * Prints a free-form report on one person as flowing text: the subject with parents, then
 * marriages, children, residences and information sections. print sets up the state for the person
 * and runs these parts in order, testing between them whether the output was stopped. Each part
 * reads its records, gathers words in a Phrase and hands it to RunningText, which breaks the
 * lines. People are read through view_of and named by name_of, whose result lies in a buffer
 * shared by all calls. Printed people are also passed to the reference file under the current
 * subject.
 */
#include "programs/tavffgrp/free_form_report.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdlib>
#include <vector>

#include "common/database/chains.h"
#include "common/database/display.h"
#include "common/report/line_image.h"
#include "common/report/reference_file.h"

namespace tav::tavffgrp {

namespace {

// Information sections in report order: item, record type, heading.
struct InfoSection {
  // `item` selects the option that switches the section on, while `type` selects both the person's
  // chain head and the records walked.
  int item;
  int type;
  const char* heading;
};
// The position counts: information passes index + 1 to info_phrase, whose cases follow this order.
// A reordered table needs its switch changed too.
constexpr std::array<InfoSection, 4> kSections = {{
    {kItemMedical, 10, "Medical Information"},
    {kItemEducation, 7, "Education Information"},
    {kItemOccupation, 8, "Occupation Information"},
    {kItemMilitary, 9, "Military Information"},
}};

// Either part is enough: a day and month without a year (0, 112) still count as a date.
bool date_present(int year, int mmdd) {
  return year != 0 || mmdd != 0;
}

// A date as the running text shows it: the 11-character date and its marker, trimmed. It
// holds its own characters, so no string is made for it.
class DateText {
 public:
  DateText(int year, int mmdd, char marker = ' ') {
    db::format_date(std::span<char, db::kDateWidth>(cells_.data(), db::kDateWidth), year, mmdd);
    // The marker goes into the cell right behind the formatted date, so the trimming treats both
    // as one text and a blank marker disappears.
    cells_[db::kDateWidth] = marker;
    const std::string_view t = date_text({cells_.data(), cells_.size()});
    // Kept as an offset, not as a view: life_date returns the object by value, and a stored view
    // could point into the cells of another copy.
    first_ = static_cast<size_t>(t.data() - cells_.data());
    length_ = t.size();
  }
  std::string_view text() const { return {cells_.data() + first_, length_}; }

 private:
  std::array<char, db::kDateWidth + 1> cells_;
  size_t first_ = 0;
  size_t length_ = 0;
};

// Picks the year, the day and month, and the marker for the same event, so a birth date cannot get
// the death marker.
DateText life_date(const db::PersonRecord& p, db::DateKind kind) {
  const bool birth = kind == db::DateKind::kBirth;
  return DateText(birth ? p.BYEAR() : p.DYEAR(), birth ? p.BMMDD() : p.DMMDD(),
                  db::date_marker(p.FLAGS(), kind));
}

// A text field is present when it does not begin with a blank.
bool text_present(std::string_view field) {
  return !field.empty() && field[0] != ' ';
}

// As printf's "%0<width>d": a minus sign when `v` is negative, zeros up to `width`
// characters in all, the digits. Returns the end.
char* zero_padded(char* at, int v, int width) {
  // An int has at most 10 digits, so 16 characters are enough. The sign is handled separately
  // below.
  char digits[16];
  char* const end =
      std::to_chars(digits, digits + sizeof digits, std::abs(static_cast<long>(v))).ptr;
  int n = static_cast<int>(end - digits);
  if (v < 0) {
    *at++ = '-';
    // The sign takes one of the `width` places: -7 in width 3 gives "-07". A number longer than
    // the width is not cut.
    ++n;
  }
  for (; n < width; ++n) *at++ = '0';
  return std::copy(digits, end, at);
}

// "555-123-4567" into `out`, from each part's last digits.
std::string_view phone_text(std::span<char, 32> out, const db::AddressRecord& a) {
  // The remainders keep the last digits, so 1555 gives "555" and 5 gives "005". Even with a minus
  // sign in each part the text takes 15 characters, within the 32 of `out`.
  char* at = zero_padded(out.data(), a.phone_area() % 1000, 3);
  *at++ = '-';
  at = zero_padded(at, a.phone_exchange() % 1000, 3);
  *at++ = '-';
  at = zero_padded(at, a.phone_number() % 10000, 4);
  return {out.data(), static_cast<size_t>(at - out.data())};
}

// Also stands in for the place of someone without a place record, where place_present rejects it
// as blank.
constexpr std::string_view kBlankPlace = "                      ";
static_assert(kBlankPlace.size() == 22);

// True when `field` holds only blanks; compared with kBlankPlace, as most blank fields are
// places.
bool all_blanks(std::string_view field) {
  // Takes off 22 characters at a time: a field of 50 leaves 28, then 6, and those 6 are compared
  // after the loop. An empty field counts as blank.
  for (; field.size() > kBlankPlace.size(); field.remove_prefix(kBlankPlace.size())) {
    if (field.substr(0, kBlankPlace.size()) != kBlankPlace) return false;
  }
  return field == kBlankPlace.substr(0, field.size());
}

// The rules between sections, cut to the width of the form.
constexpr int kRuleLength = 125;
const std::string kDoubleRule(kRuleLength, '=');
const std::string kSingleRule(kRuleLength, '-');

}  // namespace

std::string_view PersonView::birth_place() const {
  return has_places ? places.first_place() : kBlankPlace;
}

std::string_view PersonView::death_place() const {
  return has_places ? places.second_place() : kBlankPlace;
}

// Reads a person for printing. With ID 0 or a failed read `known` stays false but the ID is kept,
// so callers must test `known` before using the record. `with_places` false saves the place read
// for people whose places are not printed.
PersonView FreeFormReport::view_of(int id, bool with_places) const {
  PersonView v;
  v.id = id;
  if (id == 0 || !run_.db.read_person(id, &v.rec).ok()) return v;
  v.known = true;
  if (with_places) read_places(&v);
  return v;
}

void FreeFormReport::read_places(PersonView* v) const {
  if (v->rec.PLACEREC() != 0) {
    // The record type is checked as well, since a number that leads to another kind of record
    // would otherwise be read as places.
    v->has_places = run_.db.read_misc(v->rec.PLACEREC(), &v->places).ok() &&
                    v->places.RTYPE() == db::kPlaceType;
  }
}

// The view returned points into name_, so the next call overwrites it. Callers put it into their
// phrase before asking for another name. With IDs printed, person 42 and suffix ":17" give
// "(42:17) " before the name.
std::string_view FreeFormReport::name_of(const PersonView& p, int link_code,
                                         std::string_view id_suffix, bool lead_blank) const {
  // Built from the start of name_: the blank, "(" with the ID and the suffix and ") ", the name.
  char* const start = name_.data();
  char* at = start;
  *at++ = ' ';
  if (run_.print_ids && p.id != 0) {
    *at++ = '(';
    at = std::to_chars(at, at + kIdWidth, p.id).ptr;
    // The suffix is cut to kSuffixWidth so that it keeps to its share of the buffer.
    const size_t n = std::min(id_suffix.size(), kSuffixWidth);
    at = std::copy_n(id_suffix.data(), n, at);
    *at++ = ')';
    *at++ = ' ';
  }
  // The name is formatted in place behind the prefix. Only its length is used for the whole text,
  // which relies on the name starting exactly at `at`.
  const std::string_view name = db::format_name(std::span<char, db::kNameWidth>(at, db::kNameWidth),
                                                p.rec, run_.name_format, link_code, false, p.id);
  const std::string_view whole(start, static_cast<size_t>(at - start) + name.size());
  // The blank is always written in the first cell, so leaving it out is only a matter of starting
  // one character later.
  return lead_blank ? whole : whole.substr(1);
}

bool FreeFormReport::place_present(std::string_view place) const {
  // As the first character of db::filled(place, fill) (an empty text has none: '\0').
  if (place.empty()) return run_.fill != '\0';
  // A place that begins with the fill character counts as not recorded, just like one of blanks
  // only.
  return place[0] != run_.fill && !all_blanks(place);
}

// `kind` is a base value for the person, plus 1 for the father and 2 for the mother. ID 0 adds
// nothing. subject_ must already be set, which print does before any part runs.
void FreeFormReport::reference(int id, int kind) {
  if (id != 0) add_reference(run_.ref, id, kind, subject_, run_.out);
}

// --- The report -----------------------------------------------------------------------------

void FreeFormReport::print(int id) {
  ReportOutput& out = run_.out;
  // Reports that are not separate follow one another on the screen, so only the first of them
  // clears it.
  if (out.to_screen() && (run_.separate || first_report_)) out.clear_screen();
  first_report_ = false;
  out.show_status();
  // Clears a stop left from an earlier report; otherwise the tests below would skip the parts of
  // this one.
  out.reset_stop();
  subject_ = id;
  // information reads this flag to choose its spacing, so it must not carry over from the previous
  // person.
  residences_printed_ = false;
  const PersonView s = view_of(id);
  // A person who cannot be read still gets a heading, with blanks for the name, but none of the
  // parts below.
  const std::string heading = s.known ? db::short_name(s.rec) : std::string(db::kNameWidth, ' ');
  print_report_heading(out, {heading, id, run_.ids_heading});
  RunningText rt(run_.db, out, options().BKT());
  if (!out.stopped() && s.known) {
    subject_paragraph(rt, s);
    if (!out.stopped()) marriages(rt, s);
    if (!out.stopped()) children(rt, s);
    if (!out.stopped()) residences(rt, s);
    if (!out.stopped()) information(rt, s);
  }
  // Also done after a stop, so that the next separate report starts on its own page.
  if (run_.separate) out.end_page();
}

void FreeFormReport::relation_lines(RunningText& rt, const PersonView& s) {
  if (!run_.relations) return;
  const auto r = rel::describe_relation(run_.relative_file, run_.relative_index, s.id, s.rec.SEX(),
                                        run_.civil);
  if (!r) return;
  rt.start(1, 3);
  rt.place(1, "RELATION:");
  rt.place(11, r->word);
  // Text continues behind the placed word: one of 6 letters at column 11 fills columns 11 to 16,
  // so the start is 17.
  rt.start(11 + static_cast<int>(r->word.size()), 3);
  rt.end_text_line();
  rt.place(3, "LINEAGE:");
  rt.place(11, r->lineage);
  rt.start(11 + static_cast<int>(r->lineage.size()), 3);
  rt.end_paragraph();
  // Puts the margins back for "NAME:", as the lineage line has moved the start column.
  rt.start(1, 3);
}

// [", Born" [date] ["in" place]] [", Died" [date] ["in" place]], each flowed.
void FreeFormReport::person_phrase(RunningText& rt, const PersonView& p, bool capital) {
  Phrase ph;
  const bool born_date = date_present(p.rec.BYEAR(), p.rec.BMMDD());
  const bool born_place = place_present(p.birth_place());
  if (born_date || born_place) {
    ph.put(capital ? ", Born" : ", born");
    // The DateText is a temporary that ends with this statement, so put has to take its characters
    // during the call. The same holds for the other dates put in this way.
    if (born_date) ph.put(life_date(p.rec, db::DateKind::kBirth).text());
    if (born_place) {
      ph.put("in");
      ph.put(p.birth_place());
    }
  }
  // With small letters the birth goes out as a phrase of its own; with capitals birth and death
  // stay together and are flowed once below. The phrase is filled again after a flow, so it has to
  // come back empty.
  if (!capital) rt.flow(ph);
  const bool died_date = date_present(p.rec.DYEAR(), p.rec.DMMDD());
  const bool died_place = place_present(p.death_place());
  if (died_date || died_place) {
    ph.put(capital ? ", Died" : ", died", 0);
    if (died_date) ph.put(life_date(p.rec, db::DateKind::kDeath).text());
    if (died_place) {
      ph.put("in");
      ph.put(p.death_place());
    }
  }
  rt.flow(ph);
}

// "; FATHER:" or "; MOTHER:" with the name, then the dates and the age at death.
void FreeFormReport::parent(RunningText& rt, const PersonView& child, bool father, int kind) {
  // Parents are printed without places, so these are not read. An unknown parent leaves no trace
  // in the text.
  const PersonView p = view_of(father ? child.rec.FID() : child.rec.MID(), false);
  if (!p.known) return;
  Phrase ph;
  ph.put(father ? "; FATHER:" : "; MOTHER:");
  // The link code comes from the child's record, because it describes this child's tie to the
  // parent and not the parent alone.
  ph.put(name_of(p, father ? child.rec.father_link() : child.rec.mother_link()));
  reference(p.id, kind);
  rt.flow(ph);
  if (date_present(p.rec.BYEAR(), p.rec.BMMDD())) {
    ph.put(", Born");
    ph.put(life_date(p.rec, db::DateKind::kBirth).text());
  }
  if (date_present(p.rec.DYEAR(), p.rec.DMMDD())) {
    ph.put(", Died", 0);
    ph.put(life_date(p.rec, db::DateKind::kDeath).text());
    std::array<char, db::kAgeWidth> age_field;
    const std::string_view age = date_text(db::age_text(age_field, db::age_at_death(p.rec)));
    // The age may come out empty even with a death date, and then "at age" is left out with it.
    if (!age.empty()) {
      ph.put("at age");
      ph.put(age);
    }
  }
  rt.flow(ph);
}

void FreeFormReport::subject_paragraph(RunningText& rt, const PersonView& s) {
  rt.start(1, 3);
  relation_lines(rt, s);
  // The relation lines may already have stopped the output, so no name or reference follows them
  // in that case.
  if (rt.stopped()) return;
  Phrase ph;
  ph.put("NAME:");
  ph.put(name_of(s, 0));
  reference(s.id, kRefSubject);
  rt.flow(ph);
  person_phrase(rt, s, true);
  parent(rt, s, true, kRefSubject + 1);
  parent(rt, s, false, kRefSubject + 2);
  // Anything but 'N' includes the comments, unlike the information sections, which need a 'Y'.
  if (options().inc(kItemComments) != 'N') rt.flow_comments(s.rec.COMREC());
  rt.end_paragraph();
}

void FreeFormReport::marriages(RunningText& rt, const PersonView& s) {
  if (options().inc(kItemSpouse) == 'N' || s.rec.MREC() == 0) return;
  db::MarriageWalk walk(run_.db, s.id, s.rec.MREC());
  db::MarriageRecord m;
  while (!rt.stopped() && walk.next(&m)) {
    rt.end_text_line();
    // Reset for each marriage, so one without a readable place record does not show the places of
    // the marriage before it.
    std::string_view first_place = kBlankPlace, second_place = kBlankPlace;
    db::PlaceRecord p;
    if (m.place_record() != 0 && run_.db.read_misc(m.place_record(), &p).ok() &&
        p.RTYPE() == db::kPlaceType) {
      first_place = p.first_place();
      second_place = p.second_place();
    }
    Phrase ph;
    ph.put("MARRIED");
    if (date_present(m.marriage_year(), m.marriage_mmdd()))
      ph.put(DateText(m.marriage_year(), m.marriage_mmdd()).text());
    if (place_present(first_place)) {
      ph.put("in");
      ph.put(first_place);
    }
    if (date_present(m.end_year(), m.end_mmdd())) {
      ph.put("until");
      ph.put(DateText(m.end_year(), m.end_mmdd()).text());
    }
    if (place_present(second_place)) {
      ph.put("in");
      ph.put(second_place);
    }
    rt.start(1, 3);
    rt.flow(ph);
    // The marriage record names both people; asking it with the subject's ID gives the other one.
    const PersonView spouse = view_of(m.spouse_of(s.id));
    ph.put(", to");
    if (!spouse.known) {
      ph.put("(Unknown)", 1);
      rt.flow(ph);
      rt.end_paragraph();
      // Without a spouse record there are no parents or dates to print. The marriage's own
      // comments are passed over here as well.
      continue;
    }
    ph.put(name_of(spouse, 0));
    reference(spouse.id, kRefSpouse);
    rt.flow(ph);
    person_phrase(rt, spouse, true);
    parent(rt, spouse, true, kRefSpouse + 1);
    parent(rt, spouse, false, kRefSpouse + 2);
    const char comments = options().inc(kItemComments);
    // 'A' prints the comments of the marriage and then those of the spouse. Other values except
    // 'N' print the marriage comments alone.
    if (comments != 'N') rt.flow_comments(m.first_comment());
    if (comments == 'A') rt.flow_comments(spouse.rec.COMREC());
    rt.end_paragraph();
  }
}

void FreeFormReport::children(RunningText& rt, const PersonView& s) {
  if (options().inc(kItemChildren) == 'N' || s.rec.FCH() == 0) return;
  // The list is a member so that its storage is reused from one report to the next; it must be
  // cleared before it is filled.
  std::vector<Child>& kids = kids_;
  kids.clear();
  db::ChildWalk walk(run_.db, s.id, s.rec.FCH());
  db::PersonRecord c;
  while (walk.next(&c)) kids.push_back({walk.current(), c, walk.via_father()});
  if (kids.empty()) return;
  rt.end_text_line();
  rt.write_line("CHILDREN:");
  const bool sep = options().SEP() == 'Y';
  // The children are collected before any is printed, so the loop knows which one is last when it
  // separates them.
  for (size_t k = 0; k < kids.size() && !rt.stopped(); ++k) {
    const Child& kid = kids[k];
    const int id = kid.id;
    // The walk tells through which parent it reached the child. Via the father, the subject's link
    // is father_link and the other parent is MID; via the mother, the two are swapped.
    const bool s_is_mother = !kid.via_father;
    const int own_link = s_is_mother ? kid.rec.mother_link() : kid.rec.father_link();
    const int other_id = s_is_mother ? kid.rec.FID() : kid.rec.MID();
    const int other_link = s_is_mother ? kid.rec.father_link() : kid.rec.mother_link();
    rt.start(8, 8);
    std::array<char, 2> number;
    rt.place(1, right_aligned(number, static_cast<int>(k + 1)));
    const char marker = db::link_marker(own_link);
    // A link without a marker shows '.', so the column is never left empty.
    const char shown_marker = marker != 0 ? marker : '.';
    const char sex = kid.rec.SEX();
    rt.place(3, {&shown_marker, 1});
    rt.place(5, {&sex, 1});
    // The walk has read the child's record: only its places are still to read.
    PersonView view;
    view.id = id;
    view.known = true;
    view.rec = kid.rec;
    read_places(&view);
    // ":" with the other parent's marker and ID.
    std::array<char, kSuffixWidth> suffix_text;
    char* suffix_end = suffix_text.data();
    // With other parent 17 and no marker the suffix is ":17". Without another parent it stays
    // empty, and name_of adds nothing behind the ID.
    if (other_id != 0) {
      *suffix_end++ = ':';
      if (const char om = db::link_marker(other_link); om != 0) *suffix_end++ = om;
      suffix_end = std::to_chars(suffix_end, suffix_text.data() + kSuffixWidth, other_id).ptr;
    }
    const std::string_view suffix(suffix_text.data(),
                                  static_cast<size_t>(suffix_end - suffix_text.data()));
    Phrase ph;
    ph.put(name_of(view, 0, suffix));
    reference(id, kRefChild);
    rt.flow(ph);
    person_phrase(rt, view, false);
    // Only the record MREC points to is read, so a child with several marriages shows just that
    // one.
    if (kid.rec.MREC() != 0) {
      db::MarriageRecord m;
      // Only a marriage record that names the child counts.
      if (run_.db.read_misc(kid.rec.MREC(), &m).ok() && m.RTYPE() == db::kMarriageType &&
          m.next_for(id) != -1) {
        ph.put("; Married");
        if (date_present(m.marriage_year(), m.marriage_mmdd()))
          ph.put(DateText(m.marriage_year(), m.marriage_mmdd()).text());
        ph.put("to");
        rt.flow(ph);
        const PersonView spouse = view_of(m.spouse_of(id), false);
        // The name is a phrase of its own and keeps one blank after "to".
        if (spouse.known) {
          ph.put(name_of(spouse, 0, {}, true));
          reference(spouse.id, kRefChildSpouse);
        } else {
          ph.put(" (Unknown)");
        }
        rt.flow(ph);
      }
    }
    if (kid.rec.FCH() != 0) {
      const int count = db::count_children(run_.db, id, kid.rec.FCH());
      // Adds, for example, "; 3 children" or "; 1 child". FCH alone is not enough, as the count
      // can still be 0.
      if (count > 0) {
        ph.put(";");
        ph.put(std::to_string(count));
        ph.put(count > 1 ? "children" : "child");
        rt.flow(ph);
      }
    }
    rt.end_paragraph();
    // The extra line stands between children, so the last one gets none.
    if (sep && k + 1 < kids.size()) rt.end_text_line();
  }
}

void FreeFormReport::residences(RunningText& rt, const PersonView& s) {
  if (options().inc(kItemResidence) == 'N') return;
  const std::vector<Residence> list =
      collect_residences(run_.db, residence_heads(run_.db, s.id, s.rec));
  if (list.empty()) return;
  // Set only once there is something to print, so information still adds its own separating line
  // when the list was empty.
  residences_printed_ = true;
  rt.end_text_line();
  // With a right edge of 80 the rule has 79 characters and with 200 it has 125. An edge of 0 gives
  // -1, raised to 0, so the conversion to size_t never sees a negative length.
  const int rule = std::clamp(rt.right_edge() - 1, 0, kRuleLength);
  rt.write_line(std::string_view(kDoubleRule).substr(0, static_cast<size_t>(rule)));
  rt.write_line("Residence Information");
  for (const Residence& r : list) {
    if (rt.stopped()) return;
    address_paragraph(rt, r.address);
  }
}

// Serves both the residences and the addresses attached to information records. Dates and
// telephone form a first paragraph, the address a second one with a deeper indent.
void FreeFormReport::address_paragraph(RunningText& rt, const db::AddressRecord& a) {
  rt.start(1, 5);
  rt.end_text_line();
  Phrase ph;
  if (date_present(a.from_year(), a.from_mmdd())) {
    ph.put("From");
    ph.put(DateText(a.from_year(), a.from_mmdd()).text());
  }
  if (date_present(a.to_year(), a.to_mmdd())) {
    ph.put("Until");
    ph.put(DateText(a.to_year(), a.to_mmdd()).text());
  }
  std::array<char, 32> phone_field;
  // This text comes out when all three parts reduce to 0, which is taken as no number recorded.
  if (const std::string_view phone = phone_text(phone_field, a); phone != "000-000-0000") {
    ph.put("; Phone", 0);
    ph.put(phone);
  }
  rt.flow(ph);
  rt.end_paragraph();
  rt.start(5, 8);
  ph.put("Address:");
  ph.put(a.line1());
  for (const std::string_view part : {a.line2(), a.city(), a.state()}) {
    // An absent part is skipped together with its comma, so no two commas follow each other.
    if (!text_present(part)) continue;
    ph.put(",", 0, 2);
    ph.put(part, 1, 2);
  }
  if (text_present(a.zip())) ph.put(a.zip(), 2, 2);
  rt.flow(ph);
  if (options().inc(kItemOtherComments) == 'Y') rt.flow_comments(a.first_comment());
  rt.end_paragraph();
}

void FreeFormReport::information(RunningText& rt, const PersonView& s) {
  bool printed = false;
  for (size_t i = 0; i < kSections.size() && !rt.stopped(); ++i) {
    const InfoSection& sec = kSections[i];
    const int head = s.rec.INFO(sec.type);
    // Needs both a 'Y' for the item and a chain to walk; a section without records gets no
    // heading.
    if (options().inc(sec.item) != 'Y' || head == 0) continue;
    // One separating line stands before the first section printed, and only when no residences
    // were printed before it.
    if (!printed && !residences_printed_) rt.end_text_line();
    printed = true;
    rt.write_line(kDoubleRule);
    rt.write_line(sec.heading);
    db::InfoWalk walk(run_.db, sec.type, head);
    db::InfoRecord info;
    bool first = true;
    while (!rt.stopped() && walk.next(&info)) {
      // The first record is set off from the heading by ending the text line, later ones from
      // their predecessor by a single rule.
      if (first) {
        rt.end_text_line();
      } else {
        const int rule = std::clamp(rt.right_edge() - 1, 0, kRuleLength);
        rt.write_line(std::string_view(kSingleRule).substr(0, static_cast<size_t>(rule)));
      }
      first = false;
      rt.start(2, 5);
      Phrase ph;
      info_phrase(ph, static_cast<int>(i) + 1, info);
      rt.flow(ph);
      if (options().inc(kItemOtherComments) == 'Y') rt.flow_comments(info.first_comment());
      rt.end_paragraph();
      // The addresses of a record follow directly after it, before the rule of the next record.
      if (options().inc(kItemOtherAddress) == 'Y' && info.first_address() != 0) {
        db::AddressWalk addresses(run_.db, info.first_address());
        db::AddressRecord a;
        while (!rt.stopped() && addresses.next(&a)) address_paragraph(rt, a);
      }
    }
  }
}

void FreeFormReport::info_phrase(Phrase& ph, int section, const db::InfoRecord& info) const {
  const bool d1 = date_present(info.date1_year(), info.date1_mmdd());
  const bool d2 = date_present(info.date2_year(), info.date2_mmdd());
  // Both are named objects because `first` and `second` point into them and are used until the
  // switch ends.
  const DateText first_date(info.date1_year(), info.date1_mmdd());
  const DateText second_date(info.date2_year(), info.date2_mmdd());
  const std::string_view first = first_date.text();
  const std::string_view second = second_date.text();
  // The two dates are independent: with only the second known, the text has just the "until" part.
  auto dates = [&](const char* from, const char* until) {
    if (d1) {
      ph.put(from);
      ph.put(first);
    }
    if (d2) {
      ph.put(until);
      ph.put(second);
    }
  };
  switch (section) {
    case 1:
      ph.put("Diagnosis:");
      ph.put(info.diagnosis());
      if (d1) {
        ph.put("on");
        ph.put(first);
      }
      if (text_present(info.medical_status())) {
        ph.put("; Status:", 0);
        ph.put(info.medical_status());
        // The second date belongs to the status, so without a status it is not printed at all.
        if (d2) {
          ph.put("on");
          ph.put(second);
        }
      }
      break;
    case 2:
      ph.put("Studied");
      if (text_present(info.subject1())) ph.put(info.subject1());
      // "and" needs both subjects; with only the second recorded the text reads "Studied" and that
      // subject.
      if (text_present(info.subject1()) && text_present(info.subject2())) ph.put("and");
      if (text_present(info.subject2())) ph.put(info.subject2());
      if (text_present(info.level())) {
        ph.put("at");
        ph.put(info.level());
        ph.put("level");
      }
      dates("from", "until");
      if (text_present(info.degree())) {
        ph.put("; Received", 0);
        ph.put(info.degree());
        ph.put("degree");
      }
      break;
    case 3:
      ph.put("Worked as");
      ph.put(info.occupation());
      dates("from", "until");
      break;
    // Takes section 4, the military one, as the last of the four entries in kSections.
    default:
      ph.put("Served");
      dates("from", "until");
      if (text_present(info.rank())) {
        ph.put("with rank of");
        ph.put(info.rank());
      }
      if (text_present(info.military_status())) {
        ph.put("; Status:", 0);
        ph.put(info.military_status());
      }
      break;
  }
}

}  // namespace tav::tavffgrp
