// The content of a box, one line per state: the name lines, the birth and death dates and
// places, the "(same as ...)" test, and the marriage blocks. A step that has nothing to
// write lets the next state draw on the same line.
#include <algorithm>

#include "common/database/display.h"
#include "common/database/record_types.h"
#include "common/platform/concat.h"
#include "programs/tavdesch/chart_column.h"

namespace tav::tavdesch {

namespace {

constexpr int kDateText = 14;  // "b." + the 11-character date + the quality mark

// Keeps the text before the first double blank and drops trailing blanks: "ANN LEE  X" gives "ANN
// LEE". Without a double blank the whole text is kept, less its trailing blanks.
std::string up_to_pair(std::string_view s) {
  const size_t pair = s.find("  ");
  std::string out(s.substr(0, pair));
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

std::string capitals(std::string s) {
  for (char& ch : s) {
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
  }
  return s;
}

// The two name lines of the chosen format: surname first for 1 and 2, capitals for 2 and 4.
std::pair<std::string, std::string> name_parts(const db::PersonRecord& p, int format) {
  std::string surname = up_to_pair(p.SURNAME());
  if (format == db::kLastCapsFirst || format == db::kFirstLastCaps) surname = capitals(surname);
  std::string given = up_to_pair(p.GIVEN());
  if (format == db::kFirstLast || format == db::kFirstLastCaps) return {given, surname};
  return {surname, given};
}

// Only the low two bits count, so codes 0 and 4 both give no mark.
std::string link_mark(int code) {
  code &= 3;
  return code == 0 ? std::string() : std::string(1, db::link_marker(code));
}

}  // namespace

// Fills one image line and leaves c.state at the state that draws the next one. States that write
// nothing, or leave room, pass the same Area on within the loop. The borders stand at 2 and DW_ +
// 3 with the data between them: for a width of 15, at 2 and 18, with data in 3 to 17.
void ChartPass::draw(Column& c, int k, Area& d, std::string& image) {
  const BoxLines& L = s_.lines;
  auto border = [&](char left, char right) {
    image[2] = left;
    for (int i = 0; i < DW_; ++i) image[static_cast<size_t>(3 + i)] = L[0];
    image[static_cast<size_t>(DW_ + 3)] = right;
  };
  auto copy_area = [&]() { std::copy(d.text.begin(), d.text.end(), image.begin() + 3); };
  for (;;) {
    const int s = c.state;
    if (s == 1) {
      border(L[3], L[8]);
      c.state = 2;
      return;
    }
    if (s == 9) {
      border(L[4], L[9]);
      c.state = 10;
      return;
    }
    if (s < 1 || s > 9) return;
    if (s == 8) {
      // The bottom border needs a line of its own. If an earlier state has already written here,
      // the text goes out first and the state stays 8, so the next call draws the border.
      if (draw_marriage_line(c, d) && !d.wrote) {
        c.state = 9;
        continue;
      }
      copy_area();
      return;
    }
    const bool more = draw_state(c, k, d);
    if (d.same_as) {
      // A person already drawn elsewhere gets no dates or places here; the box goes straight on to
      // the marriages.
      c.state = 8;
      copy_area();
      return;
    }
    c.state = s + 1;
    if (!more) {
      copy_area();
      return;
    }
  }
}

// States 2 to 7 of the person's own box; true when the next state follows on this line.
bool ChartPass::draw_state(Column& c, int k, Area& d) {
  const db::PersonRecord& p = c.record;
  switch (c.state) {
    case 2:
      // Kept until state 4, which may run on a later line, because references must point to the
      // name line.
      c.name_line = line_;
      if (position_ != nullptr) c.name_at = *position_;
      name_line(p, c.known ? c.person : 0, k, &c, false, d);
      return false;
    case 3:
      if (!s_.options.TL || !c.known) return true;
      second_name_line(p, c.person, d);
      return !d.wrote;
    case 4: {
      // Must come before remember, or the person would find their own entry and be marked as a
      // repeat.
      if (c.known && same_as(c.person, d)) {
        d.same_as = true;
        return false;
      }
      if (c.known) remember(c.person, k, c.name_line, c.name_at, false);
      const bool wrote = c.known && birth_date(p, d);
      // Above 34 columns the place may follow the date. From 27 to 34 the line goes on only when
      // no place is due, so that the death date can share it. A nonzero place record ends the line
      // even if its text proves empty.
      return !wrote || DW_ > 34 || (DW_ > 26 && (!s_.options.PL || !has_place(p)));
    }
    case 5: {
      const bool wrote = c.known && place(p, true, d);
      // The death date joins only if more than 12 columns are left. In a width of 30, "bw." and 13
      // characters leave p at 18, so 13 remain and it fits; one more character ends the line. A
      // clipped place still advances p, so the remainder can be negative.
      return !wrote || d.remaining() > 12;
    }
    case 6: {
      const bool wrote = c.known && death_date(p, d);
      return !wrote || (DW_ > 34 && s_.options.PL);
    }
    case 7:
      return !(c.known && place(p, false, d));
    default:
      return false;
  }
}

bool ChartPass::next_marriage(Column& c) {
  const int rec = c.next_marriage;
  // Inserting the record number fails on a second visit, so a chain 5, 9, 5 ends at the repeat.
  if (rec <= 0 || rec > db_.misc_count() || !c.marriages.insert(rec).second) return false;
  db::MarriageRecord m;
  if (!db_.read_misc(rec, &m).ok() || m.RTYPE() != db::kMarriageType) return false;
  int other = 0;
  // The chain goes on through the link on this person's side of the record; the other side's link
  // belongs to the spouse's chain.
  if (m.spouse1() == c.person) {
    other = m.spouse2();
    c.next_marriage = m.spouse1_next();
  } else if (m.spouse2() == c.person) {
    other = m.spouse1();
    c.next_marriage = m.spouse2_next();
  } else {
    return false;
  }
  c.marriage = m;
  c.spouse = other == 0 ? -1 : other;
  c.spouse_known = other > 0 && db_.read_person(other, &c.spouse_record).ok();
  if (!c.spouse_known) c.spouse_record = db::PersonRecord();
  c.msub = 1;
  return true;
}

// One line of the marriage blocks; true when no marriage is left.
bool ChartPass::draw_marriage_line(Column& c, Area& d) {
  const db::PersonRecord& sp = c.spouse_record;
  // Read once on entry, yet not stale after next_marriage: that sets msub to 1, and case 1 returns
  // before known is used.
  const bool known = c.spouse_known;
  for (;;) {
    if (c.msub == -1 && !next_marriage(c)) c.msub = 0;
    if (c.msub <= 0) return true;
    bool more = false;
    switch (c.msub) {
      case 1:
        // The separator fills a whole line, so it waits with msub unchanged until the next call
        // brings an empty one.
        if (d.wrote) return false;
        d.put(std::string(static_cast<size_t>(DW_), s_.lines[0]));
        c.msub = 2;
        return false;
      case 2:
        c.spouse_line = line_;
        if (position_ != nullptr) c.spouse_at = *position_;
        name_line(sp, known ? c.spouse : 0, 0, nullptr, true, d);
        c.msub = 3;
        return false;
      case 3:
        if (s_.options.TL && known) second_name_line(sp, c.spouse, d);
        more = !d.wrote;
        break;
      case 4: {
        if (known && same_as(c.spouse, d)) {
          // Skips the rest of this block, the marriage date and place included, and moves to the
          // next marriage.
          c.msub = -1;
          return false;
        }
        if (known)
          remember(c.spouse, static_cast<int>(&c - cols_.data()), c.spouse_line, c.spouse_at, true);
        const bool wrote = known && birth_date(sp, d);
        more = !wrote || DW_ > 34 || (DW_ > 26 && (!s_.options.PL || !has_place(sp)));
        break;
      }
      case 5:
        more = !(known && place(sp, true, d));
        break;
      case 6: {
        const db::MarriageRecord& m = c.marriage;
        bool wrote = false;
        if (s_.options.DT && (m.marriage_year() != 0 || m.marriage_mmdd() != 0)) {
          d.put("m." + db::format_date(m.marriage_year(), m.marriage_mmdd()));
          d.p += 1;
          wrote = true;
        }
        more = !wrote || (DW_ > 34 && s_.options.PL);
        break;
      }
      case 7: {
        const std::string where = s_.options.PL && c.marriage.place_record() != 0
                                      ? place_text(c.marriage.place_record(), true)
                                      : std::string();
        // "mw." opens a line, while "w." follows the date already on it.
        if (!up_to_pair(where).empty()) d.put((d.p == 1 ? "mw." : "w.") + where);
        more = up_to_pair(where).empty();
        break;
      }
      case 8: {
        const bool wrote = known && death_date(sp, d);
        more = !wrote || (DW_ > 34 && s_.options.PL);
        break;
      }
      case 9:
        more = !(known && place(sp, false, d));
        // Both exits below bypass the increment after the switch, which would turn -1 into 0 and
        // end the marriages early.
        c.msub = -1;
        if (!more) return false;
        continue;
      default:
        return true;
    }
    ++c.msub;
    if (!more) return false;
  }
}

void ChartPass::name_line(const db::PersonRecord& p, int id, int k, const Column* c, bool spouse,
                          Area& d) {
  std::string text;
  if (spouse) {
    text = "s.";
    if (s_.options.ID && id > 0) text += concat("(", std::to_string(id), ")");
  } else {
    // The parent in c may be either one; this decides whose link mark goes with the order number
    // and whose ID follows the colon. Child 3 with ID 12 and other parent 7 gives "3.(12:7)"
    // before the name when neither link has a mark.
    const bool via_father = c != nullptr && p.FID() == c->parent;
    if (k > 0 && c != nullptr) {
      text = std::to_string(c->order) + link_mark(via_father ? p.father_link() : p.mother_link()) +
             ".";
    }
    if (s_.options.ID && id > 0) {
      text += concat("(", std::to_string(id));
      const int other = via_father ? p.MID() : p.FID();
      if (s_.options.MR && k > 0 && other != 0) {
        text +=
            ":" + std::to_string(other) + link_mark(via_father ? p.mother_link() : p.father_link());
      }
      text += ")";
    }
  }
  if (id <= 0) {
    text += "(Unknown)";
  } else if (s_.options.TL) {
    // Only the first part goes here; second_name_line writes the other, indented two columns.
    text += name_parts(p, s_.name_format).first;
  } else {
    text += up_to_pair(db::format_name(p, s_.name_format, 0, false, 0));
  }
  d.put(text);
}

void ChartPass::second_name_line(const db::PersonRecord& p, int id, Area& d) {
  if (id <= 0) return;
  const std::string second = name_parts(p, s_.name_format).second;
  if (second.empty()) return;
  d.p = 3;
  d.put(second);
}

bool ChartPass::same_as(int id, Area& d) {
  if (id <= 0 || static_cast<size_t>(id) >= drawn_line_.size()) return false;
  const int line = drawn_line_[static_cast<size_t>(id)];
  // Zero or a negative line is no target. Negative means drawn only as a spouse so far, so the
  // person still gets full details in a box of their own.
  if (line <= 0) return false;
  d.put("(same as " + std::to_string(drawn_col_[static_cast<size_t>(id)]) + "," +
        std::to_string(line) + ")");
  return true;
}

void ChartPass::remember(int id, int k, int line, const PagePosition& at, bool spouse) {
  if (id <= 0 || static_cast<size_t>(id) >= drawn_line_.size()) return;
  drawn_col_[static_cast<size_t>(id)] = k;
  // The sign separates spouse entries from own boxes. Callers try same_as first, so a positive
  // entry is not replaced by a negative one.
  drawn_line_[static_cast<size_t>(id)] = spouse ? -line : line;
  if (remember_) remember_(Remembered{id, k, spouse ? -line : line, at});
}

bool ChartPass::birth_date(const db::PersonRecord& p, Area& d) {
  // A year or a month and day alone is enough; only both at zero count as no date.
  if (!s_.options.DT || (p.BYEAR() == 0 && p.BMMDD() == 0)) return false;
  d.put("b." + db::format_date(p.BYEAR(), p.BMMDD()) +
        db::date_marker(p.FLAGS(), db::DateKind::kBirth));
  // Leaves a blank before whatever shares the line.
  d.p += 1;
  static_assert(kDateText == 14);
  return true;
}

bool ChartPass::death_date(const db::PersonRecord& p, Area& d) {
  if (!s_.options.DT || (p.DYEAR() == 0 && p.DMMDD() == 0)) return false;
  d.put("d." + db::format_date(p.DYEAR(), p.DMMDD()) +
        db::date_marker(p.FLAGS(), db::DateKind::kDeath));
  d.p += 1;
  return true;
}

bool ChartPass::has_place(const db::PersonRecord& p) {
  return p.PLACEREC() != 0;
}

// One record holds two places: the first serves birth and marriage, the second death. A number out
// of range, a failed read or another record type gives empty text, which callers treat as no
// place.
std::string ChartPass::place_text(int rec, bool first) {
  if (rec <= 0 || rec > db_.misc_count()) return {};
  db::PlaceRecord place;
  if (!db_.read_misc(rec, &place).ok() || place.RTYPE() != db::kPlaceType) return {};
  return std::string(first ? place.first_place() : place.second_place());
}

bool ChartPass::place(const db::PersonRecord& p, bool birth, Area& d) {
  if (!s_.options.PL || p.PLACEREC() == 0) return false;
  const std::string where = place_text(p.PLACEREC(), birth);
  if (up_to_pair(where).empty()) return false;
  // At the start of a line the label names the event, "bw." or "dw."; after a date "w." is enough.
  // The text goes in untrimmed, so its trailing blanks advance p too.
  d.put(std::string(d.p == 1 ? (birth ? "bw." : "dw.") : "w.") + where);
  d.p += 1;
  return true;
}

}  // namespace tav::tavdesch
