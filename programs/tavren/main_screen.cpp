/*
 * Turns a FamilyView into lines of text and moves a highlight over those that name a person or a
 * marriage. show() rebuilds lines_ and chooses highlight_ afresh, then show_summary() scrolls top_
 * and paints the rows. move() and highlight() change only highlight_ and repaint from lines_ as it
 * stands, so show() or draw() has to run first. The free functions build the fixed columns that
 * keep the lines aligned.
 */
#include "programs/tavren/main_screen.h"

#include <algorithm>

#include "common/database/date_reader.h"
#include "common/database/display.h"
#include "common/frame/attributes.h"
#include "common/frame/frame_box.h"
#include "common/frame/layout.h"
#include "programs/tavren/screens.h"

namespace tav::tavren {

namespace {

// The date as typed, with its marker when it has one: "3 Feb 1850?".
std::string date_text(int year, int mmdd, char marker = ' ') {
  std::string text = db::typed_date_text(year, mmdd);
  if (marker != ' ') text += marker;
  return text;
}

std::string marriage_line(const MarriageView& m) {
  std::string line = m.spouse > 0 ? person_line("Spouse", m.spouse, m.spouse_record)
                                  : padded("Spouse", 15) + "(unknown)";
  // A spouse line from person_line has 9 + 5 + 1 + 30 = 45 columns before the birth date, so
  // cutting at 45 drops that date and puts the marriage date in its place.
  line = padded(line.substr(0, 45), 45);
  const std::string date = date_text(m.record.marriage_year(), m.record.marriage_mmdd());
  if (!date.empty()) line += " m. " + date;
  if (!m.place.empty()) line += " " + m.place;
  return line.substr(0, size_t(kSummaryWidth));
}

// A line the highlight can stand on: a person, or a marriage whose spouse is unknown.
bool stop(const SummaryLine& l) {
  return l.person != 0 || (l.kind == LineKind::kSpouse && l.marriage != 0);
}

}  // namespace

std::string id_text(int id) {
  std::string s = std::to_string(id);
  // The test keeps the unsigned subtraction from wrapping: 12 gets three blanks, while an ID of
  // six digits gets none and is simply longer.
  return std::string(s.size() < 5 ? 5 - s.size() : 0, ' ') + s;
}

std::string name_of(const db::PersonRecord& p, int width) {
  return trimmed(db::format_name(p, db::kLastFirst, 0, false, 0)).substr(0, size_t(width));
}

std::string padded(std::string s, size_t width) {
  // resize cuts as well as fills, so a longer text loses its end.
  s.resize(width, ' ');
  return s;
}

std::string person_line(std::string_view label, int id, const db::PersonRecord& p) {
  std::string line = padded(std::string(label), 9) + id_text(id) + " " + padded(name_of(p, 30), 30);
  const std::string born =
      date_text(p.BYEAR(), p.BMMDD(), db::date_marker(p.FLAGS(), db::DateKind::kBirth));
  if (!born.empty()) line += " b. " + born;
  return line;
}

std::vector<SummaryLine> summary_lines(const FamilyView& view) {
  std::vector<SummaryLine> lines;
  if (view.id == 0) return lines;
  const int father = view.person.FID(), mother = view.person.MID();
  lines.push_back({father > 0 ? person_line("Father", father, view.father) : "Father", father,
                   LineKind::kParent});
  lines.push_back({mother > 0 ? person_line("Mother", mother, view.mother) : "Mother", mother,
                   LineKind::kParent});
  for (const MarriageView& m : view.marriages) {
    // A rec of 0 marks the group of children without a marriage; its heading has person 0 and kind
    // kOther, so the highlight passes over it.
    if (m.rec != 0) {
      lines.push_back({marriage_line(m), m.spouse, LineKind::kSpouse, m.rec});
    } else {
      lines.push_back({"Children without a marriage", 0, LineKind::kOther});
    }
    for (const ChildView& c : m.children)
      lines.push_back({"  " + person_line("Child", c.id, c.record), c.id, LineKind::kChild, m.rec});
  }
  if (view.cut)
    lines.push_back({"(a chain of this person is damaged: shown as far as it is sound)", 0});
  return lines;
}

void MainScreen::draw(const FamilyView& view) {
  clear_frame_interior(ctx_, 1, 1);
  draw_layout(ctx_, kMainLayout);
  show(view);
}

void MainScreen::show(const FamilyView& view) {
  show_person(view);
  // Copied before lines_ is replaced, since the old person and kind are what the loop below looks
  // for.
  const SummaryLine old = highlighted();
  lines_ = summary_lines(view);
  highlight_ = -1;
  top_ = 0;
  // The first stop is taken as a fallback, and a later stop with the old person and kind replaces
  // it. The loop runs on to the end, so the last match wins.
  for (size_t i = 0; i < lines_.size(); ++i)
    if (stop(lines_[i]) &&
        (highlight_ < 0 || (lines_[i].person == old.person && lines_[i].kind == old.kind)))
      highlight_ = static_cast<int>(i);
  show_summary();
}

void MainScreen::show_person(const FamilyView& view) {
  std::vector<std::string> values(7);
  if (view.id != 0) {
    const db::PersonRecord& p = view.person;
    values[0] = id_text(view.id);
    values[1] = name_of(p, 52);
    values[2] = std::string(1, p.SEX());
    values[3] = date_text(p.BYEAR(), p.BMMDD(), db::date_marker(p.FLAGS(), db::DateKind::kBirth));
    values[4] = view.birth_place;
    values[5] = date_text(p.DYEAR(), p.DMMDD(), db::date_marker(p.FLAGS(), db::DateKind::kDeath));
    values[6] = view.death_place;
  }
  write_values(ctx_, kMainLayout, values);
  set_slot(ctx_, slot::kText);
}

void MainScreen::show_summary() {
  if (highlight_ >= 0) {
    if (highlight_ < top_) top_ = highlight_;
    if (highlight_ >= top_ + kSummaryRows) top_ = highlight_ - kSummaryRows + 1;
  }
  Screen& screen = ctx_.console.screen();
  for (int r = 0; r < kSummaryRows; ++r) {
    // Rows past the last line are written as blanks, which wipes what a longer summary left there.
    const size_t i = static_cast<size_t>(top_ + r);
    const std::string text = i < lines_.size() ? lines_[i].text : std::string();
    set_slot(ctx_, static_cast<int>(i) == highlight_ ? slot::kReverse : slot::kText);
    screen.write_at(kSummaryTop + r, kSummaryColumn, padded(text, kSummaryWidth));
  }
  set_slot(ctx_, slot::kText);
}

bool MainScreen::move(int step) {
  for (int i = highlight_ + step; i >= 0 && i < static_cast<int>(lines_.size()); i += step) {
    if (!stop(lines_[static_cast<size_t>(i)])) continue;
    highlight_ = i;
    show_summary();
    return true;
  }
  return false;
}

SummaryLine MainScreen::highlighted() const {
  return highlight_ >= 0 && highlight_ < static_cast<int>(lines_.size())
             ? lines_[static_cast<size_t>(highlight_)]
             : SummaryLine{};
}

void MainScreen::highlight(LineKind kind, int person, int rec) {
  for (size_t i = 0; i < lines_.size(); ++i) {
    const SummaryLine& l = lines_[i];
    // A rec of 0 accepts any marriage, so the first line of that person and kind is taken. Without
    // a match the highlight stays and nothing is repainted.
    if (l.kind == kind && l.person == person && (rec == 0 || l.marriage == rec)) {
      highlight_ = static_cast<int>(i);
      show_summary();
      return;
    }
  }
}

// Also 0 on a marriage whose spouse is unknown, although that line is a stop; highlighted() gives
// its marriage.
int MainScreen::chosen() const {
  return highlight_ >= 0 && highlight_ < static_cast<int>(lines_.size())
             ? lines_[static_cast<size_t>(highlight_)].person
             : 0;
}

}  // namespace tav::tavren
