/*
 * Tests one person's stored dates, ages, sex codes, marriages, children and addresses, and hands
 * each finding to the sink as a Message. The RunTables have to be filled before run(), because
 * several rules look up parents and spouses there instead of reading their records. run() sets id_
 * and person_ for the rules, and some rules leave results for later ones: father_code() the
 * surname and its code, marriages() the spouse list, both read by children(). A rule returns false
 * only when the sink asked to stop, and that false goes straight up to the caller of run().
 */
#include "programs/tavcheck/checks.h"

#include <algorithm>
#include <cstdlib>

#include "common/database/chains.h"
#include "programs/tavcheck/date_rules.h"

namespace tav::tavcheck {

namespace {

// The kind labels of the information chains, by record type 7 ... 10 (11 is not checked).
constexpr std::string_view kInfoKinds[] = {"Education ", "Work ", "Military ", "Health "};

}  // namespace

// Entry 0 is cleared because ID 0 stands for no person; a count of 3 gives 0, 1, 1, 1.
RunTables full_tables(int count) {
  RunTables t;
  t.checked.assign(size_t(count) + 1, 1);
  t.checked[0] = 0;
  return t;
}

void record_person(RunTables& t, int id, const db::PersonRecord& person) {
  // The size comes from `checked`, so that table must be set up first; IDs beyond it are dropped
  // below.
  if (t.birth_year.size() < t.checked.size()) {
    t.birth_year.resize(t.checked.size(), 0);
    t.sex.resize(t.checked.size(), '\0');
  }
  if (id <= 0 || size_t(id) >= t.birth_year.size()) return;
  t.birth_year[size_t(id)] = int16_t(person.BYEAR());
  t.sex[size_t(id)] = person.SEX();
}

// Without the tables year_of() gives 0 and sex_of() '\0': the parent and spouse age tests would
// pass over everyone, while option 10 would take parents within range for the wrong sex.
bool needs_tables(const Parameters& p) {
  for (int n : {2, 3, 4, 5, 10, 11}) {
    if (p.option(n)) return true;
  }
  return false;
}

// The order matters: father_code() and marriages() must come before children(), which uses what
// they leave behind.
const PersonChecks::Rule PersonChecks::kRules[] = {
    &PersonChecks::father_code,    &PersonChecks::person_dates, &PersonChecks::sex_code,
    &PersonChecks::sex_of_parents, &PersonChecks::age,          &PersonChecks::age_of_parents,
    &PersonChecks::marriages,      &PersonChecks::children,     &PersonChecks::addresses,
    &PersonChecks::information,
};

bool PersonChecks::run(int id, const db::PersonRecord& person) {
  id_ = id;
  person_ = &person;
  // Spouses left from the person before would hide an unmarried parent in children().
  spouses_.clear();
  for (Rule rule : kRules) {
    if (!(this->*rule)()) return false;
  }
  return true;
}

bool PersonChecks::report(int option, const Message& message) {
  return sink_.error(option, id_, message);
}

// Option 8 compares the children of a man with his surname and its Soundex code.
bool PersonChecks::father_code() {
  // children() reads these two fields under the same condition, so they are fresh whenever they
  // are used; for other persons the old values stay but are not read.
  if (option(8) && person_->SEX() == s_.p.MSC()) {
    father_surname_.assign(person_->SURNAME());
    father_code_ = soundex(father_surname_);
  }
  return true;
}

bool PersonChecks::person_dates() {
  if (!option(1) || !s_.p.ND()) return true;
  const db::PersonRecord& p = *person_;
  const int by = p.BYEAR(), dy = p.DYEAR(), year = s_.current_year;
  DateText room;
  // Both years go along, so the message can add the birth year when it lies after the death year.
  auto death = [&] {
    return report(1, invalid_date(label::kPerson, "", label::kDeath,
                                  report_date(dy, p.DMMDD(), s_.date_code, room), by, dy));
  };
  // The extra comparison catches a birth year of 9999, which valid_date() lets through; for the
  // death year below, 9999 is accepted.
  if (!valid_date(by, p.BMMDD(), year) || by > year) {
    if (!report(1, invalid_date(label::kPerson, "", label::kBirth,
                                report_date(by, p.BMMDD(), s_.date_code, room), 0, 0)))
      return false;
  }
  if (!valid_date(dy, p.DMMDD(), year) || (dy < 9999 && dy > year)) {
    if (!death()) return false;
  }
  if (dy > 0 && dy < by) return death();
  return true;
}

bool PersonChecks::sex_code() {
  const char sex = person_->SEX();
  if (option(9) && sex != s_.p.MSC() && sex != s_.p.FSC()) return report(9, invalid_sex(sex));
  return true;
}

bool PersonChecks::sex_of_parents() {
  if (!option(10)) return true;
  const int father = person_->FID(), mother = person_->MID();
  // An ID of 0 is out of range, so a parent who is not recorded is skipped, but one recorded with
  // any other sex character is reported.
  if (s_.tables.in_range(father) && s_.tables.sex_of(father) != s_.p.MSC()) {
    if (!report(10, sex_of_parent(true, s_.tables.sex_of(father)))) return false;
  }
  if (s_.tables.in_range(mother) && s_.tables.sex_of(mother) != s_.p.FSC()) {
    return report(10, sex_of_parent(false, s_.tables.sex_of(mother)));
  }
  return true;
}

bool PersonChecks::age() {
  const int by = person_->BYEAR(), dy = person_->DYEAR();
  if (!option(2) || dy == db::kUnknownDateYear || by == 0) return true;
  // Without a death year the age runs to the current year: born 1860 with current year 1980 gives
  // 120, reported if HIAGE is lower. A negative age is reported too.
  const int age = (dy > 0 ? dy : s_.current_year) - by;
  if (age < 0 || age > ages_.HIAGE) return report(2, questionable_age(age));
  return true;
}

bool PersonChecks::age_of_parents() {
  const int by = person_->BYEAR();
  if (!option(5) || by == 0) return true;
  for (bool father : {true, false}) {
    const int parent = father ? person_->FID() : person_->MID();
    const int year = s_.tables.year_of(parent);
    if (year == 0 || by <= 0) continue;
    // The parent's year counts by its magnitude, so 1935 and -1935 both give 15 for a child born
    // in 1950. A parent without a year was skipped above.
    const int age = by - std::abs(year);
    if (age < ages_.PYA || age > ages_.POA) {
      if (!report(5, age_of_parent(father, age))) return false;
    }
  }
  return true;
}

bool PersonChecks::marriages() {
  const Parameters& p = s_.p;
  // Option 6 has no test in marriage(); it is listed because children() needs the spouse list
  // collected here.
  const bool wanted = option(3) || option(4) || option(6) || option(7) || option(11) ||
                      (option(1) && (p.MD() || p.AD()));
  if (!wanted || person_->MREC() == 0) return true;
  db::MarriageWalk walk(s_.db, id_, person_->MREC());
  db::MarriageRecord m;
  while (walk.steps() < kMaxMarriages && walk.next(&m)) {
    const int spouse = m.spouse_of(id_);
    spouses_.push_back(spouse);
    if (!marriage(m, spouse)) return false;
  }
  return true;
}

// The tests up to the age at marriage concern this person's side and run for both partners; those
// after the early return concern the couple. With 12 and 30 both checked, the couple is compared
// at 12 and skipped at 30. A spouse marked -1 after an error still counts as checked, hence the
// test for non-zero.
bool PersonChecks::marriage(const db::MarriageRecord& m, int spouse) {
  const Parameters& p = s_.p;
  const int by = person_->BYEAR();
  if (option(1) && p.MD()) {
    if (!begin_end(label::kMarriage, "", m.marriage_year(), m.marriage_mmdd(), m.end_year(),
                   m.end_mmdd()))
      return false;
  }
  if (option(7) && spouse == 0 && m.marriage_year() == 0 && m.marriage_mmdd() == 0 &&
      m.end_year() == 0 && m.end_mmdd() == 0 && m.spouse1_next() == 0 && m.first_comment() == 0 &&
      m.place_record() == 0) {
    if (!report(7, blank_marriage())) return false;
  }
  // Only years are compared: born 1920 and married 1934 gives 14, reported if MYA is 15.
  if (option(3) && by != 0 && m.marriage_year() > 0) {
    const int age = m.marriage_year() - by;
    if (age < ages_.MYA || age > ages_.MOA) {
      if (!report(3, age_at_marriage(spouse, age))) return false;
    }
  }
  // A couple of two checked persons is compared once, from the side of the lower ID; its
  // address chain is checked then too.
  if (spouse < id_ && s_.tables.in_range(spouse) && s_.tables.checked[size_t(spouse)] != 0)
    return true;
  if (option(1) && p.AD() && m.first_address() != 0) {
    if (!address_chain(label::kMarriage, m.first_address())) return false;
  }
  // The tests below read the spouse from the tables, so a missing or out-of-range spouse ends
  // here.
  if (!s_.tables.in_range(spouse)) return true;
  if (option(4) && by != 0) {
    const int q = s_.tables.year_of(spouse);
    const int difference = std::abs(by - std::abs(q));
    if (q != 0 && difference > ages_.MDIF) {
      if (!report(4, age_of_spouse(spouse, difference))) return false;
    }
  }
  if (option(11) && s_.tables.sex_of(spouse) == person_->SEX())
    return report(11, same_sex_spouse(spouse));
  return true;
}

bool PersonChecks::children() {
  const Parameters& p = s_.p;
  const bool father = person_->SEX() == p.MSC();
  if (!(option(6) || (option(8) && father)) || person_->FCH() == 0) return true;
  db::ChildWalk walk(s_.db, id_, person_->FCH());
  db::PersonRecord child;
  while (walk.next(&child)) {
    const int child_id = walk.current();
    // The other parent is the one whose chain the walk is not following.
    const int other = walk.via_father() ? child.MID() : child.FID();
    // An unrecorded other parent (0) is no finding; any other must be among the spouses that
    // marriages() collected.
    if (option(6) && other != 0 &&
        std::find(spouses_.begin(), spouses_.end(), other) == spouses_.end()) {
      if (!report(6, unmarried_parent(walk.via_father(), child_id))) return false;
    }
    // Children flagged as adopted by the father are not held to his surname.
    if (option(8) && father && (child.FLAGS() & db::person_flags::kFatherAdoptive) == 0) {
      const bool differs = (p.SE() && child.SURNAME() != father_surname_) ||
                           (p.SS() && soundex(child.SURNAME()) != father_code_);
      if (differs && !report(8, father_child_surname(child_id, p.SS()))) return false;
    }
  }
  return true;
}

bool PersonChecks::begin_end(std::string_view kind, std::string_view address, int begin_year,
                             int begin_mmdd, int end_year, int end_mmdd) {
  const int year = s_.current_year;
  DateText room;
  // A begin year of 9999 is reported as lying after the current year, whereas the end date below
  // may carry it.
  if (!valid_date(begin_year, begin_mmdd, year) || begin_year > year) {
    if (!report(1, invalid_date(kind, address, label::kBegin,
                                report_date(begin_year, begin_mmdd, s_.date_code, room), 0, 0)))
      return false;
  }
  auto end = [&] {
    return report(
        1, invalid_date(kind, address, label::kEnd,
                        report_date(end_year, end_mmdd, s_.date_code, room), begin_year, end_year));
  };
  if (!valid_date(end_year, end_mmdd, year) || (end_year < 9999 && end_year > year)) {
    if (!end()) return false;
  }
  // Begin 1950 with end 1940 passes both date tests and is caught here, by years alone; an end
  // year of 0 is not compared.
  if (end_year > 0 && begin_year > end_year) return end();
  return true;
}

bool PersonChecks::address_chain(std::string_view kind, int head) {
  db::AddressWalk walk(s_.db, head);
  db::AddressRecord a;
  while (walk.next(&a)) {
    if (!begin_end(kind, label::kAddress, a.from_year(), a.from_mmdd(), a.to_year(), a.to_mmdd()))
      return false;
  }
  return true;
}

bool PersonChecks::addresses() {
  if (!option(1) || !s_.p.AD() || person_->ADDRREC() == 0) return true;
  return address_chain(label::kPersonal, person_->ADDRREC());
}

bool PersonChecks::information() {
  if (!option(1) || !s_.p.OD()) return true;
  for (int type = 7; type <= 10; ++type) {
    // Type 7 takes label 0 and type 10 label 3, so a longer loop needs a longer kInfoKinds.
    const std::string_view kind = kInfoKinds[type - 7];
    if (person_->INFO(type) == 0) continue;
    db::InfoWalk walk(s_.db, type, person_->INFO(type));
    db::InfoRecord r;
    while (walk.next(&r)) {
      if (!begin_end(kind, "", r.date1_year(), r.date1_mmdd(), r.date2_year(), r.date2_mmdd()))
        return false;
      // Addresses hanging on an information record are reported under that record's label.
      if (s_.p.AD() && r.first_address() != 0 && !address_chain(kind, r.first_address()))
        return false;
    }
  }
  return true;
}

}  // namespace tav::tavcheck
