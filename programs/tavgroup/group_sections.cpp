// The "Remarks:" blocks, the residence section and the four information sections of a
// family group report.
#include <array>

#include "common/database/chains.h"
#include "common/report/family_group_residences.h"
#include "common/report/line_image.h"
#include "programs/tavgroup/group_report.h"

namespace tav::tavgroup {

namespace {

constexpr int kLaterWidth = 110;
// The rules above a section and between its entries, a report width long.
const std::string kDoubleRule(125, '=');
const std::string kSingleRule(125, '-');

std::string_view rtrim(std::string_view s) {
  const size_t end = s.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string_view() : s.substr(0, end + 1);
}

// The text of a comment chain as one string: each record's text without its trailing
// blanks, one blank between two records when the first one ends in a blank (a word split
// over two records joins up). At most `limit` records (the chain walk is bounded too).
std::string chain_text(db::Database& db, int head) {
  std::string text;
  bool blank_between = false;
  db::CommentWalk walk(db, head);
  db::CommentRecord r;
  while (walk.next(&r)) {
    const std::string_view t = r.comment_text();
    if (blank_between && !text.empty()) text += ' ';
    text += rtrim(t);
    blank_between = !t.empty() && t.back() == ' ';
  }
  return text;
}

// Braces by option BKT: "N" leaves braced text out (with the blanks after "}"; one blank
// stands where "{" was unless the text began with it; an unclosed brace drops the rest),
// "S" keeps everything, anything else blanks the braces themselves.
std::string apply_braces(std::string text, char bkt) {
  if (bkt == 'S') return text;
  if (bkt != 'N') {
    for (char& ch : text)
      if (ch == '{' || ch == '}') ch = ' ';
    return text;
  }
  for (size_t open = text.find('{'); open != std::string::npos; open = text.find('{', open)) {
    const size_t close = text.find('}', open);
    if (close == std::string::npos) {
      text.erase(open);
      break;
    }
    size_t after = close + 1;
    while (after < text.size() && text[after] == ' ') ++after;
    if (open == 0) {
      text.erase(0, after);
    } else {
      text[open] = ' ';
      text.erase(open + 1, after - open - 1);
      ++open;
    }
  }
  return text;
}

// The first line of `text` at most `width` wide, cut after the last blank or comma that
// fits (a comma stays on the line, one blank after the cut is dropped), else at `width`.
// Removes the line from `text`.
std::string take_line(std::string& text, int width) {
  const size_t w = static_cast<size_t>(width);
  if (text.size() <= w) {
    std::string line = text;
    text.clear();
    return line;
  }
  size_t cut = std::string::npos;
  for (size_t i = w; i-- > 0;) {
    if (text[i] == ' ' || text[i] == ',') {
      cut = i;
      break;
    }
  }
  std::string line;
  size_t rest = 0;
  if (cut == std::string::npos) {
    line = text.substr(0, w);
    rest = w;
  } else if (text[cut] == ',') {
    line = text.substr(0, cut + 1);
    rest = cut + 1;
  } else {
    line = text.substr(0, cut);
    rest = cut;
  }
  if (rest < text.size() && text[rest] == ' ') ++rest;
  text.erase(0, rest);
  return line;
}

constexpr std::array<const char*, 4> kInfoHeadings = {
    "Medical Information", "Education Information", "Occupation Information",
    "Military Information"};
constexpr std::array<int, 4> kInfoTypes = {db::kMedicalType, db::kEducationType,
                                           db::kOccupationType, db::kMilitaryType};
constexpr std::array<const char*, 4> kInfoTemplates = {
    "Date: ___________  Diagnosis: ____________________  Status: ________  Status Date: "
    "___________",
    "From: ___________  to: ___________  Level: ________  Degree: ____  Subject1: _________  "
    "Subject2: _________",
    "From: ___________  to: ___________  Occupation: ______________________________",
    "From: ___________  to: ___________  Rank: ______________________  Status: ________"};

}  // namespace

int GroupReport::print_comment_block(int c, int first_width, int min_lines, int head, bool filler,
                                     bool label) {
  if (min_lines <= 0 && head == 0) return 0;
  if (label) out_.put_text(c, 8, "Remarks:");
  const std::string text =
      head == 0 ? std::string() : apply_braces(chain_text(db_, head), run_.options.BKT());
  int width = first_width;
  int written = 0;
  size_t start = 0;
  while (start <= text.size() && !text.empty()) {
    size_t brk = text.find('\\', start);
    std::string segment =
        text.substr(start, brk == std::string::npos ? std::string::npos : brk - start);
    do {
      std::string line = take_line(segment, width);
      if (line.empty() && segment.empty() && brk == std::string::npos && written > 0) break;
      out_.put_text(c + 9, width, line);
      ++written;
      width = kLaterWidth;
      if (!emit()) return written;
    } while (!segment.empty());
    if (brk == std::string::npos) break;
    start = brk + 1;
  }
  if (!filler) return written;
  for (; written < min_lines; ++written) {
    out_.put_text(c + 9, width, fills(static_cast<size_t>(width)));
    width = kLaterWidth;
    if (!emit()) return written + 1;
  }
  return written;
}

// --- Residences -----------------------------------------------------------------------------

void GroupReport::residences(const PersonView& s) {
  section_printed_ = false;
  const char inc = run_.options.inc(kItemResidence);
  if (inc == 'N') return;
  const std::vector<int> heads = s.known ? residence_heads(db_, s.id, s.rec) : std::vector<int>{};
  bool any = false;
  for (int h : heads) any = any || h != 0;
  if (!any && min_count(kItemResidence) == 0) return;
  if (!emit()) return;
  out_.put_text(1, 125, kDoubleRule);
  if (!emit()) return;
  out_.put_text(1, 21, "Residence Information");
  if (!emit()) return;
  section_printed_ = true;
  const std::vector<Residence> list = collect_residences(db_, heads);
  for (const Residence& r : list) {
    if (!residence_entry(&r.address, r.comment, false)) return;
  }
  const int blank = blank_count(kItemResidence, static_cast<int>(list.size()));
  const bool was_blank = blank_mode_;
  blank_mode_ = true;
  for (int k = 0; k < blank; ++k) {
    if (!residence_entry(nullptr, 0, false)) break;
  }
  blank_mode_ = was_blank;
}

bool GroupReport::residence_entry(const db::AddressRecord* a, int comment_head, bool underscores) {
  // Blank entries under information entries show underscores whatever the fill.
  const char blank_fill = underscores ? '_' : fill();
  if (!emit()) return false;
  out_.put_text(2, 34, "From: ___________  to: ___________");
  out_.put_text(40, 19, "Phone: ___-___-____");
  const bool real = a != nullptr && !blank_mode_;
  if (real) {
    out_.put_text(8, 11, db::format_date(a->from_year(), a->from_mmdd(), fill()));
    out_.put_text(25, 11, db::format_date(a->to_year(), a->to_mmdd(), fill()));
    auto digits = [](int n, int width) {
      std::string s = std::to_string(n < 0 ? -n : n);
      if (static_cast<int>(s.size()) < width)
        s.insert(0, static_cast<size_t>(width) - s.size(), '0');
      return s.substr(s.size() - static_cast<size_t>(width));
    };
    out_.put_text(47, 3, digits(a->phone_area(), 3));
    out_.put_text(51, 3, digits(a->phone_exchange(), 3));
    out_.put_text(55, 4, digits(a->phone_number(), 4));
    if (out_.image().columns(out_.column_offset() + 47, 12) == "000-000-0000")
      out_.put_text(40, 19, std::string(19, ' '));
  }
  if (!emit()) return false;
  const std::string line1 = real ? std::string(a->line1()) : std::string(30, blank_fill);
  const std::string line2 = real ? std::string(a->line2()) : std::string(30, blank_fill);
  out_.put_text(2, 8, "Address:");
  out_.put_text(11, 30, line1);
  const std::string_view l1 = rtrim(line1);
  int e = 11 + static_cast<int>(l1.size());  // the first of two blanks after the text
  if (l1.empty()) e = 10;
  int l2_col = e;
  if (!l1.empty() && !line2.empty() && line2[0] != ' ') {
    out_.put_text(e, 1, ",");
    l2_col = e + 2;
  }
  if (run_.separate) {
    const int room = std::max(0, 72 - l2_col);
    out_.put_text(l2_col, std::min(30, room), line2);
    out_.put_text(74, 46, "City:                  State:       Z/C:      ");
    out_.put_text(80, 15, real ? std::string(a->city()) : std::string(15, blank_fill));
    out_.put_text(104, 4, real ? std::string(a->state()) : std::string(4, blank_fill));
    out_.put_text(115, 5, real ? std::string(a->zip()) : std::string(5, blank_fill));
  } else {
    const std::string_view rest = rtrim(line2);
    int col = l2_col + static_cast<int>(rest.size());
    out_.put_text(l2_col, 30, rest);
    auto append = [&](std::string_view field, bool comma) {
      if (field.empty() || field[0] == ' ') return;
      if (comma) out_.put_text(col, 1, ",");
      const std::string_view t = rtrim(field);
      out_.put_text(col + 2, static_cast<int>(t.size()), t);
      col += 2 + static_cast<int>(t.size());
    };
    if (real) {
      append(a->city(), true);
      append(a->state(), true);
      append(a->zip(), false);
    }
  }
  if (!emit()) return false;
  if (run_.options.inc(kItemOtherComments) == 'Y')
    print_comment_block(2, kLaterWidth, min_count(kItemOtherComments), real ? comment_head : 0);
  return !out_.stopped();
}

// --- Information sections -------------------------------------------------------------------

void GroupReport::information(const PersonView& s) {
  for (int section = 1; section <= 4; ++section) {
    const int item = section + 4;
    if (run_.options.inc(item) != 'Y') continue;
    const int type = kInfoTypes[static_cast<size_t>(section - 1)];
    const int head = s.known ? s.rec.INFO(type) : 0;
    const int n = min_count(item);
    if (head == 0 && n == 0) continue;
    if (!section_printed_ && !emit()) return;
    section_printed_ = true;
    out_.put_text(1, 125, kDoubleRule);
    if (!emit()) return;
    out_.put_text(1, 30, kInfoHeadings[static_cast<size_t>(section - 1)]);
    if (!emit()) return;
    int printed = 0;
    if (head != 0) {
      db::InfoWalk walk(db_, type, head);
      db::InfoRecord info;
      while (walk.next(&info)) {
        if (printed++ > 0) {
          out_.put_text(1, 125, kSingleRule);
        }
        if (!emit() || !info_entry(section, &info)) return;
      }
    }
    const bool was_blank = blank_mode_;
    blank_mode_ = true;
    for (; printed < n; ++printed) {
      if (printed > 0) out_.put_text(1, 125, kSingleRule);
      if (!emit() || !info_entry(section, nullptr)) break;
    }
    blank_mode_ = was_blank;
    if (out_.stopped()) return;
  }
}

bool GroupReport::info_entry(int section, const db::InfoRecord* info) {
  out_.put_text(2, 110, kInfoTemplates[static_cast<size_t>(section - 1)]);
  const bool real = info != nullptr && !blank_mode_;
  if (real) {
    const std::string d1 = db::format_date(info->date1_year(), info->date1_mmdd(), fill());
    const std::string d2 = db::format_date(info->date2_year(), info->date2_mmdd(), fill());
    switch (section) {
      case 1:
        out_.put_text(8, 11, d1);
        out_.put_text(32, 22, info->diagnosis());
        out_.put_text(62, 8, info->medical_status());
        out_.put_text(85, 11, d2);
        break;
      case 2:
        out_.put_text(8, 11, d1);
        out_.put_text(25, 11, d2);
        out_.put_text(45, 8, info->level());
        out_.put_text(63, 4, info->degree());
        out_.put_text(79, 9, info->subject1());
        out_.put_text(100, 9, info->subject2());
        break;
      case 3:
        out_.put_text(8, 11, d1);
        out_.put_text(25, 11, d2);
        out_.put_text(50, 30, info->occupation());
        break;
      default:
        out_.put_text(8, 11, d1);
        out_.put_text(25, 11, d2);
        out_.put_text(44, 22, info->rank());
        out_.put_text(76, 8, info->military_status());
        break;
    }
  }
  if (!emit()) return false;
  if (run_.options.inc(kItemOtherComments) == 'Y')
    print_comment_block(2, kLaterWidth, min_count(kItemOtherComments),
                        real ? info->first_comment() : 0);
  if (out_.stopped()) return false;
  if (run_.options.inc(kItemOtherAddress) == 'Y') {
    const int head = real ? info->first_address() : 0;
    const int want = min_count(kItemOtherAddress);
    if (head != 0 || want != 0) {
      int shown = 0;
      if (head != 0) {
        db::AddressWalk walk(db_, head);
        db::AddressRecord a;
        const bool was_blank = blank_mode_;
        blank_mode_ = false;
        while (walk.next(&a)) {
          ++shown;
          if (!residence_entry(&a, a.first_comment(), false)) return false;
        }
        blank_mode_ = was_blank;
      }
      const bool was_blank = blank_mode_;
      blank_mode_ = true;
      for (; shown < want; ++shown) {
        if (!residence_entry(nullptr, 0, true)) break;
      }
      blank_mode_ = was_blank;
    }
  }
  return !out_.stopped();
}

}  // namespace tav::tavgroup
