// The "Remarks:" blocks, the residence section and the four information sections of a
// family group report.
#include <array>

#include "common/database/chains.h"
#include "common/report/family_group_residences.h"
#include "common/report/line_image.h"
#include "programs/tavgroup/group_report.h"

namespace tav::tavgroup {

namespace {

// From column 11, where the text of a block at column 2 begins, a line this wide ends at column
// 120, inside the report's 125 columns.
constexpr int kLaterWidth = 110;
// Blank and underscore fields of an address entry (30 columns at most).
constexpr std::string_view kBlankField = "                              ";
constexpr std::string_view kUnderscoreField = "______________________________";
static_assert(kBlankField.size() == 30 && kUnderscoreField.size() == 30);
// The rules above a section and between its entries, a report width long.
const std::string kDoubleRule(125, '=');
const std::string kSingleRule(125, '-');

std::string_view rtrim(std::string_view s) {
  const size_t end = s.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string_view() : s.substr(0, end + 1);
}

// The text of a comment chain into `text` (its buffer reused): each record's text without
// its trailing blanks, one blank between two records when the first one ends in a blank (a
// word split over two records joins up). The chain walk is bounded.
void chain_text(db::Database& db, int head, std::string* text) {
  // The blank owed after a record is added only when the next one arrives, so the text never ends
  // in it. "Smi" and "th" give "Smith"; "born " and "in" give "born in". While the text is still
  // empty no blank is added, so a blank first record does not indent the block.
  text->clear();
  bool blank_between = false;
  db::CommentWalk walk(db, head);
  db::CommentRecord r;
  while (walk.next(&r)) {
    const std::string_view t = r.comment_text();
    if (blank_between && !text->empty()) *text += ' ';
    *text += rtrim(t);
    blank_between = !t.empty() && t.back() == ' ';
  }
}

// Braces by option BKT: "N" leaves braced text out (with the blanks after "}"; one blank
// stands where "{" was unless the text began with it; an unclosed brace drops the rest),
// "S" keeps everything, anything else blanks the braces themselves.
void apply_braces(std::string& text, char bkt) {
  if (bkt == 'S') return;
  if (bkt != 'N') {
    for (char& ch : text)
      if (ch == '{' || ch == '}') ch = ' ';
    return;
  }
  // A "{" is closed by the first "}" after it; braces do not nest. "a {b}  c" becomes "a  c": the
  // blank before the brace stays and one more takes the brace's place.
  for (size_t open = text.find('{'); open != std::string::npos; open = text.find('{', open)) {
    const size_t close = text.find('}', open);
    if (close == std::string::npos) {
      text.erase(open);
      break;
    }
    size_t after = close + 1;
    while (after < text.size() && text[after] == ' ') ++after;
    // At the start of the text the brace leaves no blank, and the search begins again at 0, so
    // "{a}{b}x" becomes "x".
    if (open == 0) {
      text.erase(0, after);
    } else {
      text[open] = ' ';
      text.erase(open + 1, after - open - 1);
      ++open;
    }
  }
}

// The first line of `text` at most `width` wide, cut after the last blank or comma that
// fits (a comma stays on the line, one blank after the cut is dropped), else at `width`.
// Removes the line from `text`.
std::string_view take_line(std::string_view& text, int width) {
  // The width must be at least 1: with 0 nothing might be taken from the text, and a caller that
  // loops until it is empty would not end.
  const size_t w = static_cast<size_t>(width);
  if (text.size() <= w) {
    const std::string_view line = text;
    text = {};
    return line;
  }
  size_t cut = std::string_view::npos;
  // The scan runs backwards from the last column that fits. "Paris, France" at width 8 finds the
  // blank at index 6, at width 6 the comma at index 5; both give "Paris," and leave "France".
  for (size_t i = w; i-- > 0;) {
    if (text[i] == ' ' || text[i] == ',') {
      cut = i;
      break;
    }
  }
  // The line ends at the cut, after it for a comma.
  size_t rest = w;
  if (cut != std::string_view::npos) rest = text[cut] == ',' ? cut + 1 : cut;
  const std::string_view line = text.substr(0, rest);
  // This also keeps the loop of the caller moving: when the cut is a blank at index 0 the line is
  // empty, but that blank is still removed.
  if (rest < text.size() && text[rest] == ' ') ++rest;
  text.remove_prefix(rest);
  return line;
}

// This table and the next two are indexed by section - 1 and must keep the same order.
constexpr std::array<const char*, 4> kInfoHeadings = {
    "Medical Information", "Education Information", "Occupation Information",
    "Military Information"};
constexpr std::array<int, 4> kInfoTypes = {db::kMedicalType, db::kEducationType,
                                           db::kOccupationType, db::kMilitaryType};
// The templates are written from column 2, so offset 6, the first underscore of the first date,
// lands on column 8. The columns in info_entry() are counted from these texts; moving a label here
// means moving its fields there.
constexpr std::array<const char*, 4> kInfoTemplates = {
    "Date: ___________  Diagnosis: ____________________  Status: ________  Status Date: "
    "___________",
    "From: ___________  to: ___________  Level: ________  Degree: ____  Subject1: _________  "
    "Subject2: _________",
    "From: ___________  to: ___________  Occupation: ______________________________",
    "From: ___________  to: ___________  Rank: ______________________  Status: ________"};

}  // namespace

// The text is split at backslashes, which force a line break, and each piece is wrapped by
// take_line(). Lines are counted before the job's answer is looked at, so the result includes the
// line at which the report stopped.
int GroupReport::print_comment_block(int c, int first_width, int min_lines, int head, bool filler,
                                     bool label) {
  // Without text and without a minimum nothing is touched, not even the label.
  if (min_lines <= 0 && head == 0) return 0;
  if (label) out_.put_text(c, 8, "Remarks:");
  if (head == 0) {
    remarks_.clear();
  } else {
    chain_text(db_, head, &remarks_);
    apply_braces(remarks_, run_.options.BKT());
  }
  const std::string_view text = remarks_;
  int width = first_width;
  int written = 0;
  size_t start = 0;
  while (start <= text.size() && !text.empty()) {
    size_t brk = text.find('\\', start);
    std::string_view segment =
        text.substr(start, brk == std::string_view::npos ? std::string_view::npos : brk - start);
    // The body runs at least once for each piece, so two backslashes in a row give an empty line.
    do {
      const std::string_view line = take_line(segment, width);
      // A backslash at the very end of the text leaves an empty last piece, which is not printed
      // as a line of its own.
      if (line.empty() && segment.empty() && brk == std::string_view::npos && written > 0) break;
      out_.put_text(c + 9, width, line);
      ++written;
      width = kLaterWidth;
      if (!emit()) return written;
    } while (!segment.empty());
    if (brk == std::string_view::npos) break;
    start = brk + 1;
  }
  if (!filler) return written;
  // Filler tops up the real lines: one line of text with a minimum of 3 is followed by two filler
  // lines.
  for (; written < min_lines; ++written) {
    out_.put_text(c + 9, width, fills(static_cast<size_t>(width)));
    width = kLaterWidth;
    // The loop's own increment is skipped by this return, hence the + 1.
    if (!emit()) return written + 1;
  }
  return written;
}

// --- Residences -----------------------------------------------------------------------------

void GroupReport::residences(const PersonView& s) {
  section_printed_ = false;
  const char inc = run_.options.inc(kItemResidence);
  // Here only "N" leaves the section out, while the information sections print only for "Y".
  if (inc == 'N') return;
  // The heads as residence_heads() gives them, from the marriage walk when it was made.
  if (heads_of_ != s.id || !s.known) {
    residence_heads_ = s.known ? residence_heads(db_, s.id, s.rec) : std::vector<int>{};
  }
  const std::vector<int>& heads = residence_heads_;
  bool any = false;
  for (int h : heads) any = any || h != 0;
  if (!any && min_count(kItemResidence) == 0) return;
  if (!emit()) return;
  out_.put_text(1, 125, kDoubleRule);
  if (!emit()) return;
  out_.put_text(1, 21, "Residence Information");
  if (!emit()) return;
  // Tells information() that a section came before, so that its first rule follows without a
  // further line.
  section_printed_ = true;
  const std::vector<Residence> list = collect_residences(db_, heads);
  for (const Residence& r : list) {
    if (!residence_entry(&r.address, r.comment, false)) return;
  }
  const int blank = blank_count(kItemResidence, static_cast<int>(list.size()));
  const bool was_blank = blank_mode_;
  // The old mode is put back below, also after a stop: the loop breaks instead of returning.
  blank_mode_ = true;
  for (int k = 0; k < blank; ++k) {
    if (!residence_entry(nullptr, 0, false)) break;
  }
  blank_mode_ = was_blank;
}

// Prints one entry: a line ahead of it, the dates and phone, the address, then the comments. A
// null record or blank mode gives the blank form. The result is false once the report has stopped,
// and callers must then print no more.
bool GroupReport::residence_entry(const db::AddressRecord* a, int comment_head, bool underscores) {
  // Blank entries under information entries show underscores whatever the fill.
  if (!emit()) return false;
  ReportLine line;
  line.put(2, 34, "From: ___________  to: ___________");
  line.put(40, 19, "Phone: ___-___-____");
  const bool real = a != nullptr && !blank_mode_;
  if (real) {
    std::array<char, db::kDateWidth> d;
    line.put(8, 11, db::format_date(d, a->from_year(), a->from_mmdd(), fill()));
    line.put(25, 11, db::format_date(d, a->to_year(), a->to_mmdd(), fill()));
    // The last `width` digits of a phone number part, zero-padded.
    const auto put_digits = [&](int c, size_t width, int n) {
      // The digits are filled from the right: 7 in three columns gives "007", 12345 gives "345".
      const std::span<char> digits = line.cells(c, width);
      long v = n < 0 ? -static_cast<long>(n) : n;
      for (size_t i = digits.size(); i-- > 0; v /= 10) digits[i] = static_cast<char>('0' + v % 10);
    };
    put_digits(47, 3, a->phone_area());
    put_digits(51, 3, a->phone_exchange());
    put_digits(55, 4, a->phone_number());
    // The dashes of the label text are still at columns 50 and 54, so a phone of zeros reads
    // exactly like this; label and number are then blanked together.
    if (line.text(47, 12) == "000-000-0000")
      line.put(40, 19, std::string_view(kBlankField.data(), 19));
  }
  if (!emit(line)) return false;
  line = ReportLine();
  // A blank entry's fields: fill characters, or underscores under information entries.
  const auto blank = [&](size_t n) {
    return underscores ? std::string_view(kUnderscoreField).substr(0, n) : fills(n);
  };
  const std::string_view line1 = real ? a->line1() : blank(30);
  const std::string_view line2 = real ? a->line2() : blank(30);
  line.put(2, 8, "Address:");
  line.put(11, 30, line1);
  const std::string_view l1 = rtrim(line1);
  // A first line of 10 characters gives 21: the comma goes to column 21 and the second line to 23.
  // Without a first line the second one starts at column 10, right behind "Address:".
  int e = 11 + static_cast<int>(l1.size());  // the first of two blanks after the text
  if (l1.empty()) e = 10;
  int l2_col = e;
  if (!l1.empty() && !line2.empty() && line2[0] != ' ') {
    line.put(e, 1, ",");
    l2_col = e + 2;
  }
  if (run_.separate) {
    // The second line must end by column 71, which leaves two blanks before "City:". After a full
    // first line it starts at column 43 and is cut to 29 characters.
    const int room = std::max(0, 72 - l2_col);
    line.put(l2_col, std::min(30, room), line2);
    line.put(74, 46, "City:                  State:       Z/C:      ");
    line.put(80, 15, real ? a->city() : blank(15));
    line.put(104, 4, real ? a->state() : blank(4));
    line.put(115, 5, real ? a->zip() : blank(5));
  } else {
    // In merged runs the parts flow on behind each other. "12 Main St" with no second line,
    // "Paris" and "TX" puts commas at columns 21 and 28, and the zip code starts at 34.
    const std::string_view rest = rtrim(line2);
    int col = l2_col + static_cast<int>(rest.size());
    line.put(l2_col, 30, rest);
    auto append = [&](std::string_view field, bool comma) {
      // A field that begins with a blank counts as empty and leaves no stray comma.
      if (field.empty() || field[0] == ' ') return;
      if (comma) line.put(col, 1, ",");
      const std::string_view t = rtrim(field);
      line.put(col + 2, static_cast<int>(t.size()), t);
      col += 2 + static_cast<int>(t.size());
    };
    if (real) {
      append(a->city(), true);
      append(a->state(), true);
      append(a->zip(), false);
    }
  }
  if (!emit(line)) return false;
  if (run_.options.inc(kItemOtherComments) == 'Y')
    print_comment_block(2, kLaterWidth, min_count(kItemOtherComments), real ? comment_head : 0);
  // The line count of the comment block is not needed; a stop inside it is seen here.
  return !out_.stopped();
}

// --- Information sections -------------------------------------------------------------------

void GroupReport::information(const PersonView& s) {
  for (int section = 1; section <= 4; ++section) {
    // Sections 1 to 4 are the report items 5 to 8.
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
        // The rule is only placed in the line image; the emit() below prints it. Before the first
        // entry that same emit() prints the line without a rule.
        if (printed++ > 0) {
          out_.put_text(1, 125, kSingleRule);
        }
        if (!emit() || !info_entry(section, &info)) return;
      }
    }
    const bool was_blank = blank_mode_;
    blank_mode_ = true;
    // The count goes on from the real entries: a minimum of 3 with one real entry adds two blank
    // ones.
    for (; printed < n; ++printed) {
      if (printed > 0) out_.put_text(1, 125, kSingleRule);
      if (!emit() || !info_entry(section, nullptr)) break;
    }
    blank_mode_ = was_blank;
    if (out_.stopped()) return;
  }
}

// Writes the section's template and, for a real entry, the fields over its underscores. A blank
// entry is the bare template. Comments and addresses follow as their options ask.
bool GroupReport::info_entry(int section, const db::InfoRecord* info) {
  ReportLine line;
  line.put(2, 110, kInfoTemplates[static_cast<size_t>(section - 1)]);
  const bool real = info != nullptr && !blank_mode_;
  if (real) {
    std::array<char, db::kDateWidth> t1, t2;
    // Each date has its own buffer because both texts are used after the second one is formatted.
    const std::string_view d1 = db::format_date(t1, info->date1_year(), info->date1_mmdd(), fill());
    const std::string_view d2 = db::format_date(t2, info->date2_year(), info->date2_mmdd(), fill());
    // put() writes no more than the text's own length, so a text shorter than its field leaves
    // underscores showing behind it.
    switch (section) {
      case 1:
        line.put(8, 11, d1);
        line.put(32, 22, info->diagnosis());
        line.put(62, 8, info->medical_status());
        line.put(85, 11, d2);
        break;
      case 2:
        line.put(8, 11, d1);
        line.put(25, 11, d2);
        line.put(45, 8, info->level());
        line.put(63, 4, info->degree());
        line.put(79, 9, info->subject1());
        line.put(100, 9, info->subject2());
        break;
      case 3:
        line.put(8, 11, d1);
        line.put(25, 11, d2);
        line.put(50, 30, info->occupation());
        break;
      default:
        line.put(8, 11, d1);
        line.put(25, 11, d2);
        line.put(44, 22, info->rank());
        line.put(76, 8, info->military_status());
        break;
    }
  }
  if (!emit(line)) return false;
  if (run_.options.inc(kItemOtherComments) == 'Y')
    print_comment_block(2, kLaterWidth, min_count(kItemOtherComments),
                        real ? info->first_comment() : 0);
  if (out_.stopped()) return false;
  if (run_.options.inc(kItemOtherAddress) == 'Y') {
    const int head = real ? info->first_address() : 0;
    const int want = min_count(kItemOtherAddress);
    if (head != 0 || want != 0) {
      int shown = 0;
      // The head is nonzero only for a real entry, so blank mode is already off at this point and
      // the early return in the loop leaves it as it was.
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
      // These fill up to the minimum under real entries too, with underscores, which match the
      // template above them.
      for (; shown < want; ++shown) {
        if (!residence_entry(nullptr, 0, true)) break;
      }
      blank_mode_ = was_blank;
    }
  }
  return !out_.stopped();
}

}  // namespace tav::tavgroup
