#include "common/frame/field_editor.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/frame/attributes.h"
#include "tests/frame/key_list_console.h"

namespace tav {
namespace {

struct Field {
  int slot, row, col;
  std::string text;
};

struct Expect {
  int row, col;
  std::string text;
};

enum class Mode { kPlain, kPageKeys, kBlankRefused, kSlot11, kMenu };

struct Case {
  const char* name;
  std::vector<Field> fields;
  EditArea area;
  int row, col;  // start position
  Mode mode;
  std::vector<Key> keys;
  Key exit;
  std::vector<Expect> expect;
  int tones;
  int cursor_row, cursor_col;  // where the editor stood when the exit key came
};

std::vector<Key> typed(const std::string& s) {
  std::vector<Key> out;
  for (char c : s) out.push_back(char_key(static_cast<uint8_t>(c)));
  return out;
}

std::vector<Key> operator+(std::vector<Key> a, const std::vector<Key>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

const Key kEsc = char_key(keys::kEscape);
const Key kEnter = char_key(keys::kEnter);
const Key kTab = char_key(keys::kTab);
const Key kBs = char_key(keys::kBackspace);
const Key kLeft = ext_key(keys::kLeft);
const Key kRight = ext_key(keys::kRight);
const Key kDel = ext_key(keys::kDelete);
const Key kBtab = ext_key(keys::kShiftTab);
const Key kHome = ext_key(keys::kHome);
const Key kEnd = ext_key(keys::kEnd);
const Key kPgDn = ext_key(keys::kPgDn);

class FieldEditorTest : public ::testing::Test {
 protected:
  FieldEditorTest() {
    // Distinct colours for every slot; slot 1 is white on black.
    for (int s = 0; s < kSlotCount; ++s) {
      block.foreground[s] = static_cast<int16_t>(s == slot::kText ? 7 : (s + 2) % 16);
      block.background[s] = static_cast<int16_t>(s == slot::kText ? 0 : (s % 7) + 1);
    }
    block.tone_frequency = 63;
    block.tone_duration = 2;
    set_slot(ctx, slot::kText);
    console.screen().clear();
  }
  void draw(const Field& f) {
    set_slot(ctx, f.slot);
    console.screen().write_at(f.row, f.col, f.text);
    set_slot(ctx, slot::kText);
  }
  EditorOptions options_for(Mode mode) {
    EditorOptions o;
    o.page_keys_end = mode == Mode::kPageKeys;
    o.blank_refused_in_numeric = mode == Mode::kBlankRefused;
    o.extra_plain_slot = mode == Mode::kSlot11 ? slot::kFrame : -1;
    o.menu_mode = mode == Mode::kMenu;
    return o;
  }

  SharedState block;
  KeyListConsole console;
  Host host_;
  Context ctx{block, console, host_};
};

const Field kA{slot::kField, 5, 10, "abc"};
const Field kB{slot::kField, 7, 20, "de"};

TEST_F(FieldEditorTest, Table) {
  const std::vector<Case> cases = {
      {"upper-case field turns letters into capitals", {{slot::kUpperField, 5, 10, "     "}},
       {5, 5, 1, 80}, 5, 10, Mode::kPlain, typed("ab1") + std::vector{kEsc}, kEsc,
       {{5, 10, "AB1  "}}, 0, 5, 13},
      {"numeric field refuses letters, takes - / . and digits",
       {{slot::kNumericField, 5, 10, "     "}}, {5, 5, 1, 80}, 5, 10, Mode::kPlain,
       typed("1A-/.") + std::vector{kEsc}, kEsc, {{5, 10, "1-/. "}}, 1, 5, 14},
      {"blank accepted in a numeric field", {{slot::kNumericField, 5, 10, "xxxxx"}},
       {5, 5, 1, 80}, 5, 10, Mode::kPlain, typed(" 1") + std::vector{kEsc}, kEsc,
       {{5, 10, " 1xxx"}}, 0, 5, 12},
      {"blank refused in a numeric field (file-name setup)",
       {{slot::kNumericField, 5, 10, "xxxxx"}}, {5, 5, 1, 80}, 5, 10, Mode::kBlankRefused,
       typed(" 1") + std::vector{kEsc}, kEsc, {{5, 10, "1xxxx"}}, 1, 5, 11},
      {"typing into the last cell goes on to the next field and wraps to the first",
       {kA, kB}, {5, 8, 1, 80}, 5, 10, Mode::kPlain, typed("ABCDEF") + std::vector{kEsc},
       kEsc, {{5, 10, "FBC"}, {7, 20, "DE"}}, 0, 5, 11},
      {"fields of different colours side by side are separate fields",
       {{slot::kField, 5, 10, "   "}, {slot::kNumericField, 5, 13, "  "}}, {5, 5, 1, 80}, 5,
       10, Mode::kPlain, typed("abcd1") + std::vector{kEsc}, kEsc, {{5, 10, "abc1 "}}, 1, 5,
       14},
      {"a field is cut at the area's right column", {{slot::kField, 5, 10, "      "}},
       {5, 5, 1, 12}, 5, 10, Mode::kPlain, typed("abcd") + std::vector{kEsc}, kEsc,
       {{5, 10, "dbc   "}}, 0, 5, 11},
      {"Delete pulls the rest of the field left", {{slot::kField, 5, 10, "abcde"}},
       {5, 5, 1, 80}, 5, 10, Mode::kPlain, {kRight, kDel, kEsc}, kEsc, {{5, 10, "acde "}}, 0,
       5, 11},
      {"Delete at the last cell blanks that cell only", {{slot::kField, 5, 10, "abcde"}},
       {5, 5, 1, 80}, 5, 10, Mode::kPlain, {kRight, kRight, kRight, kRight, kDel, kEsc}, kEsc,
       {{5, 10, "abcd "}}, 0, 5, 14},
      {"Ctrl+End blanks to the field end", {{slot::kField, 5, 10, "abcde"}}, {5, 5, 1, 80}, 5,
       10, Mode::kPlain, {kRight, ext_key(keys::kCtrlEnd), kEsc}, kEsc, {{5, 10, "a    "}}, 0,
       5, 11},
      {"Enter ends a one-row area", {kA, {slot::kField, 5, 20, "de"}}, {5, 5, 1, 80}, 5, 10,
       Mode::kPlain, {kEnter}, kEnter, {{5, 10, "abc"}}, 0, 5, 10},
      {"Enter in a multi-row area goes to the first field of the next row that has one",
       {kA, {slot::kField, 5, 20, "xy"}, {slot::kField, 8, 4, "zz"}}, {5, 9, 1, 80}, 5, 10,
       Mode::kPlain, std::vector{kEnter} + typed("q") + std::vector{kEsc}, kEsc,
       {{8, 4, "qz"}, {5, 20, "xy"}}, 0, 8, 5},
      {"Enter on the last row with fields wraps to the top", {kA, kB}, {5, 8, 1, 80}, 7, 20,
       Mode::kPlain, {kEnter, kEsc}, kEsc, {}, 0, 5, 10},
      {"Backspace at a field start sounds the tone and erases nothing", {kA}, {5, 5, 1, 80}, 5,
       10, Mode::kPlain, {kBs, kEsc}, kEsc, {{5, 10, "abc"}}, 1, 5, 10},
      {"Backspace moves left without erasing", {kA}, {5, 5, 1, 80}, 5, 10, Mode::kPlain,
       std::vector{kRight, kRight, kBs} + typed("X") + std::vector{kEsc}, kEsc,
       {{5, 10, "aXc"}}, 0, 5, 12},
      {"Right at the field end sounds the tone", {kA}, {5, 5, 1, 80}, 5, 10, Mode::kPlain,
       {kRight, kRight, kRight, char_key(keys::kCursorRight), kLeft,
        char_key(keys::kCursorLeft), kEsc},
       kEsc, {}, 2, 5, 10},
      {"Home and End go to the first and last field",
       {kA, {slot::kField, 6, 10, "mm"}, {slot::kField, 7, 10, "nn"}}, {5, 7, 1, 80}, 6, 10,
       Mode::kPlain, std::vector{kEnd} + typed("z") + std::vector{kHome} + typed("y") +
           std::vector{kEsc},
       kEsc, {{5, 10, "ybc"}, {6, 10, "mm"}, {7, 10, "zn"}}, 0, 5, 11},
      {"Shift+Tab goes to the previous field's start and wraps to the last", {kA, kB},
       {5, 8, 1, 80}, 5, 10, Mode::kPlain, {kBtab, kEsc}, kEsc, {}, 0, 7, 20},
      {"Shift+Tab from the second field", {kA, kB}, {5, 8, 1, 80}, 7, 20, Mode::kPlain,
       {kRight, kBtab, kEsc}, kEsc, {}, 0, 5, 10},
      {"Tab goes to the next field", {kA, kB}, {5, 8, 1, 80}, 5, 10, Mode::kPlain,
       {kTab, kEsc}, kEsc, {}, 0, 7, 20},
      {"a function key ends the editing", {kA}, {5, 5, 1, 80}, 5, 10, Mode::kPlain,
       {keys::F(10)}, keys::F(10), {}, 0, 5, 10},
      {"Up, Down, Page Down and control characters sound the tone", {kA}, {5, 5, 1, 80}, 5,
       10, Mode::kPlain,
       {ext_key(keys::kUp), ext_key(keys::kDown), kPgDn, char_key(1), kEsc}, kEsc,
       {{5, 10, "abc"}}, 4, 5, 10},
      {"page keys end the editing in the report programs", {kA}, {5, 5, 1, 80}, 5, 10,
       Mode::kPageKeys, {kPgDn}, kPgDn, {}, 0, 5, 10},
      {"cells of slot 11 are not fields for the printer setup",
       {{slot::kField, 5, 10, "ab"}, {slot::kFrame, 5, 13, "==="}, {slot::kField, 5, 20, "cd"}},
       {5, 5, 1, 80}, 5, 10, Mode::kSlot11, {kTab, kEsc}, kEsc, {}, 0, 5, 20},
      {"cells of slot 11 are fields elsewhere",
       {{slot::kField, 5, 10, "ab"}, {slot::kFrame, 5, 13, "==="}, {slot::kField, 5, 20, "cd"}},
       {5, 5, 1, 80}, 5, 10, Mode::kPlain, {kTab, kEsc}, kEsc, {}, 0, 5, 13},
      {"menu: Enter ends a multi-row area", {kA, kB}, {5, 8, 1, 80}, 5, 10, Mode::kMenu,
       {kEnter}, kEnter, {}, 0, 5, 10},
      {"menu: no upper-case or numeric rules",
       {{slot::kUpperField, 5, 10, "  "}, {slot::kNumericField, 5, 12, "  "}}, {5, 5, 1, 80},
       5, 10, Mode::kMenu, typed("abAB") + std::vector{kEsc}, kEsc, {{5, 10, "abAB"}}, 1, 5,
       13},
      {"menu: Backspace blanks the cell and moves left", {kA}, {5, 5, 1, 80}, 5, 10,
       Mode::kMenu, {kRight, kRight, kBs, kBs, kEsc}, kEsc, {{5, 10, "a  "}}, 0, 5, 10},
      {"menu: Backspace at the field start blanks it and sounds the tone", {kA}, {5, 5, 1, 80},
       5, 10, Mode::kMenu, {kBs, kEsc}, kEsc, {{5, 10, " bc"}}, 1, 5, 10},
      {"menu: no wrap at the end of the area",
       {{slot::kReverse, 18, 47, "12-20-2026"}, {slot::kReverse, 18, 65, "03:04:05"}},
       {18, 18, 47, 72}, 18, 47, Mode::kMenu,
       std::vector{kTab, kTab} + std::vector(8, kRight) + typed("9") + std::vector{kEsc},
       kEsc, {{18, 65, "03:04:09"}}, 3, 18, 72},
      {"menu: no wrap at the start of the area",
       {{slot::kReverse, 18, 47, "12-20-2026"}, {slot::kReverse, 18, 65, "03:04:05"}},
       {18, 18, 47, 72}, 18, 47, Mode::kMenu, {kTab, kBtab, kBtab, kEsc}, kEsc, {}, 1, 18, 47},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    set_slot(ctx, slot::kText);
    console.screen().clear();
    console.tones = 0;
    console.next = 0;
    for (const Field& f : c.fields) draw(f);
    console.keys = c.keys;
    const Key exit = edit_fields(ctx, c.area, c.row, c.col, options_for(c.mode));
    EXPECT_EQ(exit, c.exit);
    EXPECT_EQ(console.next, c.keys.size()) << "keys left unread";
    for (const Expect& e : c.expect)
      EXPECT_EQ(read_field(ctx, e.row, e.col, static_cast<int>(e.text.size())), e.text);
    EXPECT_EQ(console.tones, c.tones);
    EXPECT_EQ(console.screen().cursor_row(), c.cursor_row);
    EXPECT_EQ(console.screen().cursor_col(), c.cursor_col);
  }
}

TEST_F(FieldEditorTest, FieldCellsKeepTheirAttribute) {
  draw({slot::kUpperField, 5, 10, "   "});
  console.keys = typed("x") + std::vector{kDel, ext_key(keys::kCtrlEnd), kEsc};
  edit_fields(ctx, {5, 5, 1, 80}, 5, 10);
  for (int col = 10; col <= 12; ++col)
    EXPECT_EQ(console.screen().cell(5, col).attr, slot_attribute(block, slot::kUpperField));
  EXPECT_EQ(console.screen().cell(5, 13).attr, slot_attribute(block, slot::kText));
  EXPECT_EQ(console.screen().attr(), slot_attribute(block, slot::kText));
  EXPECT_FALSE(console.screen().cursor_visible());
}

TEST_F(FieldEditorTest, AnAreaWithoutFieldsEndsAtOnceWithEscape) {
  console.keys = typed("abc");
  EXPECT_EQ(edit_fields(ctx, {3, 10, 1, 80}, 3, 1), kEsc);
  EXPECT_EQ(console.next, 0u);
  EXPECT_EQ(edit_fields(ctx, {10, 3, 1, 80}, 3, 1), kEsc) << "an upside-down area";
}

TEST_F(FieldEditorTest, StartingOffAFieldGoesToTheNextField) {
  draw(kB);
  console.keys = typed("x") + std::vector{kEsc};
  edit_fields(ctx, {5, 8, 1, 80}, 5, 1);
  EXPECT_EQ(read_field(ctx, 7, 20, 2), "xe");
}

TEST_F(FieldEditorTest, TheIdleCallbackRunsWhileWaiting) {
  draw(kA);
  int calls = 0;
  EditorOptions o;
  o.idle = [&] { ++calls; };
  console.keys = {kEsc};
  edit_fields(ctx, {5, 5, 1, 80}, 5, 10, o);
  EXPECT_GT(calls, 0);
}

TEST_F(FieldEditorTest, EditRowStartsAtTheLeftColumn) {
  draw({slot::kField, 25, 30, "    "});
  console.keys = typed("ok") + std::vector{kEnter};
  EXPECT_EQ(edit_row(ctx, 25, 30, 33), kEnter);
  EXPECT_EQ(read_field(ctx, 25, 30, 4), "ok  ");
}

}  // namespace
}  // namespace tav
