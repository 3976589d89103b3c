// The subject section, the marriage blocks and the children table of a family group report.
#include "programs/tavgroup/group_report.h"

#include "common/database/chains.h"
#include "common/report/line_image.h"

namespace tav::tavgroup {

namespace {

constexpr int kChildNameWidth = 32;
constexpr char kChildHeading[] =
    "   M/F    Child's NAME                    Birth DATE/PLACE  #CH   Death DATE/PLACE       "
    "Last MARRIED/SPOUSE";
constexpr char kIdTemplate[] = "(ID=_____)";
constexpr std::string_view kUnknownChildSpouse = "(Unknown)                       ";  // 32
static_assert(kUnknownChildSpouse.size() == kChildNameWidth);
constexpr std::string_view kBlankPlace = "                      ";
static_assert(kBlankPlace.size() == 22);

}  // namespace

// --- Fields ---------------------------------------------------------------------------------

std::string_view PersonView::birth_place() const {
  return has_places ? places.first_place() : kBlankPlace;
}

std::string_view PersonView::death_place() const {
  return has_places ? places.second_place() : kBlankPlace;
}

PersonView GroupReport::view_of(int id) const {
  PersonView v;
  v.id = id;
  if (id == 0 || !db_.read_person(id, &v.rec).ok()) return v;
  v.known = true;
  if (v.rec.PLACEREC() != 0) {
    v.has_places =
        db_.read_misc(v.rec.PLACEREC(), &v.places).ok() && v.places.RTYPE() == db::kPlaceType;
  }
  return v;
}

std::string_view GroupReport::name_field(const PersonView& p, int link_code) const {
  std::string& name = name_;
  if (p.known) {
    db::format_name(&name, p.rec, run_.name_format, link_code, false, p.id);
  } else {
    name.assign(fills(db::kNameWidth));
  }
  if (run_.print_ids || run_.id_space) {
    name.replace(42, 10, kIdTemplate);
    if (p.known && !blank_mode_) name.replace(46, 5, right_aligned(p.id, 5));
  }
  return name;
}

std::string GroupReport::date12(const PersonView& p, db::DateKind kind) const {
  if (!p.known || blank_mode_) return std::string(11, fill()) + " ";
  const bool birth = kind == db::DateKind::kBirth;
  const int year = birth ? p.rec.BYEAR() : p.rec.DYEAR();
  const int mmdd = birth ? p.rec.BMMDD() : p.rec.DMMDD();
  return db::format_date(year, mmdd, fill()) + db::date_marker(p.rec.FLAGS(), kind);
}

std::string GroupReport::date11(int year, int mmdd) const {
  if (blank_mode_) return std::string(11, fill());
  return db::format_date(year, mmdd, fill());
}

std::string_view GroupReport::place(std::string_view text) const {
  if (blank_mode_) return fills(22);
  return db::is_blank(text) ? fills(text.size()) : text;
}

bool GroupReport::emit() {
  out_.emit_line();
  return !out_.stopped();
}

void GroupReport::reference(int id, int kind) {
  if (id != 0 && !blank_mode_) add_reference(ref_, id, kind, subject_, out_);
}

int GroupReport::min_count(int item) const {
  return run_.separate ? run_.options.count_number(item) : 0;
}

int GroupReport::blank_count(int item, int real) const {
  return run_.separate ? run_.options.blank_entries(item, real) : 0;
}

// --- The report -----------------------------------------------------------------------------

void GroupReport::print(int id, Subjects* subjects) {
  if (out_.to_screen() && (run_.separate || first_report_)) out_.clear_screen();
  first_report_ = false;
  out_.show_status();
  out_.reset_stop();
  subject_ = id;
  blank_mode_ = false;
  section_printed_ = false;
  const PersonView s = view_of(id);
  const std::string heading = s.known ? db::short_name(s.rec) : std::string(52, ' ');
  print_report_heading(out_, {heading, id, run_.ids_heading});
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
  if (run_.separate) out_.end_page();
}

void GroupReport::print_worksheet() {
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
void GroupReport::parent_dates(const PersonView& parent) {
  out_.put_text(67, 5, "Born:");
  out_.put_text(
      73, 11,
      parent.known ? date11(parent.rec.BYEAR(), parent.rec.BMMDD()) : std::string(11, fill()));
  out_.put_text(86, 5, "Died:");
  out_.put_text(
      92, 11,
      parent.known ? date11(parent.rec.DYEAR(), parent.rec.DMMDD()) : std::string(11, fill()));
  const std::string age =
      parent.known && !blank_mode_ ? db::age_text(db::age_at_death(parent.rec)) : "   ";
  if (age != "   ") {
    out_.put_text(105, 6, "at age");
    out_.put_text(112, 3, age);
  }
}

void GroupReport::subject_section(const PersonView& s) {
  const PersonView father = view_of(s.known ? s.rec.FID() : 0);
  const PersonView mother = view_of(s.known ? s.rec.MID() : 0);
  out_.put_text(1, 5, "Name:");
  out_.put_text(9, 52, name_field(s, 0));
  out_.put_text(65, 7, "Father:");
  out_.put_text(73, 52, name_field(father, s.known ? s.rec.father_link() : 0));
  if (!emit()) return;
  reference(s.id, kRefSubject);
  reference(father.id, kRefSubjectFather);
  out_.put_text(1, 7, "  Born:");
  out_.put_text(9, 12, date12(s, db::DateKind::kBirth));
  out_.put_text(22, 6, "Where:");
  out_.put_text(29, 22, place(s.birth_place()));
  parent_dates(father);
  if (!emit()) return;
  out_.put_text(1, 7, "  Died:");
  out_.put_text(9, 12, date12(s, db::DateKind::kDeath));
  out_.put_text(22, 6, "Where:");
  out_.put_text(29, 22, place(s.death_place()));
  out_.put_text(65, 7, "Mother:");
  out_.put_text(73, 52, name_field(mother, s.known ? s.rec.mother_link() : 0));
  if (!emit()) return;
  reference(mother.id, kRefSubjectMother);
  parent_dates(mother);
  int written = 0;
  if (run_.options.inc(kItemComments) != 'N')
    written = print_comment_block(3, 50, min_count(kItemComments), s.known ? s.rec.COMREC() : 0);
  if (written == 0 && !out_.stopped()) emit();
}

// --- Marriages ------------------------------------------------------------------------------

void GroupReport::marriages(const PersonView& s) {
  if (run_.options.inc(kItemSpouse) == 'N') return;
  int blocks = 0;
  if (s.known && s.rec.MREC() != 0) {
    db::MarriageWalk walk(db_, s.id, s.rec.MREC());
    db::MarriageRecord m;
    while (walk.next(&m)) {
      if (!marriage_block(s, &m, ++blocks)) return;
    }
  }
  const int blank = blank_count(kItemSpouse, blocks);
  const bool was_blank = blank_mode_;
  blank_mode_ = true;
  for (int k = 0; k < blank; ++k) {
    if (!marriage_block(s, nullptr, ++blocks)) break;
  }
  blank_mode_ = was_blank;
}

bool GroupReport::marriage_block(const PersonView& s, const db::MarriageRecord* m, int block) {
  const int spouse_id = m ? m->spouse_of(s.id) : 0;
  const PersonView spouse = view_of(spouse_id);
  const PersonView father = view_of(spouse.known ? spouse.rec.FID() : 0);
  const PersonView mother = view_of(spouse.known ? spouse.rec.MID() : 0);
  std::string_view first_place = kBlankPlace, second_place = kBlankPlace;
  db::PlaceRecord p;
  if (m && m->place_record() != 0 && db_.read_misc(m->place_record(), &p).ok() &&
      p.RTYPE() == db::kPlaceType) {
    first_place = p.first_place();
    second_place = p.second_place();
  }
  if (!emit()) return false;
  out_.put_text(1, 7, "Spouse:");
  if (m && spouse_id == 0) {
    std::string unknown = "(Unknown)";
    unknown.resize(52, ' ');
    if (run_.print_ids) unknown.replace(42, 10, kIdTemplate);
    out_.put_text(9, 52, unknown);
  } else {
    out_.put_text(9, 52, name_field(spouse, 0));
  }
  out_.put_text(65, 7, "Father:");
  out_.put_text(73, 52, name_field(father, spouse.known ? spouse.rec.father_link() : 0));
  if (!emit()) return false;
  reference(spouse.id, kRefSpouse);
  reference(father.id, kRefSpouseFather);
  out_.put_text(1, 7, "  Born:");
  out_.put_text(9, 12, date12(spouse, db::DateKind::kBirth));
  out_.put_text(22, 6, "Where:");
  out_.put_text(29, 22, place(spouse.birth_place()));
  parent_dates(father);
  if (!emit()) return false;
  out_.put_text(1, 10, "  Married:");
  out_.put_text(12, 11, m ? date11(m->marriage_year(), m->marriage_mmdd()) : date11(0, 0));
  out_.put_text(25, 6, "Where:");
  out_.put_text(32, 22, place(first_place));
  out_.put_text(65, 7, "Mother:");
  out_.put_text(73, 52, name_field(mother, spouse.known ? spouse.rec.mother_link() : 0));
  if (!emit()) return false;
  reference(mother.id, kRefSpouseMother);
  parent_dates(mother);
  const std::string end = m ? date11(m->end_year(), m->end_mmdd()) : date11(0, 0);
  if (block > 1 || end != std::string(11, fill())) {
    out_.put_text(5, 6, "until:");
    out_.put_text(12, 11, end);
    out_.put_text(25, 6, "Where:");
    out_.put_text(32, 22, place(second_place));
    if (!emit()) return false;
  }
  out_.put_text(1, 7, "  Died:");
  out_.put_text(9, 12, date12(spouse, db::DateKind::kDeath));
  out_.put_text(22, 6, "Where:");
  out_.put_text(29, 22, place(spouse.death_place()));
  if (!emit()) return false;
  block_comments(m, spouse);
  return !out_.stopped();
}

void GroupReport::block_comments(const db::MarriageRecord* m, const PersonView& spouse) {
  const char inc = run_.options.inc(kItemComments);
  if (inc == 'N') return;
  const int min = min_count(kItemComments);
  const int marriage_chain = m ? m->first_comment() : 0;
  const int spouse_chain = spouse.known ? spouse.rec.COMREC() : 0;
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
  if (first == 0 && min_count(kItemChildren) == 0) return;
  struct Child {
    int id;
    db::PersonRecord rec;
    bool via_father;
  };
  std::vector<Child> kids;
  if (first != 0) {
    db::ChildWalk walk(db_, s.id, first);
    db::PersonRecord c;
    while (walk.next(&c)) kids.push_back({walk.current(), c, walk.via_father()});
  }
  if (!emit()) return;
  out_.put_text(1, static_cast<int>(sizeof kChildHeading - 1), kChildHeading);
  if (!emit()) return;
  const bool sep = run_.options.SEP() == 'Y';
  int n = 0;
  for (size_t k = 0; k < kids.size(); ++k) {
    if (!child_row(++n, &kids[k].rec, kids[k].id, kids[k].via_father)) return;
    if (sep && (k + 1 < kids.size() || min_count(kItemChildren) > 1)) {
      if (!emit()) return;
    }
  }
  const int blank = blank_count(kItemChildren, n);
  if (sep && blank == 1 && !emit()) return;
  const bool was_blank = blank_mode_;
  blank_mode_ = true;
  for (int k = 0; k < blank; ++k) {
    if (!child_row(++n, nullptr, 0, false)) break;
    if (sep && k + 1 < blank && !emit()) break;
  }
  blank_mode_ = was_blank;
}

bool GroupReport::child_row(int n, const db::PersonRecord* child, int child_id, bool via_father) {
  const bool ws = run_.worksheet;
  const std::string d = ws ? "D:" : "";
  const std::string p = ws ? "P:" : "";
  PersonView c;
  int other_id = 0, other_link = 0, own_link = 0;
  std::string marriage_date = std::string(11, fill());
  std::string_view spouse_name = fills(kChildNameWidth);
  int spouse_id = 0;
  int own_children = 0;
  if (child) {
    c = view_of(child_id);
    const bool s_is_mother = !via_father;
    own_link = s_is_mother ? child->mother_link() : child->father_link();
    other_id = s_is_mother ? child->FID() : child->MID();
    other_link = s_is_mother ? child->father_link() : child->mother_link();
    own_children = child->FCH() != 0 ? db::count_children(db_, child_id, child->FCH()) : 0;
    if (child->MREC() != 0) {
      db::MarriageRecord m;
      // Only a marriage record that names the child counts (a damaged pointer shows fill).
      if (db_.read_misc(child->MREC(), &m).ok() && m.RTYPE() == db::kMarriageType &&
          m.next_for(child_id) != -1) {
        marriage_date = date11(m.marriage_year(), m.marriage_mmdd());
        spouse_id = m.spouse_of(child_id);
        const PersonView sp = view_of(spouse_id);
        if (spouse_id == 0 || !sp.known) {
          spouse_name = kUnknownChildSpouse;
          spouse_id = 0;
        } else {
          db::format_name(&spouse_name_, sp.rec, run_.name_format, 0, false, spouse_id);
          spouse_name = std::string_view(spouse_name_).substr(0, kChildNameWidth);
        }
      }
    }
  }
  out_.put_text(1, 2, right_aligned(n, 2));
  const char marker = db::link_marker(own_link);
  out_.put_text(3, 1, std::string(1, marker != 0 ? marker : '.'));
  out_.put_text(5, 1, std::string(1, c.known ? c.rec.SEX() : fill()));
  if (c.known) db::format_name(&name_, c.rec, run_.name_format, 0, false, child_id);
  out_.put_text(8, kChildNameWidth, c.known ? std::string_view(name_) : fills(kChildNameWidth));
  out_.put_text(42, 12, d + date12(c, db::DateKind::kBirth));
  out_.put_text(61, 3, own_children > 0 ? right_aligned(own_children, 3) : std::string(3, fill()));
  out_.put_text(66, 12, d + date12(c, db::DateKind::kDeath));
  out_.put_text(90, 11, d + marriage_date);
  if (run_.print_ids) {
    out_.put_text(108, 17, "(Spouse ID=_____)");
    if (spouse_id != 0) out_.put_text(119, 5, right_aligned(spouse_id, 5));
  }
  if (!emit()) return false;
  reference(child_id, kRefChild);
  // Worksheets: "P:" before the first 20 characters of the place.
  out_.put_text(42, 2, p);
  out_.put_text(42 + int(p.size()), 22 - int(p.size()), place(c.birth_place()));
  out_.put_text(66, 2, p);
  out_.put_text(66 + int(p.size()), 22 - int(p.size()), place(c.death_place()));
  out_.put_text(90, kChildNameWidth, spouse_name);
  if (run_.print_ids) {
    out_.put_text(8, 27, "(ID=_____; Parent ID=_____)");
    if (child) {
      out_.put_text(12, 5, right_aligned(child_id, 5));
      if (other_id != 0) out_.put_text(29, 5, right_aligned(other_id, 5));
      const char om = db::link_marker(other_link);
      if (om != 0) out_.put_text(29, 1, std::string(1, om));
    }
  }
  if (!emit()) return false;
  reference(spouse_id, kRefChildSpouse);
  return true;
}

}  // namespace tav::tavgroup
