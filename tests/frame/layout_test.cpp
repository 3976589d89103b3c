/*
 * Checks how a table of layout items becomes a screen and how values get in and out of its named
 * items. draw_layout paints the items in table order; LayoutWalker then steps through the named
 * ones, and write_values and read_values match values to them by position, not by name. The layout
 * must be drawn first, because values are read back from the screen cells.
 */
#include "common/frame/layout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/frame/attributes.h"
#include "common/platform/script_console.h"

namespace tav {
namespace {

// An item with a name can hold a value, whatever its slot; the others are only drawn. The text of
// a named item also sets its width, and column 0 asks for centring.
constexpr LayoutItem kForm[] = {
    {.slot = slot::kHilite, .row = 2, .column = 0, .text = "A twenty-one-char tit"},
    {.slot = slot::kText, .row = 4, .column = 5, .text = "Name:"},
    {.slot = slot::kUpperField, .row = 4, .column = 11, .name = "NFS", .text = "______"},
    {.slot = slot::kText, .row = 5, .column = 5, .text = "Width:"},
    {.slot = slot::kNumericField, .row = 5, .column = 12, .name = "fwidth", .text = "   "},
    {.slot = slot::kData, .row = 6, .column = 12, .name = "shown", .text = "    "},
};

class LayoutTest : public ::testing::Test {
 protected:
  LayoutTest() {
    for (int s = 0; s < kSlotCount; ++s) {
      block.foreground[s] = static_cast<int16_t>(s == slot::kText ? 7 : s + 1);
      block.background[s] = static_cast<int16_t>(s == slot::kText ? 0 : s % 8);
    }
    block.tone_frequency = 63;
    set_slot(ctx, slot::kText);
    console.screen().clear();
  }
  uint8_t attr_at(int row, int col) const { return console.screen().cell(row, col).attr; }

  SharedState block;
  ScriptConsole console{""};
  Host host_;
  // Refers to the three members above, so it has to be declared after them.
  Context ctx{block, console, host_};
};

TEST_F(LayoutTest, DrawsEveryItemInItsSlot) {
  draw_layout(ctx, kForm);
  const Screen& s = console.screen();
  // Columns 29 to 49 leave 28 blanks on the left and 31 on the right, so the odd column goes to
  // the right.
  EXPECT_EQ(s.text(2, 29, 21), "A twenty-one-char tit") << "21 characters centred at 29";
  EXPECT_EQ(s.text(2, 28, 1), " ");
  EXPECT_EQ(attr_at(2, 29), slot_attribute(block, slot::kHilite));
  EXPECT_EQ(s.text(4, 5, 12), "Name: ______");
  EXPECT_EQ(attr_at(4, 10), slot_attribute(block, slot::kText));
  EXPECT_EQ(attr_at(4, 11), slot_attribute(block, slot::kUpperField));
  EXPECT_EQ(attr_at(4, 16), slot_attribute(block, slot::kUpperField));
  EXPECT_EQ(attr_at(4, 17), slot_attribute(block, slot::kText));
  EXPECT_EQ(s.attr(), slot_attribute(block, slot::kText)) << "slot 1 again afterwards";
}

TEST_F(LayoutTest, LaterItemsOverwriteEarlierOnes) {
  constexpr LayoutItem kOverlap[] = {
      {.slot = slot::kText, .row = 3, .column = 30, .text = "Label"},
      {.slot = slot::kField, .row = 3, .column = 12, .name = "F", .text = "____________________"},
  };
  // The label fills columns 30 to 34 and the field 12 to 31, so the field covers "La" and leaves
  // "bel" from column 32 on, still in the label's colours.
  draw_layout(ctx, kOverlap);
  EXPECT_EQ(console.screen().text(3, 12, 24), "____________________bel ");
  EXPECT_EQ(attr_at(3, 31), slot_attribute(block, slot::kField));
  EXPECT_EQ(attr_at(3, 32), slot_attribute(block, slot::kText));
}

TEST_F(LayoutTest, WalkerVisitsNamedItemsInOrderAndStaysEmptyAtTheEnd) {
  draw_layout(ctx, kForm);
  LayoutWalker walker(ctx, kForm);
  EXPECT_EQ(walker.next_named_item(), "NFS");
  EXPECT_EQ(walker.row(), 4);
  EXPECT_EQ(walker.column(), 11);
  EXPECT_EQ(walker.width(), 6);
  // Stepping to an item also moves the cursor there and selects the item's slot, so the walker
  // changes the screen's state.
  EXPECT_EQ(console.screen().cursor_row(), 4);
  EXPECT_EQ(console.screen().cursor_col(), 11);
  EXPECT_EQ(console.screen().attr(), slot_attribute(block, slot::kUpperField));
  EXPECT_EQ(walker.next_named_item(), "fwidth");
  EXPECT_EQ(walker.next_named_item(), "shown");
  // Repeated calls show that the end is final: the walker neither starts over nor writes to a
  // cell.
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(walker.next_named_item(), "");
    EXPECT_EQ(walker.current(), nullptr);
    EXPECT_EQ(walker.next_field_value(), "");
    EXPECT_FALSE(walker.put_next_value("x"));
  }
}

TEST_F(LayoutTest, ValuesAreBoundByOrderPaddedAndCut) {
  draw_layout(ctx, kForm);
  // "SMITHSON" is cut to the six cells of NFS and "7" is padded to the three of fwidth. The blanks
  // count as part of the value, so it reads back as "7  ".
  const std::vector<std::string> values = {"SMITHSON", "7", "disp"};
  write_values(ctx, kForm, values);
  EXPECT_EQ(console.screen().text(4, 11, 7), "SMITHS ");
  EXPECT_EQ(console.screen().text(5, 12, 3), "7  ");
  EXPECT_EQ(attr_at(5, 13), slot_attribute(block, slot::kNumericField));
  EXPECT_EQ(read_values(ctx, kForm), (std::vector<std::string>{"SMITHS", "7  ", "disp"}));
  // A new walker starts before the first named item, whatever was read earlier.
  LayoutWalker walker(ctx, kForm);
  EXPECT_EQ(walker.next_field_value(), "SMITHS");
}

TEST_F(LayoutTest, FewerValuesLeaveTheRestAsDrawn) {
  draw_layout(ctx, kForm);
  const std::vector<std::string> values = {"AB"};
  write_values(ctx, kForm, values);
  // The padding of "AB" also wipes the underscores drawn in NFS; the two items without a value
  // keep their drawn blanks.
  EXPECT_EQ(read_values(ctx, kForm), (std::vector<std::string>{"AB    ", "   ", "    "}));
}

TEST_F(LayoutTest, ATableOfLabelsOnlyHasNoNamedItems) {
  constexpr LayoutItem kLegend[] = {
      {.slot = slot::kReverse, .row = 24, .column = 2, .text = "F1"},
      {.slot = slot::kText, .row = 24, .column = 5, .text = "END"},
  };
  draw_layout(ctx, kLegend);
  LayoutWalker walker(ctx, kLegend);
  EXPECT_EQ(walker.next_named_item(), "");
  EXPECT_TRUE(read_values(ctx, kLegend).empty());
  const EditArea none = named_items_area(kLegend);
  // A top of 0 stands for no area. The script is empty, so an attempt to read a key would throw
  // instead of returning Escape.
  EXPECT_EQ(none.top, 0);
  EXPECT_EQ(edit_fields(ctx, none, 24, 2), char_key(keys::kEscape)) << "no field, no wait";
}

TEST_F(LayoutTest, TheNamedItemsAreaSpansEveryField) {
  const EditArea area = named_items_area(kForm);
  EXPECT_EQ(area.top, 4);
  EXPECT_EQ(area.bottom, 6);
  EXPECT_EQ(area.left, 11);
  // The widest reach decides: NFS ends at 11 + 6 - 1 = 16, fwidth at 14 and shown at 15.
  EXPECT_EQ(area.right, 16);
}

}  // namespace
}  // namespace tav
