// The subject section, the marriage blocks and the children table of a family group report.
#include "programs/tavgroup/group_report.h"

#include <algorithm>
#include <span>

#include "common/database/chains.h"
#include "common/report/line_image.h"

namespace tav::tavgroup {

namespace {

// The child's name starts at column 8 and the spouse's at column 90, so the two fill columns 8 to
// 39 and 90 to 121.
constexpr int kChildNameWidth = 32;
// The heading is one text written from column 1, so its spacing must agree with the columns
// child_row() uses: "#CH" stands over columns 61 to 63 and "Last" begins at column 90. Moving a
// field there means respacing this text.
constexpr std::string_view kChildHeading =
    "   M/F    Child's NAME                    Birth DATE/PLACE  #CH   Death DATE/PLACE       "
    "Last MARRIED/SPOUSE";
// Ten characters. The five underscores are the cells a number is written over; where no number is
// known they stay as a blank to fill in by hand.
constexpr std::string_view kIdTemplate = "(ID=_____)";
constexpr std::string_view kUnknownChildSpouse = "(Unknown)                       ";  // 32
static_assert(kUnknownChildSpouse.size() == kChildNameWidth);
// "(Unknown)" in a 52-column name field.
constexpr std::string_view kUnknownSpouse = "(Unknown)                                           ";
static_assert(kUnknownSpouse.size() == db::kNameWidth);
// Stands in for a missing place. place() recognises it as blank and turns it into fill characters.
constexpr std::string_view kBlankPlace = "                      ";
static_assert(kBlankPlace.size() == 22);

}  // namespace

// --- Fields ---------------------------------------------------------------------------------

std::string_view PersonView::birth_place() const {
  // The first text of a person's place record is the birth place and the second the death place; a
  // person without a usable place record gives blanks for both.
  return has_places ? places.first_place() : kBlankPlace;
}

std::string_view PersonView::death_place() const {
  return has_places ? places.second_place() : kBlankPlace;
}

GroupReport::GroupReport(db::Database& db, ReportOutput& out, ReferenceFile& ref,
                         const RunSettings& run)
    : db_(db), out_(out), ref_(ref), run_(run), fills_(125, run.fill) {
  // Items are numbered from 1 and the slots from 0, so the count of item 3 is kept in slot 2.
  if (run.separate) {
    for (int item = 1; item <= static_cast<int>(min_counts_.size()); ++item)
      min_counts_[static_cast<size_t>(item - 1)] = run.options.count_number(item);
  }
}

// Id 0 means that there is no such person. The id is kept even when the record cannot be read, so
// every user of the record must test `known` first.
PersonView GroupReport::view_of(int id) const {
  PersonView v;
  v.id = id;
  v.known = id != 0 && db_.read_person(id, &v.rec).ok();
  if (v.known) read_places(v);
  return v;
}

// For a caller that already holds the record, as print() may and the walk over the children does:
// the person is not read a second time, only the places are.
PersonView GroupReport::view_from(int id, const db::PersonRecord& rec) const {
  PersonView v;
  v.id = id;
  v.known = true;
  v.rec = rec;
  read_places(v);
  return v;
}

void GroupReport::read_places(PersonView& v) const {
  if (v.rec.PLACEREC() != 0) {
    // The type is checked as well as the read, so a pointer that leads to some other kind of
    // record counts as no places and not as place text.
    v.has_places =
        db_.read_misc(v.rec.PLACEREC(), &v.places).ok() && v.places.RTYPE() == db::kPlaceType;
  }
}

// Fills the 52 columns from c on. The name is written first because the id, when shown, takes the
// last ten of them: for c = 9 the template covers columns 51 to 60 and the number columns 55 to
// 59.
void GroupReport::put_name(ReportLine& line, int c, const PersonView& p, int link_code) const {
  const std::span<char, db::kNameWidth> name = line.cells<db::kNameWidth>(c);
  if (p.known) {
    db::format_name(name, p.rec, run_.name_format, link_code, false, p.id);
  } else {
    line.put(c, fills(db::kNameWidth));
  }
  // `id_space` alone is enough to bring in the template, and the number with it. In blank mode
  // only the underscores remain.
  if (run_.print_ids || run_.id_space) {
    line.put(c + 42, kIdTemplate);
    if (p.known && !blank_mode_) right_aligned(line.cells(c + 46, 5), p.id);
  }
}

// Writes a date and, right after it, the marker taken from the person's flags. An unknown person,
// or any person in blank mode, gets fill characters.
void GroupReport::put_date12(ReportLine& line, int c, int width, const PersonView& p,
                             db::DateKind kind) const {
  if (!p.known || blank_mode_) {
    line.put(c, width, fills(db::kDateWidth));  // and a blank marker
    return;
  }
  const bool birth = kind == db::DateKind::kBirth;
  const int year = birth ? p.rec.BYEAR() : p.rec.DYEAR();
  const int mmdd = birth ? p.rec.BMMDD() : p.rec.DMMDD();
  // A field too narrow for date and marker together, such as the 10 columns a worksheet's child
  // row leaves after its "D:", is composed aside and only its first `width` characters are put.
  // Formatting straight into the line would write past the field.
  if (width < db::kDateWidth + 1) {
    std::array<char, db::kDateWidth + 1> d;
    db::format_date(std::span(d).first<db::kDateWidth>(), year, mmdd, fill());
    d.back() = db::date_marker(p.rec.FLAGS(), kind);
    line.put(c, width, {d.data(), d.size()});
    return;
  }
  db::format_date(line.cells<db::kDateWidth>(c), year, mmdd, fill());
  line.put(c + db::kDateWidth, db::date_marker(p.rec.FLAGS(), kind));
}

// A date without a marker. The person is not tested here: parent_dates() deals with an unknown
// parent before it calls this.
void GroupReport::put_date11(ReportLine& line, int c, int year, int mmdd) const {
  if (blank_mode_) {
    line.put(c, fills(db::kDateWidth));
  } else {
    db::format_date(line.cells<db::kDateWidth>(c), year, mmdd, fill());
  }
}

void GroupReport::put_number(ReportLine& line, int c, int width, int n) const {
  right_aligned(line.cells(c, static_cast<size_t>(width)), n);
}

// Counts each person's children once and remembers the result, since the same person can turn up
// in many reports of a run. An id outside 1 to person_count() is counted afresh each time, as it
// has no slot.
int GroupReport::children_of(int id, int first_child) {
  if (id < 1 || id > db_.person_count()) return db::count_children(db_, id, first_child);
  // -1 means not counted yet, because 0 is a valid count. The table is sized at its first use
  // only, so the number of persons must not grow while this object is in use.
  if (child_counts_.empty()) child_counts_.assign(static_cast<size_t>(db_.person_count()) + 1, -1);
  int& n = child_counts_[static_cast<size_t>(id)];
  if (n < 0) n = db::count_children(db_, id, first_child);
  return n;
}

// The text to print for a place. Blank mode gives 22 fill characters whatever the text; otherwise
// a text of blanks becomes as many fill characters, and one that merely begins with a blank is
// kept as it is.
std::string_view GroupReport::place(std::string_view text) const {
  if (blank_mode_) return fills(22);
  if (!text.empty() && text[0] != ' ') return text;  // most places: text from the first column
  // Place texts are 22 characters: one comparison tells a blank one.
  const bool blank = text.size() <= kBlankPlace.size() ? text == kBlankPlace.substr(0, text.size())
                                                       : db::is_blank(text);
  return blank ? fills(text.size()) : text;
}

// Ends the current output line. False means that the output has been stopped, and the caller has
// to return without printing more.
bool GroupReport::emit() {
  out_.emit_line();
  return !out_.stopped();
}

bool GroupReport::emit(const ReportLine& line) {
  line.into(out_);
  return emit();
}

// Notes that the person appears in the report of `subject_`, which must be set before any section
// is printed. The sections call this after emitting the line concerned, so a line at which the
// output stops adds no reference.
void GroupReport::reference(int id, int kind) {
  if (id != 0 && !blank_mode_) add_reference(ref_, id, kind, subject_, out_);
}

// How many blank entries follow the `real` ones of an item. Reports that are not separate have
// none.
int GroupReport::blank_count(int item, int real) const {
  return run_.separate ? run_.options.blank_entries(item, real) : 0;
}

// --- The report -----------------------------------------------------------------------------

void GroupReport::print(int id, Subjects* subjects, const db::PersonRecord* record) {
  // No person has the id -1, so the residence heads gathered for an earlier report cannot be taken
  // for this one's. marriages() sets the id again once its walk is complete.
  heads_of_ = -1;
  // Separate reports each start on a cleared screen; in a continuous run only the first one does.
  if (out_.to_screen() && (run_.separate || first_report_)) out_.clear_screen();
  first_report_ = false;
  out_.show_status();
  // A stop left over from the report before would otherwise make every section below be skipped.
  out_.reset_stop();
  subject_ = id;
  blank_mode_ = false;
  section_printed_ = false;
  const PersonView s = record ? view_from(id, *record) : view_of(id);
  const std::string heading = s.known ? db::short_name(s.rec) : std::string(52, ' ');
  print_report_heading(out_, {heading, id, run_.ids_heading});
  // The page is entered as a negative number, page 12 as -12. It is taken after the heading has
  // been printed.
  if (subjects && subjects->in_set(id))
    subjects->table[static_cast<size_t>(id)] = static_cast<int16_t>(-out_.page_number());
  if (!out_.stopped()) {
    relation_line(s);
    if (!out_.stopped()) subject_section(s);
    if (!out_.stopped()) marriages(s);
    if (!out_.stopped()) children(s);
    if (!out_.stopped()) residences(s);
    if (!out_.stopped()) information(s);
  }
  // The page is ended even when the report was stopped part way. Without `separate` the next
  // report goes on below this one.
  if (run_.separate) out_.end_page();
}

// Prints the same sections as print() for a person who is not known, with blank mode on so that
// every field shows fill characters. There is no relation line, and the id 0 keeps the subject out
// of the references.
void GroupReport::print_worksheet() {
  heads_of_ = -1;
  if (out_.to_screen()) out_.clear_screen();
  out_.show_status();
  out_.reset_stop();
  subject_ = 0;
  blank_mode_ = true;
  section_printed_ = false;
  PersonView blank;
  print_report_heading(out_, {std::string(db::kNameWidth, '_'), 0, false});
  if (!out_.stopped()) subject_section(blank);
  if (!out_.stopped()) marriages(blank);
  if (!out_.stopped()) children(blank);
  if (!out_.stopped()) residences(blank);
  if (!out_.stopped()) information(blank);
  blank_mode_ = false;
  out_.end_page();
}

void GroupReport::relation_line(const PersonView& s) {
  // Both tables and a known subject are needed. Without them, or when no relation is found, no
  // line is printed at all, not even an empty one.
  if (run_.relatives == nullptr || run_.relative_index == nullptr || !s.known) return;
  const auto r =
      rel::describe_relation(*run_.relatives, *run_.relative_index, s.id, s.rec.SEX(), run_.civil);
  if (!r) return;
  out_.put_text(1, 9, "Relation:");
  out_.put_text(11, 12, r->word);
  out_.put_text(25, 8, "Lineage:");
  out_.put_text(33, static_cast<int>(r->lineage.size()), r->lineage);
  emit();
}

// The right half's "Born: ... Died: ... at age" of a parent.
void GroupReport::parent_dates(ReportLine& line, const PersonView& parent) const {
  line.put(67, "Born:");
  line.put(86, "Died:");
  // An unknown parent has both dates filled and no age. The return also keeps the empty record
  // from being read.
  if (!parent.known) {
    line.put(73, fills(11));
    line.put(92, fills(11));
    return;
  }
  put_date11(line, 73, parent.rec.BYEAR(), parent.rec.BMMDD());
  put_date11(line, 92, parent.rec.DYEAR(), parent.rec.DMMDD());
  if (blank_mode_) return;
  // The age is written straight into the line at column 112, and three blanks mean that none could
  // be given. The label before it is therefore put only afterwards.
  const std::string_view age =
      db::age_text(line.cells<db::kAgeWidth>(112), db::age_at_death(parent.rec));
  if (age != "   ") line.put(105, "at age");
}

// The left half describes the subject and the right half, from column 65, the parents. Each
// printed line is composed in `line`, which is replaced by a new one after it is emitted so that
// no text of the line before shows through.
void GroupReport::subject_section(const PersonView& s) {
  const PersonView father = view_of(s.known ? s.rec.FID() : 0);
  const PersonView mother = view_of(s.known ? s.rec.MID() : 0);
  ReportLine line;
  line.put(1, "Name:");
  put_name(line, 9, s, 0);
  line.put(65, "Father:");
  put_name(line, 73, father, s.known ? s.rec.father_link() : 0);
  if (!emit(line)) return;
  reference(s.id, kRefSubject);
  reference(father.id, kRefSubjectFather);
  line = ReportLine();
  line.put(1, "  Born:");
  put_date12(line, 9, 12, s, db::DateKind::kBirth);
  line.put(22, "Where:");
  line.put(29, 22, place(s.birth_place()));
  parent_dates(line, father);
  if (!emit(line)) return;
  line = ReportLine();
  line.put(1, "  Died:");
  put_date12(line, 9, 12, s, db::DateKind::kDeath);
  line.put(22, "Where:");
  line.put(29, 22, place(s.death_place()));
  line.put(65, "Mother:");
  put_name(line, 73, mother, s.known ? s.rec.mother_link() : 0);
  if (!emit(line)) return;
  reference(mother.id, kRefSubjectMother);
  // The mother's dates share their line with the first line of the remarks.
  line = ReportLine();
  parent_dates(line, mother);
  // The dates are placed in the output line but not emitted yet: the first line of remarks is
  // written into the left part of the same line.
  line.into(out_);
  int written = 0;
  if (run_.options.inc(kItemComments) != 'N')
    written = print_comment_block(3, 50, min_count(kItemComments), s.known ? s.rec.COMREC() : 0);
  // With no remarks written, the line with the mother's dates is still waiting and has to be sent
  // here.
  if (written == 0 && !out_.stopped()) emit();
}

// --- Marriages ------------------------------------------------------------------------------

void GroupReport::marriages(const PersonView& s) {
  if (run_.options.inc(kItemSpouse) == 'N') return;
  int blocks = 0;
  // The walk gives the residence heads on the way (residences() needs them).
  residence_heads_.assign(1, s.known ? s.rec.ADDRREC() : 0);
  if (s.known && s.rec.MREC() != 0) {
    db::MarriageWalk walk(db_, s.id, s.rec.MREC());
    db::MarriageRecord m;
    while (walk.next(&m)) {
      // The head is noted before the block is printed, so the list follows the order of the
      // marriages, after the subject's own head in the first place.
      residence_heads_.push_back(m.first_address());
      if (!marriage_block(s, &m, ++blocks)) return;
    }
  }
  // Set only after the whole walk. A stop inside it returns earlier and leaves -1, so a partial
  // list is never marked as this person's.
  heads_of_ = s.id;
  const int blank = blank_count(kItemSpouse, blocks);
  // The old mode is saved and not simply switched off at the end, because print_worksheet() calls
  // this with blank mode already on and needs it for the sections that follow.
  const bool was_blank = blank_mode_;
  blank_mode_ = true;
  for (int k = 0; k < blank; ++k) {
    if (!marriage_block(s, nullptr, ++blocks)) break;
  }
  blank_mode_ = was_blank;
}

bool GroupReport::marriage_block(const PersonView& s, const db::MarriageRecord* m, int block) {
  // A blank block is the same in every report of a run but for "until:", shown from the
  // second block on: its lines are kept the first time and written from them after that.
  std::vector<ReportLine>* const kept = m ? nullptr : &blank_blocks_[block > 1 ? 1 : 0];
  // The kept lines do not include the empty line before the block or the comments after it, so
  // both are produced here each time.
  if (kept && !kept->empty()) {
    if (!emit()) return false;
    for (const ReportLine& line : *kept) {
      if (!emit(line)) return false;
    }
    block_comments(nullptr, PersonView());
    return !out_.stopped();
  }
  // The lines are gathered aside and handed over only at the end of the block. One that is stopped
  // half way is thus never kept, and a later report cannot repeat a fragment.
  std::vector<ReportLine> composed;
  const auto emit_kept = [&](const ReportLine& line) {
    if (kept) composed.push_back(line);
    return emit(line);
  };
  const int spouse_id = m ? m->spouse_of(s.id) : 0;
  const PersonView spouse = view_of(spouse_id);
  const PersonView father = view_of(spouse.known ? spouse.rec.FID() : 0);
  const PersonView mother = view_of(spouse.known ? spouse.rec.MID() : 0);
  std::string_view first_place = kBlankPlace, second_place = kBlankPlace;
  db::PlaceRecord p;
  // The first text is the place of the marriage, the second the place where it ended. Any other
  // type of record leaves both blank.
  if (m && m->place_record() != 0 && db_.read_misc(m->place_record(), &p).ok() &&
      p.RTYPE() == db::kPlaceType) {
    first_place = p.first_place();
    second_place = p.second_place();
  }
  if (!emit()) return false;
  ReportLine line;
  line.put(1, "Spouse:");
  // A marriage that names no spouse says "(Unknown)", while a blank block has no marriage record
  // and goes through put_name(), which gives fill characters to write on.
  if (m && spouse_id == 0) {
    line.put(9, kUnknownSpouse);
    if (run_.print_ids) line.put(9 + 42, kIdTemplate);
  } else {
    put_name(line, 9, spouse, 0);
  }
  line.put(65, "Father:");
  put_name(line, 73, father, spouse.known ? spouse.rec.father_link() : 0);
  if (!emit_kept(line)) return false;
  reference(spouse.id, kRefSpouse);
  reference(father.id, kRefSpouseFather);
  line = ReportLine();
  line.put(1, "  Born:");
  put_date12(line, 9, 12, spouse, db::DateKind::kBirth);
  line.put(22, "Where:");
  line.put(29, 22, place(spouse.birth_place()));
  parent_dates(line, father);
  if (!emit_kept(line)) return false;
  line = ReportLine();
  line.put(1, "  Married:");
  put_date11(line, 12, m ? m->marriage_year() : 0, m ? m->marriage_mmdd() : 0);
  line.put(25, "Where:");
  line.put(32, 22, place(first_place));
  line.put(65, "Mother:");
  put_name(line, 73, mother, spouse.known ? spouse.rec.mother_link() : 0);
  if (!emit_kept(line)) return false;
  reference(mother.id, kRefSpouseMother);
  // The mother's dates share their line with "until:" when it shows, else with "Died:".
  line = ReportLine();
  parent_dates(line, mother);
  std::array<char, db::kDateWidth> e;
  const std::string_view end =
      blank_mode_ ? fills(db::kDateWidth)
                  : db::format_date(e, m ? m->end_year() : 0, m ? m->end_mmdd() : 0, fill());
  // The first block shows "until:" only when there is an end date; later blocks show it always. A
  // first marriage without an end date so takes four lines (Spouse, Born, Married, Died), and a
  // second one five. The test relies on format_date() giving fill characters for a missing date.
  if (block > 1 || end != fills(db::kDateWidth)) {
    line.put(5, "until:");
    line.put(12, end);
    line.put(25, "Where:");
    line.put(32, 22, place(second_place));
    if (!emit_kept(line)) return false;
    // The mother's dates went out with "until:", so "Died:" needs a new line. When "until:" is not
    // shown, "Died:" is added to the line that already holds those dates.
    line = ReportLine();
  }
  line.put(1, "  Died:");
  put_date12(line, 9, 12, spouse, db::DateKind::kDeath);
  line.put(22, "Where:");
  line.put(29, 22, place(spouse.death_place()));
  if (!emit_kept(line)) return false;
  // Reached only when every line was emitted, so a kept block is complete.
  if (kept) *kept = std::move(composed);
  block_comments(m, spouse);
  return !out_.stopped();
}

void GroupReport::block_comments(const db::MarriageRecord* m, const PersonView& spouse) {
  const char inc = run_.options.inc(kItemComments);
  if (inc == 'N') return;
  const int min = min_count(kItemComments);
  const int marriage_chain = m ? m->first_comment() : 0;
  const int spouse_chain = spouse.known ? spouse.rec.COMREC() : 0;
  // Only the setting 'A' brings in the spouse's own comments. With any other setting, or when the
  // spouse has none, the marriage's chain is printed alone, even if it is empty.
  if (inc != 'A' || spouse_chain == 0) {
    print_comment_block(3, 110, min, marriage_chain);
  } else if (marriage_chain == 0) {
    print_comment_block(3, 110, min, spouse_chain);
  } else {
    const int written = print_comment_block(3, 110, 0, marriage_chain, false);
    if (out_.stopped() || !emit()) return;
    // The spouse's chain goes on under the marriage's, so that the block as a whole has
    // at least the minimum count.
    print_comment_block(3, 110, min + (min - written) - 1, spouse_chain, true, false);
  }
}

// --- Children -------------------------------------------------------------------------------

void GroupReport::children(const PersonView& s) {
  if (run_.options.inc(kItemChildren) == 'N') return;
  const int first = s.known ? s.rec.FCH() : 0;
  // No children and no minimum count: the section is left out, heading included.
  if (first == 0 && min_count(kItemChildren) == 0) return;
  // The children are collected before any is printed, so that the loop below can tell whether
  // another one follows. Each is kept with the side, father or mother, through which the walk
  // reached it.
  kids_.clear();
  if (first != 0) {
    db::ChildWalk walk(db_, s.id, first);
    db::PersonRecord c;
    while (walk.next(&c)) kids_.push_back({view_from(walk.current(), c), walk.via_father()});
  }
  if (!emit()) return;
  out_.put_text(1, static_cast<int>(kChildHeading.size()), kChildHeading);
  if (!emit()) return;
  const bool sep = run_.options.SEP() == 'Y';
  int n = 0;
  for (size_t k = 0; k < kids_.size(); ++k) {
    if (!child_row(++n, &kids_[k])) return;
    if (sep && (k + 1 < kids_.size() || min_count(kItemChildren) > 1)) {
      if (!emit()) return;
    }
  }
  const int blank = blank_count(kItemChildren, n);
  if (sep && blank == 1 && !emit()) return;
  const bool was_blank = blank_mode_;
  blank_mode_ = true;
  for (int k = 0; k < blank; ++k) {
    // The numbers run on from the real children: after two children the blank rows are numbered 3,
    // 4 and so on.
    if (!child_row(++n, nullptr)) break;
    // The empty line goes between blank rows, not after the last.
    if (sep && k + 1 < blank && !emit()) break;
  }
  blank_mode_ = was_blank;
}

bool GroupReport::child_row(int n, const Child* child) {
  // Worksheets: "D:" before the dates and "P:" before the first 20 characters of the places.
  const int tag = run_.worksheet ? 2 : 0;
  // A blank row is the same in every report of a run but for its number: its two lines are
  // kept the first time and written from them after that.
  if (!child && blank_row_) {
    // The number goes into a copy, so the kept row stays as it was for the next report.
    ReportLine first = blank_row_->front();
    put_number(first, 1, 2, n);
    return emit(first) && emit(blank_row_->back());
  }
  // One empty view stands for the missing child, so the fields below need no separate path for a
  // blank row: its `known` is false and they show fill.
  static const PersonView kBlank;
  const PersonView& c = child ? child->view : kBlank;
  const int child_id = c.id;
  int other_id = 0, other_link = 0, own_link = 0;
  int spouse_id = 0;
  int own_children = 0;
  db::MarriageRecord m;
  bool married = false;  // the child's first marriage names it
  db::PersonRecord spouse;
  if (child) {
    // The walk tells through which parent the child was reached, and that parent is the subject.
    // If it was the father, `own_link` is the child's father link and the other parent is MID with
    // the mother link; if the mother, the other way round.
    const bool s_is_mother = !child->via_father;
    own_link = s_is_mother ? c.rec.mother_link() : c.rec.father_link();
    other_id = s_is_mother ? c.rec.FID() : c.rec.MID();
    other_link = s_is_mother ? c.rec.father_link() : c.rec.mother_link();
    // A child without a first child of its own needs no count, which saves the walk.
    own_children = c.rec.FCH() != 0 ? children_of(child_id, c.rec.FCH()) : 0;
    // Only a marriage record that names the child counts (a damaged pointer shows fill).
    married = c.rec.MREC() != 0 && db_.read_misc(c.rec.MREC(), &m).ok() &&
              m.RTYPE() == db::kMarriageType && m.next_for(child_id) != -1;
    if (married) {
      spouse_id = m.spouse_of(child_id);
      // A spouse whose record cannot be read is treated as not named, so the row shows "(Unknown)"
      // and no spouse number.
      if (spouse_id != 0 && !db_.read_person(spouse_id, &spouse).ok()) spouse_id = 0;
    }
  }
  ReportLine first;
  put_number(first, 1, 2, n);
  const char marker = db::link_marker(own_link);
  first.put(3, marker != 0 ? marker : '.');
  first.put(5, c.known ? c.rec.SEX() : fill());
  if (c.known) {
    // The name field is 52 wide; the column shows its first 32 characters.
    std::array<char, db::kNameWidth> name;
    first.put(8, kChildNameWidth,
              db::format_name(name, c.rec, run_.name_format, 0, false, child_id));
  } else {
    first.put(8, fills(kChildNameWidth));
  }
  if (tag) first.put(42, "D:");
  put_date12(first, 42 + tag, 12 - tag, c, db::DateKind::kBirth);
  // No children is shown as fill characters and not as a 0.
  if (own_children > 0) {
    put_number(first, 61, 3, own_children);
  } else {
    first.put(61, fills(3));
  }
  if (tag) first.put(66, "D:");
  put_date12(first, 66 + tag, 12 - tag, c, db::DateKind::kDeath);
  if (tag) first.put(90, "D:");
  std::array<char, db::kDateWidth> date;
  // The result may be a view into `date`, which therefore has to live until the text is put into
  // the line.
  const std::string_view married_on =
      married && !blank_mode_ ? db::format_date(date, m.marriage_year(), m.marriage_mmdd(), fill())
                              : fills(db::kDateWidth);
  first.put(90 + tag, 11 - tag, married_on);
  if (run_.print_ids) {
    // The five underscores fall on columns 119 to 123, where the number is written over them.
    first.put(108, "(Spouse ID=_____)");
    if (spouse_id != 0) put_number(first, 119, 5, spouse_id);
  }
  if (!emit(first)) return false;
  reference(child_id, kRefChild);
  ReportLine second;
  if (tag) second.put(42, "P:");
  // On a worksheet the "P:" takes two of the 22 columns, so the place runs from column 44 to 63
  // and its last two characters are cut.
  second.put(42 + tag, 22 - tag, place(c.birth_place()));
  if (tag) second.put(66, "P:");
  second.put(66 + tag, 22 - tag, place(c.death_place()));
  // Three cases: no usable marriage gives fill characters, a marriage without a readable spouse
  // "(Unknown)", and otherwise the first 32 characters of the spouse's name.
  if (!married) {
    second.put(90, fills(kChildNameWidth));
  } else if (spouse_id == 0) {
    second.put(90, kUnknownChildSpouse);
  } else {
    std::array<char, db::kNameWidth> name;
    second.put(90, kChildNameWidth,
               db::format_name(name, spouse, run_.name_format, 0, false, spouse_id));
  }
  if (run_.print_ids) {
    // From column 8 on, the child's number falls on columns 12 to 16 and the other parent's on 29
    // to 33. A blank row keeps the underscores.
    second.put(8, "(ID=_____; Parent ID=_____)");
    if (child) {
      put_number(second, 12, 5, child_id);
      if (other_id != 0) put_number(second, 29, 5, other_id);
      const char om = db::link_marker(other_link);
      if (om != 0) second.put(29, om);
    }
  }
  if (!emit(second)) return false;
  // Kept only after both lines went out. It holds this row's number, which the path at the top
  // replaces.
  if (!child) blank_row_ = {first, second};
  reference(spouse_id, kRefChildSpouse);
  return true;
}

}  // namespace tav::tavgroup
