/*
 * Fills the framed area at the right of the shared family group screen with one of two forms: the
 * ten include flags or the report options. Both use rows 14 to 23, so each show function clears
 * the area before drawing its own. The edit functions work on fields that are already displayed
 * and copy them into the state, then store it, only when the form is accepted. After Escape the
 * area is redrawn from the unchanged state, which discards whatever was typed.
 */
#include "programs/tavffgrp/main_screen.h"

#include <array>
#include <string>

#include "common/frame/attributes.h"
#include "common/frame/field_editor.h"
#include "common/frame/layout.h"
#include "common/frame/status_line.h"
#include "common/report/family_group_screen.h"
#include "common/report/line_image.h"

namespace tav::tavffgrp {

namespace {

constexpr int kIncColumn = 53;
constexpr int kOptionColumn = 47;

// The title (and menu keys of this program alone) over the shared family group screen.
constexpr LayoutItem kMainItems[] = {
    {.slot = slot::kHilite,
     .row = 2,
     .column = 0,
     .text = "* * *  Free Form Family Group Report Program  * * *"},
};

// The seven options of the form: screen row, index in the report options (PID FMD LIN SEP
// BKT BYP PNO REF; FMD is not on this form), label.
struct OptionField {
  int row;
  int index;
  const char* label;
};
constexpr std::array<OptionField, 7> kOptionFields = {{
    {14, 0, "(Y/N/H) Print ID Numbers"},
    {15, 2, "(Y/N) Print Subject Lineage"},
    {16, 3, "(Y/N) Line Between Children"},
    {17, 4, "(Y/N/S) Print Brkt Comments"},
    {18, 5, "(C/W/B/N) Use Bypass Logic"},
    {20, 6, "(Y/N) Print Line Ref"},
    {21, 7, "(Y/N) Print Page Numbers"},
}};

}  // namespace

void show_information_area(Context& ctx, const FreeFormState& state) {
  clear_family_group_area(ctx);
  put_family_group_label(ctx, 13, 52, "Inc     Type Information");
  for (int i = 1; i <= 10; ++i) {
    // Item i sits on row 13 + i, so items 1 to 10 fill rows 14 to 23; edit_information reads them
    // back by the same formula.
    const int row = 13 + i;
    set_field(ctx, row, kIncColumn, 1, slot::kUpperField, std::string(1, state.options.inc(i)));
    put_family_group_label(ctx, row, 60, family_group_item_label(i));
  }
  set_slot(ctx, slot::kText);
}

void show_options_area(Context& ctx, const FreeFormState& state) {
  clear_family_group_area(ctx);
  put_family_group_label(ctx, 13, 54, "Report Options");
  for (const OptionField& f : kOptionFields) {
    set_field(ctx, f.row, kOptionColumn, 1, slot::kUpperField,
              std::string(1, state.options.report[static_cast<size_t>(f.index)]));
    put_family_group_label(ctx, f.row, 50, f.label);
  }
  set_field(ctx, 23, kOptionColumn, 4, slot::kNumericField,
            right_aligned(state.options.first_page, 4));
  // The page number covers columns 47 to 50, so its label starts at 52; at column 50, where the
  // other labels start, it would overwrite the last digit.
  put_family_group_label(ctx, 23, 52, "= First Page Number");
  set_slot(ctx, slot::kText);
}

void draw_main_screen(Context& ctx, FreeFormState& state) {
  draw_family_group_screen(ctx, state, kMainItems);
  show_information_area(ctx, state);
  clear_status(ctx);
}

void edit_information(Context& ctx, FreeFormState& state) {
  show_status(ctx, 19, "Select Information to Print, then Press F1");
  if (edit_family_group_form(ctx, EditArea{14, 23, kIncColumn, kIncColumn}, 14, kIncColumn)) {
    for (int i = 1; i <= 10; ++i) {
      // Items count from 1 but the array from 0: item 10 is read from row 23 and kept in
      // include[9].
      state.options.include[static_cast<size_t>(i - 1)] =
          normalize_include(i, read_field(ctx, 13 + i, kIncColumn, 1)[0]);
    }
    store_family_group_options(ctx, state);
  }
  clear_status(ctx);
  // Runs after acceptance too, so the screen shows the flags as normalize_include left them.
  show_information_area(ctx, state);
}

bool edit_report_options(Context& ctx, FreeFormState& state) {
  show_status(ctx, 22, "Change Report Options, then Press F1");
  // The area is four columns wide for the page number, although the options above it take one
  // character each.
  if (!edit_family_group_form(ctx, EditArea{14, 23, kOptionColumn, kOptionColumn + 3}, 14,
                              kOptionColumn)) {
    show_options_area(ctx, state);
    clear_status(ctx);
    return false;
  }
  for (const OptionField& f : kOptionFields)
    state.options.report[static_cast<size_t>(f.index)] =
        read_field(ctx, f.row, kOptionColumn, 1)[0];
  state.options.first_page = field_number(read_field(ctx, 23, kOptionColumn, 4));
  store_family_group_options(ctx, state);
  clear_status(ctx);
  return true;
}

}  // namespace tav::tavffgrp
