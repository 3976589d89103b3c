// The state of one generation column and the data area of a box line; shared by the column
// walk (chart_pass.cpp) and the box content (chart_box.cpp).
#pragma once

#include <string>
#include <unordered_set>

#include "common/database/misc_record.h"
#include "common/database/person_record.h"
#include "programs/tavdesch/chart_pass.h"

namespace tav::tavdesch {

struct ChartPass::Column {
  int state = 0;  // 0 empty, -1 waiting, 1-9 the box line to draw next, 10 finished
  int person = 0;
  bool known = false;  // the person's record could be read
  db::PersonRecord record;
  int parent = 0;
  int order = 0;
  int next_sibling = 0;
  int first_child = 0;
  char connector = ' ';
  std::unordered_set<int> family;  // children of the parent drawn in this column so far
  // The marriage blocks.
  int msub = 0;  // -1 next marriage, 0 none left, 1-9 the block line to draw next
  int spouse = 0;  // -1: the marriage has no other person
  bool spouse_known = false;
  db::PersonRecord spouse_record;
  db::MarriageRecord marriage;
  int next_marriage = 0;
  std::unordered_set<int> marriages;  // marriage records met, so a looping chain ends
  // The name line of the box and of the current spouse block.
  int name_line = 0;
  PagePosition name_at;
  int spouse_line = 0;
  PagePosition spouse_at;
};

// The data area of one box line: DW characters, written from position p (1-based).
struct ChartPass::Area {
  explicit Area(int width) : text(static_cast<size_t>(width), ' ') {}
  void put(std::string_view s) {
    for (char ch : s) {
      if (p >= 1 && static_cast<size_t>(p) <= text.size()) text[static_cast<size_t>(p - 1)] = ch;
      ++p;
    }
    wrote = true;
  }
  int remaining() const { return static_cast<int>(text.size()) - p + 1; }
  std::string text;
  int p = 1;
  bool wrote = false;      // anything on this line
  bool same_as = false;    // the "(same as ...)" text was written
};

}  // namespace tav::tavdesch
