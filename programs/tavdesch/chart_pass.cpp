/*
 * Walks the descendants across a row of generation columns and composes the chart one text line at
 * a time. A column's state is 0 when empty, -1 while its person waits for the columns to the
 * right, 1 to 9 while its box is being drawn and 10 once the box is finished. After start has
 * loaded the base, each next_line call goes through the occupied columns from left to right. A
 * finished box goes to box_finished, which loads the next sibling or empties the column and moves
 * left, and the chart ends when column 0 is empty.
 */
#include "programs/tavdesch/chart_pass.h"

#include <algorithm>

#include "programs/tavdesch/chart_column.h"

namespace tav::tavdesch {

namespace {

// These are indexes into BoxLines, so their order must match the initializer in screen_lines and
// the positions 6 to 9 set in printer_lines.
enum Line { kH, kRightTee, kV, kTopLeft, kBottomLeft, kCross, kTopTee, kLeftTee, kTopRight,
            kBottomRight };

}  // namespace

BoxLines screen_lines() {
  return {'\xC4', '\xB4', '\xB3', '\xDA', '\xC0', '\xC5', '\xC2', '\xC3', '\xBF', '\xD9'};
}

// Symbols missing from a short string keep their screen characters. The six symbols do not include
// the last four characters, so the first symbol selects them, and an unlisted first symbol leaves
// the screen's. The comparison uses uint8_t because a signed char could never equal 246.
BoxLines printer_lines(std::string_view symbols) {
  BoxLines l = screen_lines();
  for (size_t i = 0; i < 6 && i < symbols.size(); ++i) l[i] = symbols[i];
  const auto first = static_cast<uint8_t>(l[0]);
  auto last_four = [&l](uint8_t a, uint8_t b, uint8_t c, uint8_t d) {
    l[6] = static_cast<char>(a);
    l[7] = static_cast<char>(b);
    l[8] = static_cast<char>(c);
    l[9] = static_cast<char>(d);
  };
  if (first == '-' || first == 246) last_four('+', '+', '+', '+');
  else if (first == 241) last_four(243, 244, 242, 247);
  else if (first == 205) last_four(203, 204, 187, 188);
  return l;
}

// DW_ must stay declared before width_, since members are initialized in declaration order. The
// person tables have one extra entry so that an ID is its own index.
ChartPass::ChartPass(db::Database& db, const PassSettings& settings, const PagePosition* position)
    : db_(db),
      s_(settings),
      DW_(usable_width(settings.options)),
      width_(DW_ + 5),
      position_(position),
      cols_(static_cast<size_t>(std::max(settings.DGLMAX, 0) + 2)),
      drawn_col_(static_cast<size_t>(db.person_count() + 1), 0),
      drawn_line_(static_cast<size_t>(db.person_count() + 1), 0) {}

// Destroying cols_ needs the complete Column type, which the class header only declares.
ChartPass::~ChartPass() = default;

void ChartPass::stop() { cols_[0].state = 0; }

void ChartPass::start(int base_id) {
  processing_ = 0;
  load(0, base_id);
}

// --- Loading -------------------------------------------------------------------------------

void ChartPass::load(int j, int id) {
  Column& c = cols_[static_cast<size_t>(j)];
  c.person = id;
  c.known = id > 0 && db_.read_person(id, &c.record).ok();
  if (!c.known) c.record = db::PersonRecord();
  c.family.insert(id);
  c.next_sibling = j == 0 ? 0 : sibling_after(c);
  // Only a positive line counts: someone drawn so far just as a spouse, stored as negative, still
  // gets children here.
  const bool drawn_before = id > 0 && id < static_cast<int>(drawn_line_.size()) &&
                            drawn_line_[static_cast<size_t>(id)] > 0;
  c.first_child = c.known && j < s_.DGLMAX && !drawn_before ? c.record.FCH() : 0;
  c.marriages.clear();
  if (s_.options.MR && c.known) {
    c.msub = -1;
    c.next_marriage = c.record.MREC();
  } else {
    c.msub = 0;
    c.next_marriage = 0;
  }
  settle(j);
}

// The parent's next child after the column's person: FSIB when the parent is the father,
// else MSIB; 0 at a child that does not name the parent or was drawn in this family before.
int ChartPass::sibling_after(Column& c) const {
  if (!c.known) return 0;
  const int next = c.record.FID() == c.parent ? c.record.FSIB() : c.record.MSIB();
  if (next <= 0 || next > db_.person_count() || c.family.count(next) != 0) return 0;
  db::PersonRecord sib;
  if (!db_.read_person(next, &sib).ok()) return 0;
  if (sib.FID() != c.parent && sib.MID() != c.parent) return 0;
  return next;
}

// Decides whether a newly loaded or waiting column first brings in its first child, starts drawing
// or keeps waiting. With the BD option a childless person need not wait for the right-hand columns
// to empty.
void ChartPass::settle(int j) {
  Column& c = cols_[static_cast<size_t>(j)];
  c.state = -1;
  const bool has_right = static_cast<size_t>(j + 1) < cols_.size();
  const int right = has_right ? cols_[static_cast<size_t>(j + 1)].state : 0;
  if (c.first_child != 0 && has_right &&
      (right == 0 || (s_.options.BD && right == 10 && j < processing_))) {
    load_first_child(j + 1);
    return;
  }
  if (right == 0) {
    activate(j);
    // Column j + 1 is empty here, and the columns up to j may just have been activated in the
    // middle of a line. Skipping them lets their top borders start together on the next line.
    resume_at_ = std::max(resume_at_, j + 2);
    return;
  }
  if (s_.options.BD && c.first_child == 0 && j <= processing_) activate(j);
}

// Waiting ancestors start with the column, but the chain stops at the first one that is not
// waiting or whose right neighbour belongs to another parent.
void ChartPass::activate(int j) {
  cols_[static_cast<size_t>(j)].state = 1;
  for (int i = j - 1; i >= 0; --i) {
    Column& left = cols_[static_cast<size_t>(i)];
    if (left.state != -1 || cols_[static_cast<size_t>(i + 1)].parent != left.person) break;
    left.state = 1;
  }
}

void ChartPass::load_first_child(int j) {
  if (j <= 0 || static_cast<size_t>(j) >= cols_.size()) return;
  Column& left = cols_[static_cast<size_t>(j - 1)];
  if (left.state > 0 || left.first_child == 0) return;
  Column& c = cols_[static_cast<size_t>(j)];
  c.parent = left.person;
  c.order = 1;
  c.family.clear();
  c.family.insert(left.person);  // a chain back to the parent ends too
  const int child = left.first_child;
  db::PersonRecord rec;
  if (child <= 0 || child > db_.person_count() || !db_.read_person(child, &rec).ok() ||
      (rec.FID() != left.person && rec.MID() != left.person)) {
    left.first_child = 0;  // a broken FCH: no children are drawn
    settle(j - 1);
    return;
  }
  load(j, child);
}

void ChartPass::box_finished(int j) {
  const bool has_right = static_cast<size_t>(j + 1) < cols_.size();
  Column& c = cols_[static_cast<size_t>(j)];
  auto right_state = [&]() { return has_right ? cols_[static_cast<size_t>(j + 1)].state : 0; };
  // Without BD a sibling waits until the whole subtree to the right is drawn. The state stays 10,
  // so process asks again on each later line.
  if (!s_.options.BD && right_state() > 0) return;
  if (c.next_sibling != 0) {
    ++c.order;
    load(j, c.next_sibling);
    return;
  }
  if (right_state() != 0) {
    if (s_.options.BD) load_first_child(j);
    return;
  }
  // Apart from stop, a column empties only when its right neighbour is empty. The occupied columns
  // therefore run unbroken from column 0, and next_line can end at the first empty one.
  c.state = 0;
  for (int i = j; i > 0 && cols_[static_cast<size_t>(i)].state == 0;) {
    --i;
    Column& left = cols_[static_cast<size_t>(i)];
    if (left.state == 10) {
      if (left.next_sibling == 0) {
        left.state = 0;
        continue;
      }
      ++left.order;
      load(i, left.next_sibling);
    } else if (left.state == -1) {
      settle(i);
    }
    break;
  }
}

// --- Lines ---------------------------------------------------------------------------------

bool ChartPass::next_line(std::string* text) {
  text->clear();
  if (cols_[0].state == 0) return false;
  ++line_;
  const int lr = s_.options.LR ? 5 : 0;
  // The margin and reference appear only in a strip that starts no later than they end.
  if (s_.margin + lr >= s_.offset) {
    text->append(static_cast<size_t>(std::max(s_.margin, 0)), ' ');
    if (s_.options.LR) {
      if (line_ % 5 == 0) {
        std::string n = std::to_string(line_);
        if (n.size() > 4) n = n.substr(n.size() - 4);
        text->append(std::string(4 - n.size(), ' ') + n + ">");
      } else {
        text->append(5, ' ');
      }
    }
  }
  resume_at_ = 0;
  progress_ = false;
  for (int k = 0; static_cast<size_t>(k) < cols_.size() && cols_[static_cast<size_t>(k)].state != 0;) {
    processing_ = k;
    process(k, text);
    k = std::max(k + 1, resume_at_);
  }
  processing_ = 0;
  // A line on which no box drew and no column changed would repeat for ever (only damaged
  // links can lead there): the chart ends.
  if (!progress_) stop();
  return true;
}

void ChartPass::process(int k, std::string* line) {
  Column& c = cols_[static_cast<size_t>(k)];
  const int before = c.state;
  const int person_before = c.person;
  std::string image(static_cast<size_t>(width_), ' ');
  const BoxLines& L = s_.lines;
  // With DW 20 the piece is 25 wide, with borders at indexes 2 and 23 and 20 positions between
  // them.
  const size_t right_side = static_cast<size_t>(DW_ + 3);  // position DW + 4, 0-based
  if (c.state == 2) {
    image[1] = L[kH];
    image[2] = L[kRightTee];
    image[right_side] = c.first_child != 0 ? L[kLeftTee] : L[kV];
    if (c.first_child != 0) image[right_side + 1] = L[kH];
  } else if (c.state >= 3 && c.state <= 9) {
    image[2] = L[kV];
    image[right_side] = L[kV];
  }
  image[0] = c.connector;
  Area d(DW_);
  draw(c, k, d, image);
  put_piece(k, image, line);
  update_connector(c);
  if (c.state == 10) box_finished(k);
  if ((before >= 1 && before <= 9) || c.state != before || c.person != person_before) {
    progress_ = true;
  }
}

// Runs after draw, so it sets the connector for the following line. Three children give a top tee,
// a left tee and a bottom-left corner, with verticals between; an only child gets a plain
// horizontal.
void ChartPass::update_connector(Column& c) {
  const BoxLines& L = s_.lines;
  const bool more = c.next_sibling != 0;
  if (c.state == 2) {
    c.connector = more ? (c.connector == ' ' ? L[kTopTee] : L[kLeftTee])
                       : (c.connector == ' ' ? L[kH] : L[kBottomLeft]);
  } else if (c.state > 2) {
    c.connector = more ? L[kV] : ' ';
  }
}

void ChartPass::put_piece(int k, const std::string& image, std::string* line) {
  if (s_.whole_pieces) {
    line->append(image);
    return;
  }
  // The strip shows chart positions o + 1 to o + width. With margin 0, no line references, piece
  // width 25 and strip width 79, piece 3 starts at 76: the first strip takes its characters 1 to
  // 4, and the next, at offset 79, starts from character 5.
  const int c = s_.margin + 1 + (s_.options.LR ? 5 : 0) + width_ * k;
  const int o = s_.offset;
  const int edge = s_.width + o;  // the strip's last output column
  if (edge < c) {
    wider_ = true;
    return;
  }
  if (c + DW_ + 4 < o) return;
  const int from = o >= c ? o - c + 2 : 1;
  int to = width_;
  if (c + width_ - 1 > edge) {
    to = edge - c + 1;
    wider_ = true;
  }
  if (to >= from) line->append(image, static_cast<size_t>(from - 1), static_cast<size_t>(to - from + 1));
}

}  // namespace tav::tavdesch
