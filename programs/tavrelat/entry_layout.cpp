/*
 * Lays out the entries of a relatives report and writes them line by line. fit_layout settles the
 * width and whether entries need a second line; columns_of then derives the column positions from
 * the same settings, so fit_layout must run first. An EntryWriter fills the line image of the
 * report output and sends it with emit, either in fixed columns or as running text that
 * place_piece wraps. Once heading has run, emit repeats the column header when the line counter is
 * zero. The widths in fit_layout, columns_of, put_header and fixed depend on each other and have
 * to be changed together.
 */
#include "programs/tavrelat/entry_layout.h"

#include <algorithm>
#include <cmath>

#include "common/database/display.h"
#include "common/platform/concat.h"
#include "common/relatives/relation_path.h"
#include "common/report/report_output.h"

namespace tav::tavrelat {

namespace {

constexpr int kRelationWidth = 12;
constexpr int kNameField = 34;
constexpr int kIdBlock = 17;  // 16 columns of IDs and a blank
// Width of a place name; with two blanks after it, it makes the 24 columns that the layout counts
// per place.
constexpr int kPlace = 22;

// A number with its sign position: " 12", "-3".
std::string signed_text(long long n) {
  return concat(n < 0 ? "-" : " ", std::to_string(n < 0 ? -n : n));
}

// The length of signed_text(n), counted without making it (the layout asks for it per entry).
int signed_width(long long n) {
  // Negating in unsigned arithmetic also holds for the smallest long long, whose positive value
  // does not fit the signed type. For -12 the result is 3: two digits and the sign.
  unsigned long long m = n < 0 ? 0ULL - static_cast<unsigned long long>(n) : n;
  int digits = 1;
  for (; m >= 10; m /= 10) ++digits;
  return 1 + digits;
}

// Sets the text to the right with blanks in front; a text longer than the width comes back uncut.
std::string right(std::string s, int width) {
  if (static_cast<int>(s.size()) < width) s.insert(0, static_cast<size_t>(width) - s.size(), ' ');
  return s;
}

// A free-format piece: its text up to its first run of four blanks, without trailing blanks.
std::string piece_of(std::string_view text) {
  // Without such a run find gives npos, and substr then takes the whole text.
  const size_t run = text.find("    ");
  std::string s(text.substr(0, run));
  while (!s.empty() && s.back() == ' ') s.pop_back();
  return s;
}

std::string trimmed(std::string_view text) {
  size_t a = text.find_first_not_of(' ');
  if (a == std::string_view::npos) return {};
  size_t b = text.find_last_not_of(' ');
  return std::string(text.substr(a, b - a + 1));
}

bool is_break(char c) {
  return c == ' ' || c == ',' || c == '.' || c == ';';
}

// Keeps a continued line from starting with the blank or comma that separated it from the line
// before.
void drop_leading_breaks(std::string* s) {
  size_t i = 0;
  while (i < s->size() && is_break((*s)[i])) ++i;
  s->erase(0, i);
}

// A year alone or a month and day alone already count as a date.
bool has_date(int year, int mmdd) {
  return year != 0 || mmdd != 0;
}

// With 'D' a person without a death date gets no age; with 'Y' the result of age_at_death is taken
// as it comes. Other settings give none.
std::optional<int> shown_age(const db::PersonRecord& p, char AGE) {
  if (AGE == 'D' && !has_date(p.DYEAR(), p.DMMDD())) return std::nullopt;
  if (AGE != 'Y' && AGE != 'D') return std::nullopt;
  return db::age_at_death(p);
}

char lnum_flag(int flags) {
  // Builds the character from two bits: 0 gives a blank (32), 1 gives '*' (42), 2 gives '?' (63),
  // and both together give 'I' (73).
  return static_cast<char>(32 + 10 * (flags & 1) + 31 * ((flags >> 1) & 1));
}

// The columns of a run, from the first report column.
struct Columns {
  int lnum = 0, flag = 0, rel = 0, ind = 0, after = 0, name0 = 0, id = 0, det = 0;
  bool id_before = false, id_after = false;
};

// Example with AMAXLV 3, DMAXLV 2, relation and IDs on, not dotted, one line: W1 is 4 and W2 is 3,
// so LNUM starts at 5, its flag at 9, the relation at 11, the indentation at 23, the IDs at 32,
// the name at 49 and the details at 84.
Columns columns_of(const RunLayout& l) {
  Columns c;
  const int W1 = lnum_width(l.AMAXLV), W2 = rgl_width(l.AMAXLV, l.DMAXLV);
  // The 3 covers the blank after RGL, the flag column behind LNUM and the blank after that.
  const int P0 = l.AMAXLV != 0 ? W1 + W2 + 3 : 0;
  const int R = l.options.REL == 'Y' ? kRelationWidth : 0;
  const int I = l.DMAXLV > 0 ? 3 * l.DMAXLV + 1 : 0;
  c.lnum = W2 + 2;
  c.flag = W2 + 2 + W1;
  c.rel = P0 + 1;
  c.ind = c.rel + R;
  c.after = c.ind + I + 2;
  // IDs get no columns of their own when they go to the second line or into running text.
  const bool ids = l.options.ID == 'Y' && !l.ids_second_line && !l.free;
  // Without dots the names share one column and the IDs stand before it. With dots the names move
  // with the level, so the IDs follow the name field, whose right edge is fixed.
  c.id_before = ids && !l.dotted();
  c.id_after = ids && l.dotted();
  c.name0 = c.after + (c.id_before ? kIdBlock : 0);
  c.id = c.id_before ? c.after : c.name0 + kNameField + 1;
  c.det = c.name0 + kNameField + 1 + (c.id_after ? kIdBlock : 0);
  return c;
}

}  // namespace

int lnum_width(int AMAXLV) {
  if (AMAXLV <= 0) return 0;
  // 2^(k) - 1 has as many digits as 2^k, which is never a power of ten.
  const int digits = static_cast<int>(std::floor((AMAXLV + 1) * std::log10(2.0))) + 1;
  // For AMAXLV 10 the largest number is 2047, four digits, and the leading blank makes 5. At least
  // 4 columns are kept so that the heading LNUM fits.
  return std::max(4, digits + 1);
}

int rgl_width(int AMAXLV, int DMAXLV) {
  if (AMAXLV <= 0) return 0;
  const int w = std::max(signed_width(AMAXLV), signed_width(DMAXLV));
  // Three columns are the least that hold the heading RGL.
  return std::max(3, w);
}

void fit_layout(RunLayout* l) {
  const ReportOptions& o = l->options;
  const int W1 = lnum_width(l->AMAXLV), W2 = rgl_width(l->AMAXLV, l->DMAXLV);
  const int P = (l->AMAXLV != 0 ? W1 + W2 + 3 : 0) + (o.REL == 'Y' ? kRelationWidth : 0);
  const int I = l->DMAXLV > 0 ? 3 * l->DMAXLV + 1 : 0;
  // Everything before the name: the margin, the front columns, the indentation room and the
  // two blanks after it.
  const int front = l->margin + P + I + 2;
  l->two_line = l->ids_second_line = false;
  if (l->free) {
    // Running text gets at least 30 columns after the front, even if that is more than the form
    // width.
    l->width = std::max(front + 30, l->form_width);
    return;
  }
  const bool places = o.PLACE == 'Y', marry = o.MARRY == 'Y', ages = o.ages();
  // The 60 are 34 for the name, a blank, 13 for the birth date and 12 for the death date with its
  // mark.
  int w = front + 60;
  if (o.ID == 'Y') w += 17;
  if (o.SEX == 'Y') w += 4;
  if (ages) w += 4;
  if (places) w += 48;
  if (marry) w += ages ? 17 : 13;
  if (places && marry) w += 24;
  // Only places can be moved below their dates, so without them the width stays as added up. With
  // front 12, IDs and places the sum is 137; a form of 132 brings two lines and width 111, and a
  // form of 100 also moves the IDs down and gives 95.
  if (places && w > l->form_width) {
    l->two_line = true;
    // A place below its date needs 24 columns instead of 13 + 24, which saves 13 each for birth
    // and death; the marriage saves its own date width.
    w -= 26;
    if (marry) w -= ages ? 17 : 13;
    if (o.ID == 'Y' && w > l->form_width) {
      l->ids_second_line = true;
      w -= 16;
    }
  }
  l->width = w;
}

// The setting comm decides about braces: 'Y' leaves out the braces with the text in them, 'A'
// turns them into blanks and keeps the text, and other values change nothing. From "ab{cd}ef\gh"
// come "abef" and "gh" with 'Y', but "ab cd ef" and "gh" with 'A'.
std::vector<std::string> comment_lines(const std::vector<std::string>& records, char comm) {
  // The records hold one running text, 38 characters each; "\" ends a line.
  std::string text;
  for (const std::string& r : records) {
    std::string part(std::string_view(r).substr(0, 38));
    // A short record is filled up, so its last word does not run into the first word of the next
    // record.
    part.resize(38, ' ');
    text += part;
  }
  std::vector<std::string> lines;
  bool in_braces = false;
  std::string line;
  // Lines of nothing but blanks are dropped; leading blanks of other lines stay.
  auto push = [&] {
    while (!line.empty() && line.back() == ' ') line.pop_back();
    if (!trimmed(line).empty()) lines.push_back(line);
    line.clear();
  };
  for (char ch : text) {
    if (comm == 'Y') {
      if (ch == '{') in_braces = true;
      // The state lasts across records and line ends: a "\" inside braces ends no line, and a
      // brace that is never closed swallows the rest.
      if (in_braces) {
        if (ch == '}') in_braces = false;
        continue;
      }
    } else if (comm == 'A' && (ch == '{' || ch == '}')) {
      ch = ' ';
    }
    if (ch == '\\') {
      push();
      continue;
    }
    line += ch;
  }
  // The last line need not end with "\".
  push();
  return lines;
}

// --- EntryWriter ----------------------------------------------------------------------------

int EntryWriter::next_page() const {
  return out_.page_number();
}

// The line on which the next emit will put its text. A counter of 10 gives 11. A counter of 0
// gives 3, or 4 once the heading is out, because emit then puts the column header first.
int EntryWriter::next_line() const {
  const int lc = out_.line_counter();
  return std::max(lc, 2) + 1 + (lc == 0 && header_done_ ? 1 : 0);
}

void EntryWriter::emit() {
  if (out_.stopped() || out_.abandoned()) return;
  if (header_done_ && out_.line_counter() == 0) {
    // The entry's line is already composed when the new page is noticed, so it is set aside while
    // the same image carries the header.
    const LineImage saved = out_.image();
    out_.image().blank();
    put_header();
    out_.emit_line();
    // Sending the header can itself end the report; the saved line is then not sent.
    if (out_.stopped() || out_.abandoned()) return;
    out_.image() = saved;
  }
  out_.emit_line();
}

void EntryWriter::blank_line() {
  emit();
}

// There is no person behind this line. That works because put_front uses only the marks and flags
// of the view; the marks are empty and count just as the level.
void EntryWriter::unknown_spouse(int level) {
  EntryView e;
  e.spouse = true;
  e.marks.resize(static_cast<size_t>(level));
  put_front(e);
  // In the dotted form the name stands one level further in than the "SP" mark, as in fixed.
  const int shown = level + (l_.dotted() ? 1 : 0);
  out_.put_text(l_.free && !l_.dotted() ? columns_of(l_).after : name_column(shown), 9,
                "(Unknown)");
  emit();
}

// Only the dotted form uses the level: with the indentation at 23, level 2 starts at 23 + 6 + 2 =
// 31.
int EntryWriter::name_column(int level) const {
  const Columns c = columns_of(l_);
  if (l_.dotted()) return c.ind + 3 * level + 2;
  return c.name0;
}

// The right edge is the same for all levels, so a deeper name in the dotted form has less room.
int EntryWriter::name_field_end() const {
  return columns_of(l_).name0 + kNameField - 1;
}

// Counted in report columns, which begin after the margin, hence the subtraction.
int EntryWriter::text_limit() const {
  return std::min(l_.width, out_.image().width()) - l_.margin;
}

// Steps col by the amounts fixed uses: 4 each for sex and age, 13 for a date alone, 24 for a date
// above its place and 37 for both side by side. Some labels begin one column before their values.
void EntryWriter::put_header() {
  const Columns c = columns_of(l_);
  const ReportOptions& o = l_.options;
  if (l_.AMAXLV != 0) {
    out_.put_text(1, rgl_width(l_.AMAXLV, l_.DMAXLV),
                  right("RGL", rgl_width(l_.AMAXLV, l_.DMAXLV)));
    out_.put_text(c.lnum, lnum_width(l_.AMAXLV), right("LNUM", lnum_width(l_.AMAXLV)));
  }
  if (o.REL == 'Y') out_.put_text(c.rel, kRelationWidth, "RELATION");
  // Running text has no columns after the front to put a heading on.
  if (l_.free) return;
  if (c.id_before || c.id_after) out_.put_text(c.id, 16, "RID  FID  MID");
  out_.put_text(c.name0 + 4, 4, "NAME");
  int col = c.det;
  if (o.SEX == 'Y') {
    out_.put_text(col - 1, 3, "SEX");
    col += 4;
  }
  if (o.ages()) {
    out_.put_text(col - 1, 3, "AGE");
    col += 4;
  }
  out_.put_text(col - 1, 12, " --- BORN --");
  if (o.PLACE == 'Y') {
    if (l_.two_line) {
      out_.put_text(col + 8, 14, " / PLACE -----");
      col += 24;
    } else {
      out_.put_text(col + 13, kPlace, "---- BIRTH PLACE -----");
      col += 37;
    }
  } else {
    col += 13;
  }
  if (o.MARRY == 'Y') {
    const int mw = o.ages() ? 17 : 13;
    out_.put_text(col, o.ages() ? 15 : 11, o.ages() ? "- MARRIED - YRS" : "- MARRIED -");
    if (o.PLACE == 'Y') {
      if (l_.two_line) {
        const int at = o.ages() ? 15 : 11;
        out_.put_text(col + at, 24 - at, "----------");
        col += 24;
      } else {
        out_.put_text(col + mw, kPlace, "--- PLACE MARRIED ----");
        col += mw + 24;
      }
    } else {
      col += mw;
    }
  }
  out_.put_text(col, 11, "--- DIED --");
  if (o.PLACE == 'Y') {
    if (l_.two_line) {
      out_.put_text(col + 8, 14, " / PLACE -----");
    } else {
      out_.put_text(col + 13, kPlace, "-- DEATH/BURIAL SITE -");
    }
  }
}

void EntryWriter::heading(std::string_view label, std::string_view base_name,
                          std::string_view date) {
  out_.put_text(1, static_cast<int>(label.size()), label);
  const std::string name = trimmed(base_name);
  out_.put_text(static_cast<int>(label.size()) + 2, static_cast<int>(name.size()), name);
  emit();
  out_.put_text(1, 9, "Prepared:");
  out_.put_text(11, db::kDateWidth, date);
  emit();
  put_header();
  emit();
  // Set last, so that emit does not add a second column header while the heading itself is being
  // written.
  header_done_ = true;
}

void EntryWriter::put_front(const EntryView& e) {
  const Columns c = columns_of(l_);
  if (l_.AMAXLV != 0) {
    const int W2 = rgl_width(l_.AMAXLV, l_.DMAXLV), W1 = lnum_width(l_.AMAXLV);
    if (e.show_rgl) out_.put_text(1, W2, right(signed_text(e.AGL), W2));
    if (e.root) {
      out_.put_text(c.lnum, W1, right(concat(" ", rel::lineage_digits(e.lineage)), W1));
      out_.put_text(c.flag, 1, std::string(1, lnum_flag(e.root_flags)));
    }
  }
  if (l_.options.REL == 'Y') out_.put_text(c.rel, kRelationWidth, e.relation);
  const int level = static_cast<int>(e.marks.size());
  if (e.spouse) {
    // Without dots the mark has a fixed position whatever the level: with the indentation at 23
    // and DMAXLV 2 it takes columns 27 to 29.
    const int at = l_.dotted() ? c.ind + 3 * level : c.ind + 3 * l_.DMAXLV - 2;
    out_.put_text(at, 3, "SP ");
    return;
  }
  for (int k = 1; k <= level; ++k) {
    const int at = c.ind + 3 * (k - 1);
    const Mark& m = e.marks[static_cast<size_t>(k - 1)];
    // The dotted form shows the number of the last level only and a dot for each one above; the
    // other form prints the whole chain.
    if (l_.dotted() && k < level) {
      out_.put_text(at + 1, 1, ".");
    } else {
      // The low six bits hold the number, so it is at most 63 and fits two columns.
      out_.put_text(at, 2, right(std::to_string(m.birth_order & 63), 2));
      out_.put_text(at + 2, 1, std::string(1, db::link_flag_char(m.flags)));
    }
  }
}

void EntryWriter::entry(const EntryView& e) {
  if (l_.free) {
    free_form(e);
  } else {
    fixed(e);
  }
}

void EntryWriter::fixed(const EntryView& e) {
  const Columns c = columns_of(l_);
  const ReportOptions& o = l_.options;
  const db::PersonRecord& p = *e.person;
  put_front(e);
  // The "SP" mark takes up this level's position in the dotted form, so the spouse's name moves in
  // by one.
  const int level = static_cast<int>(e.marks.size()) + (e.spouse && l_.dotted() ? 1 : 0);
  const int name_col = name_column(level);
  const int name_end = name_field_end();
  out_.put_text(name_col, name_end - name_col + 1, db::format_name(p, l_.name_format, 0, false, 0));
  // For someone listed before, the entry ends with the reference, and IDs, dates and places are
  // not repeated.
  if (e.prior) {
    out_.put_text(name_end + 1, 60,
                  "(see prior reference on page " + std::to_string(e.prior->first) + " line " +
                      std::to_string(e.prior->second) + ")");
    emit();
    return;
  }
  // Takes 15 columns: three numbers of four, a blank after the first and a flag after each of the
  // others. Bits 0 and 1 of FLAGS go with FID, bits 2 and 3 with MID.
  auto id_block = [&](int col) {
    out_.put_text(col, 4, right(std::to_string(e.id), 4));
    out_.put_text(col + 5, 4, right(std::to_string(p.FID()), 4));
    out_.put_text(col + 9, 1, std::string(1, db::link_flag_char(p.FLAGS() & 3)));
    out_.put_text(col + 10, 4, right(std::to_string(p.MID()), 4));
    out_.put_text(col + 14, 1, std::string(1, db::link_flag_char((p.FLAGS() >> 2) & 3)));
  };
  if (c.id_before || c.id_after) id_block(c.id);
  std::vector<std::pair<int, std::string>> second;  // the second line in two-line mode
  int col = c.det;
  if (o.SEX == 'Y') {
    out_.put_text(col, 1, std::string(1, static_cast<char>(p.SEX())));
    col += 4;
  }
  if (o.ages()) {
    out_.put_text(col - 1, 3, db::age_text(shown_age(p, o.AGE)));
    col += 4;
  }
  // Writes at the current col and moves it on, so the calls must follow the order of the headings:
  // birth, marriage, death.
  auto date_column = [&](int year, int mmdd, char mark, const std::string& place) {
    out_.put_text(col, db::kDateWidth, db::format_date(year, mmdd));
    out_.put_text(col + 11, 1, std::string(1, mark));
    if (o.PLACE != 'Y') {
      col += 13;
    } else if (l_.two_line) {
      // A blank place is not queued, so an entry without places does not get an empty second line
      // on their account.
      if (!trimmed(place).empty()) second.emplace_back(col, place);
      col += 24;
    } else {
      out_.put_text(col + 13, kPlace, place);
      col += 37;
    }
  };
  date_column(p.BYEAR(), p.BMMDD(), db::date_marker(p.FLAGS(), db::DateKind::kBirth),
              e.birth_place);
  if (o.MARRY == 'Y') {
    const int mw = o.ages() ? 17 : 13;
    // The column is kept because it must be passed over by its full width even when there is no
    // marriage, or the death date would slip to the left.
    const int start = col;
    if (e.marriage) {
      const db::MarriageRecord& m = e.marriage->record;
      out_.put_text(col, db::kDateWidth, db::format_date(m.marriage_year(), m.marriage_mmdd()));
      if (o.ages()) {
        out_.put_text(col + 12, 3,
                      e.marriage->years ? right(std::to_string(*e.marriage->years), 3) : " ??");
        out_.put_text(col + 15, 1, std::string(1, e.marriage->years_mark));
      }
    }
    if (o.PLACE != 'Y') {
      col = start + mw;
    } else if (l_.two_line) {
      if (e.marriage && !trimmed(e.marriage->place).empty())
        second.emplace_back(start, e.marriage->place);
      col = start + 24;
    } else {
      if (e.marriage) out_.put_text(start + mw, kPlace, e.marriage->place);
      col = start + mw + 24;
    }
  }
  date_column(p.DYEAR(), p.DMMDD(), db::date_marker(p.FLAGS(), db::DateKind::kDeath),
              e.death_place);
  emit();
  // With the IDs down here the second line is written for each full entry, whether it has places
  // or not.
  if (l_.two_line && o.ID == 'Y' && l_.ids_second_line) {
    out_.put_text(c.name0, 26, "RID=     FID=     MID=    ");
    out_.put_text(c.name0 + 4, 4, std::to_string(e.id));
    out_.put_text(c.name0 + 13, 4, std::to_string(p.FID()));
    const char ff = db::link_flag_char(p.FLAGS() & 3);
    // The flag stands directly behind the last digit: for a FID of 123 it comes three columns
    // after the start of the number.
    if (ff != ' ')
      out_.put_text(c.name0 + 13 + static_cast<int>(std::to_string(p.FID()).size()), 1,
                    std::string(1, ff));
    out_.put_text(c.name0 + 22, 4, std::to_string(p.MID()));
    const char mf = db::link_flag_char((p.FLAGS() >> 2) & 3);
    if (mf != ' ')
      out_.put_text(c.name0 + 22 + static_cast<int>(std::to_string(p.MID()).size()), 1,
                    std::string(1, mf));
    for (auto& [at, text] : second) out_.put_text(at, kPlace, text);
    emit();
  } else if (!second.empty()) {
    for (auto& [at, text] : second) out_.put_text(at, kPlace, text);
    emit();
  }
}

// Adds a piece at *col and leaves *col behind it, so that the next piece continues the same line.
// With limit 60 and *col 50, "Born 12 Mar 1850" has room for 11 characters; the last break among
// them is the blank after 12, so "Born 12 " stays and "Mar 1850" opens the next line at
// text_column.
void EntryWriter::place_piece(std::string piece, int text_column, int* col) {
  const int limit = text_limit();
  // The count ends the loop even if text_column itself lies past the limit and no round can place
  // a character.
  for (int guard = 0; !piece.empty() && guard < 1000; ++guard) {
    // Happens when the piece before ended exactly at the limit. Dropping the breaks turns ", SEX="
    // into "SEX=" at the start of a line.
    if (*col > limit) {
      emit();
      *col = text_column;
      drop_leading_breaks(&piece);
      continue;
    }
    const int len = static_cast<int>(piece.size());
    if (*col + len - 1 <= limit) {
      out_.put_text(*col, len, piece);
      *col += len;
      return;
    }
    const int room = limit - *col + 1;
    int cut = -1;
    // Searches backwards for the last break that fits; the break character itself stays on the old
    // line.
    for (int i = room - 1; i >= 0; --i) {
      if (is_break(piece[static_cast<size_t>(i)])) {
        cut = i;
        break;
      }
    }
    // The first word does not fit behind the text already there, so it is tried again on a fresh
    // line before it is cut.
    if (cut < 0 && *col > text_column) {
      emit();
      *col = text_column;
      drop_leading_breaks(&piece);
      continue;
    }
    const int take = cut < 0 ? room : cut + 1;  // a word longer than the line is cut
    out_.put_text(*col, take, piece.substr(0, static_cast<size_t>(take)));
    emit();
    piece.erase(0, static_cast<size_t>(take));
    drop_leading_breaks(&piece);
    *col = text_column;
  }
}

// Writes the entry as one sentence-like text. The pieces share col, bring their own commas and
// blanks, and are sent by place_piece when a line is full; the emit at the end sends the last one.
void EntryWriter::free_form(const EntryView& e) {
  const ReportOptions& o = l_.options;
  const db::PersonRecord& p = *e.person;
  put_front(e);
  const int level = static_cast<int>(e.marks.size()) + (e.spouse && l_.dotted() ? 1 : 0);
  const int text_col = l_.dotted() ? name_column(level) : columns_of(l_).after;
  int col = text_col;
  place_piece(piece_of(db::format_name(p, l_.name_format, 0, false, 0)), text_col, &col);
  if (e.prior) {
    place_piece("(see prior reference on page " + std::to_string(e.prior->first) + " line " +
                    std::to_string(e.prior->second) + ")",
                text_col, &col);
    emit();
    return;
  }
  if (o.ID == 'Y') {
    // A blank flag becomes an empty string, since a blank would leave a gap in running text.
    auto flag = [](int code) {
      const char c = db::link_flag_char(code);
      return c == ' ' ? std::string() : std::string(1, c);
    };
    place_piece("(RID=" + std::to_string(e.id) + ",FID=" + std::to_string(p.FID()) +
                    flag(p.FLAGS() & 3) + ",MID=" + std::to_string(p.MID()) +
                    flag((p.FLAGS() >> 2) & 3) + ")",
                text_col, &col);
  }
  if (o.SEX == 'Y')
    place_piece(", SEX=" + std::string(1, static_cast<char>(p.SEX())), text_col, &col);
  // Appears in one of two places: with 'Y' right after the sex, with 'D' as the closing words
  // after the death.
  const std::optional<int> age = db::age_at_death(p);
  if (o.AGE == 'Y' && age) place_piece(", Age " + trimmed(db::age_text(age)), text_col, &col);
  // With a date and a place this gives ", Born", the date and " in Leeds"; with only a place ",
  // Born in Leeds"; with neither, nothing is written.
  auto event = [&](const char* word, int year, int mmdd, char mark, const std::string& place) {
    const bool dated = has_date(year, mmdd);
    if (dated) {
      std::string s = std::string(", ") + word + " " + trimmed(db::format_date(year, mmdd));
      if (mark != ' ') s += mark;
      place_piece(s, text_col, &col);
    }
    if (o.PLACE == 'Y' && !trimmed(place).empty()) {
      place_piece((dated ? std::string(" in ") : std::string(", ") + word + " in ") +
                      piece_of(trimmed(place)),
                  text_col, &col);
    }
    return dated;
  };
  event("Born", p.BYEAR(), p.BMMDD(), db::date_marker(p.FLAGS(), db::DateKind::kBirth),
        e.birth_place);
  if (o.MARRY == 'Y' && e.marriage) {
    const db::MarriageRecord& m = e.marriage->record;
    event("Married", m.marriage_year(), m.marriage_mmdd(), ' ', e.marriage->place);
    if (e.marriage->years && o.AGE != 'N') {
      place_piece(" for" + db::free_number(*e.marriage->years) + "years", text_col, &col);
    }
  }
  event("Died", p.DYEAR(), p.DMMDD(), db::date_marker(p.FLAGS(), db::DateKind::kDeath),
        e.death_place);
  if (o.AGE == 'D' && age) place_piece(" at age " + trimmed(db::age_text(age)), text_col, &col);
  emit();
}

// The label stands on the first line only. Its 8 columns and a blank give the offset of 9, at
// which the remark lines and their continuations all begin.
void EntryWriter::remarks(const std::vector<std::string>& lines, int level) {
  if (lines.empty()) return;
  const int col = l_.free && !l_.dotted() ? columns_of(l_).after : name_column(level);
  out_.put_text(col, 8, "REMARKS:");
  for (const std::string& line : lines) {
    // Starts again for each remark line, so the line ends in the comment are kept and not run
    // together.
    int at = col + 9;
    place_piece(line, col + 9, &at);
    emit();
    if (out_.stopped() || out_.abandoned()) return;
  }
}

}  // namespace tav::tavrelat
