/*
 * Draws the program's main screen and runs the two forms that share its right-hand area. The show
 * functions write the state into fields at fixed rows and columns; the edit functions let the user
 * change those fields and read them back from the same places. A form must therefore be on the
 * screen before it is edited. The state changes and is stored only when the form is accepted;
 * otherwise the area is drawn again from the old values.
 */
#include "programs/tavgroup/main_screen.h"

#include <array>
#include <string>

#include "common/frame/attributes.h"
#include "common/frame/field_editor.h"
#include "common/frame/layout.h"
#include "common/frame/status_line.h"
#include "common/report/family_group_screen.h"
#include "common/report/line_image.h"

namespace tav::tavgroup {

namespace {

// Drawing, editing and reading back share these columns, so a field moves in all three together.
constexpr int kIncColumn = 48;
constexpr int kMinColumn = 53;
constexpr int kOptionColumn = 47;

// The title (and menu keys of this program alone) over the shared family group screen.
constexpr LayoutItem kMainItems[] = {
    {.slot = slot::kHilite,
     .row = 2,
     .column = 0,
     .text = "* * *  Family Group Report Program  * * *"},
    {.slot = slot::kText, .row = 18, .column = 8, .text = "F5  Print BLANK Worksheets"},
};

// The order is that of options.report: label i stands beside option i on row 14 + i.
constexpr std::array<const char*, 8> kOptionLabels = {
    "(Y/N/H) Print ID Numbers",    "(Y/N) Fill With Underlines",  "(Y/N) Print Subject Lineage",
    "(Y/N) Line Between Children", "(Y/N/S) Print Brkt Comments", "(C/W/B/N) Use Bypass Logic",
    "(Y/N) Print Line Ref",        "(Y/N) Print Page Numbers"};

}  // namespace

void show_information_area(Context& ctx, const GroupState& state) {
  clear_family_group_area(ctx);
  put_family_group_label(ctx, 13, 47, "Inc   Min    Type Information");
  for (int i = 1; i <= 10; ++i) {
    // Item numbers start at 1 and the arrays at 0, so item 1 is on row 14 and item 10 on row 23.
    const int row = 13 + i;
    set_field(ctx, row, kIncColumn, 1, slot::kUpperField, std::string(1, state.options.inc(i)));
    set_field(ctx, row, kMinColumn, 2, slot::kNumericField,
              state.options.count[static_cast<size_t>(i - 1)]);
    put_family_group_label(ctx, row, 60, family_group_item_label(i));
  }
  set_slot(ctx, slot::kText);
}

void show_options_area(Context& ctx, const GroupState& state) {
  clear_family_group_area(ctx);
  put_family_group_label(ctx, 13, 54, "Report Options");
  for (int i = 0; i < 8; ++i) {
    set_field(ctx, 14 + i, kOptionColumn, 1, slot::kUpperField,
              std::string(1, state.options.report[static_cast<size_t>(i)]));
    put_family_group_label(ctx, 14 + i, 50, kOptionLabels[static_cast<size_t>(i)]);
  }
  set_field(ctx, 23, kOptionColumn, 4, slot::kNumericField,
            right_aligned(state.options.first_page, 4));
  put_family_group_label(ctx, 23, 52, "= First Page Number");
  set_slot(ctx, slot::kText);
}

void draw_main_screen(Context& ctx, GroupState& state) {
  draw_family_group_screen(ctx, state, kMainItems);
  show_information_area(ctx, state);
  clear_status(ctx);
}

void edit_information(Context& ctx, GroupState& state) {
  show_status(ctx, 19, "Select Information to Print, then Press F1");
  // The area's right edge is the second digit of the minimum, column 54.
  if (edit_family_group_form(ctx, EditArea{14, 23, kIncColumn, kMinColumn + 1}, 14, kIncColumn)) {
    for (int i = 1; i <= 10; ++i) {
      const int row = 13 + i;
      state.options.include[static_cast<size_t>(i - 1)] =
          normalize_include(i, read_field(ctx, row, kIncColumn, 1)[0]);
      state.options.count[static_cast<size_t>(i - 1)] =
          normalize_count(read_field(ctx, row, kMinColumn, 2));
    }
    store_family_group_options(ctx, state);
  }
  clear_status(ctx);
  // Redrawn in both cases: after acceptance it shows the normalized values, after Escape the old
  // ones.
  show_information_area(ctx, state);
}

bool edit_report_options(Context& ctx, GroupState& state) {
  show_status(ctx, 22, "Change Report Options, then Press F1");
  // The right edge, column 50, is set by the four-digit page number on row 23; the options above
  // it are one column wide.
  if (!edit_family_group_form(ctx, EditArea{14, 23, kOptionColumn, kOptionColumn + 3}, 14,
                              kOptionColumn)) {
    show_options_area(ctx, state);
    clear_status(ctx);
    return false;
  }
  // The letters are stored as typed, without the normalizing that the information items get.
  for (int i = 0; i < 8; ++i)
    state.options.report[static_cast<size_t>(i)] = read_field(ctx, 14 + i, kOptionColumn, 1)[0];
  state.options.first_page = field_number(read_field(ctx, 23, kOptionColumn, 4));
  store_family_group_options(ctx, state);
  clear_status(ctx);
  return true;
}

}  // namespace tav::tavgroup
