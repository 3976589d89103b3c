/*
 * Drives the field editor with scripted keys and checks what it leaves on the screen. start()
 * builds a console from a key script, draw() paints fields as text in a slot's colours, and
 * edit_fields then reads the script until some key ends the editing. One large table covers the
 * keys and options, comparing the exit key, the field texts, the tones and the cursor. The
 * separate tests after it cover attributes, areas without fields, the idle callback, the helpers
 * around the editor and a script that runs out. Rows and columns count from 1.
 */
#include "common/frame/field_editor.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/frame/attributes.h"
#include "common/platform/script_console.h"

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

// Each mode except kPlain turns on a single editor option (see options_for), so a case shows the
// effect of that option alone.
enum class Mode { kPlain, kPageKeys, kBlankRefused, kSlot11, kMenu };

// One run of the editor on a fresh screen. An empty expect list skips the text check only; exit
// key, tones and cursor are still compared.
struct Case {
  const char* name;
  std::vector<Field> fields;
  // Top, bottom, left, right, with both ends included: {5, 5, 1, 12} cuts a field that starts in
  // column 10 to the three cells 10 to 12.
  EditArea area;
  int row, col;  // start position
  Mode mode;
  const char* keys;  // key script
  Key exit;
  std::vector<Expect> expect;
  int tones;
  int cursor_row, cursor_col;  // where the editor stood when the exit key came
};

const Key kEsc = char_key(keys::kEscape);
const Key kEnter = char_key(keys::kEnter);

class FieldEditorTest : public ::testing::Test {
 protected:
  // The editor tells fields apart by their attribute, so two slots with the same colours would run
  // together when drawn side by side.
  FieldEditorTest() {
    // Distinct colours for every slot; slot 1 is white on black.
    for (int s = 0; s < kSlotCount; ++s) {
      block.foreground[s] = static_cast<int16_t>(s == slot::kText ? 7 : (s + 2) % 16);
      // (s % 7) + 1 gives 1 to 7 and never 0, so no other slot shares the black background of slot
      // 1, whose cells the editor passes over.
      block.background[s] = static_cast<int16_t>(s == slot::kText ? 0 : (s % 7) + 1);
    }
    block.tone_frequency = 63;
    block.tone_duration = 2;
    // Gives tests that never call start() themselves, such as the set_field one, a console and a
    // context to work with.
    start("");
  }
  // A fresh console with a blank screen in slot 1 and `script` to come.
  void start(const char* script) {
    console = std::make_unique<ScriptConsole>(script);
    // The context refers to the console it was built with, so a new console always needs a new
    // context. The colours in block carry over.
    ctx = std::make_unique<Context>(Context{block, *console, host_});
    // The slot is chosen before clearing because the blank cells take the current attribute.
    // Cleared in a field's colours, the whole screen would count as a field.
    set_slot(*ctx, slot::kText);
    console->screen().clear();
  }
  void draw(const Field& f) {
    set_slot(*ctx, f.slot);
    console->screen().write_at(f.row, f.col, f.text);
    // Slot 1 is made current again so that a drawn field's colours don't leak into whatever is
    // written next.
    set_slot(*ctx, slot::kText);
  }
  static EditorOptions options_for(Mode mode) {
    EditorOptions o;
    o.page_keys_end = mode == Mode::kPageKeys;
    o.blank_refused_in_numeric = mode == Mode::kBlankRefused;
    o.extra_plain_slot = mode == Mode::kSlot11 ? slot::kFrame : -1;
    o.menu_mode = mode == Mode::kMenu;
    return o;
  }
  std::string field(int row, int col, int len) const { return read_field(*ctx, row, col, len); }

  // Members are destroyed in reverse order, so the context goes before the console, host and block
  // it refers to. Keep ctx last.
  SharedState block;
  Host host_;
  std::unique_ptr<ScriptConsole> console;
  std::unique_ptr<Context> ctx;
};

const Field kA{slot::kField, 5, 10, "abc"};
// kA has three cells (5,10 to 5,12) and kB two (7,20 and 7,21). Typing "ABCDEF" from the start of
// kA therefore puts ABC in kA and DE in kB, then wraps and writes F over the A: "FBC", with the
// cursor at 5,11.
const Field kB{slot::kField, 7, 20, "de"};
const Field kDate{slot::kReverse, 18, 47, "12-20-2026"};
// Ends in column 72, the right edge of the area used with it. In the no-wrap case the first TAB
// reaches column 65 and the second sounds a tone. Seven RIGHTs reach column 72 and the eighth
// sounds another. The "9" is written there and sounds the third, as there is no cell to go on to.
const Field kTime{slot::kReverse, 18, 65, "03:04:05"};

TEST_F(FieldEditorTest, Table) {
  // A refused character costs one tone and leaves the cursor where it is: "1A-/." in a numeric
  // field stores four characters from column 10, so the cursor ends at 14 with one tone. Every
  // script must finish with a key that ends the editing in its mode; ENTER does so in a one-row
  // area or in menu mode, but moves on to another row otherwise.
  const std::vector<Case> cases = {
      {"upper-case field turns letters into capitals", {{slot::kUpperField, 5, 10, "     "}},
       {5, 5, 1, 80}, 5, 10, Mode::kPlain, "\"ab1\" ESC", kEsc, {{5, 10, "AB1  "}}, 0, 5, 13},
      {"numeric field refuses letters, takes - / . and digits",
       {{slot::kNumericField, 5, 10, "     "}}, {5, 5, 1, 80}, 5, 10, Mode::kPlain,
       "\"1A-/.\" ESC", kEsc, {{5, 10, "1-/. "}}, 1, 5, 14},
      {"blank accepted in a numeric field", {{slot::kNumericField, 5, 10, "xxxxx"}},
       {5, 5, 1, 80}, 5, 10, Mode::kPlain, "SPACE \"1\" ESC", kEsc, {{5, 10, " 1xxx"}}, 0, 5,
       12},
      {"blank refused in a numeric field (file-name setup)",
       {{slot::kNumericField, 5, 10, "xxxxx"}}, {5, 5, 1, 80}, 5, 10, Mode::kBlankRefused,
       "SPACE \"1\" ESC", kEsc, {{5, 10, "1xxxx"}}, 1, 5, 11},
      {"typing into the last cell goes on to the next field and wraps to the first",
       {kA, kB}, {5, 8, 1, 80}, 5, 10, Mode::kPlain, "\"ABCDEF\" ESC", kEsc,
       {{5, 10, "FBC"}, {7, 20, "DE"}}, 0, 5, 11},
      {"fields of different colours side by side are separate fields",
       {{slot::kField, 5, 10, "   "}, {slot::kNumericField, 5, 13, "  "}}, {5, 5, 1, 80}, 5,
       10, Mode::kPlain, "\"abcd1\" ESC", kEsc, {{5, 10, "abc1 "}}, 1, 5, 14},
      {"a field is cut at the area's right column", {{slot::kField, 5, 10, "      "}},
       {5, 5, 1, 12}, 5, 10, Mode::kPlain, "\"abcd\" ESC", kEsc, {{5, 10, "dbc   "}}, 0, 5,
       11},
      {"Delete pulls the rest of the field left", {{slot::kField, 5, 10, "abcde"}},
       {5, 5, 1, 80}, 5, 10, Mode::kPlain, "RIGHT DEL ESC", kEsc, {{5, 10, "acde "}}, 0, 5,
       11},
      {"Delete at the last cell blanks that cell only", {{slot::kField, 5, 10, "abcde"}},
       {5, 5, 1, 80}, 5, 10, Mode::kPlain, "RIGHT RIGHT RIGHT RIGHT DEL ESC", kEsc,
       {{5, 10, "abcd "}}, 0, 5, 14},
      {"Ctrl+End blanks to the field end", {{slot::kField, 5, 10, "abcde"}}, {5, 5, 1, 80}, 5,
       10, Mode::kPlain, "RIGHT CTRL-END ESC", kEsc, {{5, 10, "a    "}}, 0, 5, 11},
      {"Enter ends a one-row area", {kA, {slot::kField, 5, 20, "de"}}, {5, 5, 1, 80}, 5, 10,
       Mode::kPlain, "ENTER", kEnter, {{5, 10, "abc"}}, 0, 5, 10},
      {"Enter in a multi-row area goes to the first field of the next row that has one",
       {kA, {slot::kField, 5, 20, "xy"}, {slot::kField, 8, 4, "zz"}}, {5, 9, 1, 80}, 5, 10,
       Mode::kPlain, "ENTER \"q\" ESC", kEsc, {{8, 4, "qz"}, {5, 20, "xy"}}, 0, 8, 5},
      {"Enter on the last row with fields wraps to the top", {kA, kB}, {5, 8, 1, 80}, 7, 20,
       Mode::kPlain, "ENTER ESC", kEsc, {}, 0, 5, 10},
      {"Backspace at a field start sounds the tone and erases nothing", {kA}, {5, 5, 1, 80}, 5,
       10, Mode::kPlain, "BS ESC", kEsc, {{5, 10, "abc"}}, 1, 5, 10},
      {"Backspace moves left without erasing", {kA}, {5, 5, 1, 80}, 5, 10, Mode::kPlain,
       "RIGHT RIGHT BS \"X\" ESC", kEsc, {{5, 10, "aXc"}}, 0, 5, 12},
      {"Right at the field end sounds the tone; both kinds of left and right move", {kA},
       {5, 5, 1, 80}, 5, 10, Mode::kPlain,
       "RIGHT KEY:28 RIGHT KEY:28 LEFT KEY:29 ESC", kEsc, {}, 2, 5, 10},
      {"Home and End go to the first and last field",
       {kA, {slot::kField, 6, 10, "mm"}, {slot::kField, 7, 10, "nn"}}, {5, 7, 1, 80}, 6, 10,
       Mode::kPlain, "END \"z\" HOME \"y\" ESC", kEsc,
       {{5, 10, "ybc"}, {6, 10, "mm"}, {7, 10, "zn"}}, 0, 5, 11},
      {"Shift+Tab from the first field wraps to the start of the last", {kA, kB},
       {5, 8, 1, 80}, 5, 10, Mode::kPlain, "BTAB ESC", kEsc, {}, 0, 7, 20},
      {"Shift+Tab goes to the previous field's start", {kA, kB}, {5, 8, 1, 80}, 7, 20,
       Mode::kPlain, "RIGHT BTAB ESC", kEsc, {}, 0, 5, 10},
      {"Tab goes to the next field", {kA, kB}, {5, 8, 1, 80}, 5, 10, Mode::kPlain, "TAB ESC",
       kEsc, {}, 0, 7, 20},
      {"a function key ends the editing", {kA}, {5, 5, 1, 80}, 5, 10, Mode::kPlain, "F10",
       keys::F(10), {}, 0, 5, 10},
      {"Up, Down, Page Down and control characters sound the tone", {kA}, {5, 5, 1, 80}, 5,
       10, Mode::kPlain, "UP DOWN PGDN KEY:1 ESC", kEsc, {{5, 10, "abc"}}, 4, 5, 10},
      {"page keys end the editing in the report programs", {kA}, {5, 5, 1, 80}, 5, 10,
       Mode::kPageKeys, "CTRL-PGUP", ext_key(keys::kCtrlPgUp), {}, 0, 5, 10},
      {"cells of slot 11 are not fields for the printer setup",
       {{slot::kField, 5, 10, "ab"}, {slot::kFrame, 5, 13, "==="}, {slot::kField, 5, 20, "cd"}},
       {5, 5, 1, 80}, 5, 10, Mode::kSlot11, "TAB ESC", kEsc, {}, 0, 5, 20},
      {"cells of slot 11 are fields elsewhere",
       {{slot::kField, 5, 10, "ab"}, {slot::kFrame, 5, 13, "==="}, {slot::kField, 5, 20, "cd"}},
       {5, 5, 1, 80}, 5, 10, Mode::kPlain, "TAB ESC", kEsc, {}, 0, 5, 13},
      {"menu: Enter ends a multi-row area", {kA, kB}, {5, 8, 1, 80}, 5, 10, Mode::kMenu,
       "ENTER", kEnter, {}, 0, 5, 10},
      {"menu: no upper-case or numeric rules",
       {{slot::kUpperField, 5, 10, "  "}, {slot::kNumericField, 5, 12, "  "}}, {5, 5, 1, 80},
       5, 10, Mode::kMenu, "\"abAB\" ESC", kEsc, {{5, 10, "abAB"}}, 1, 5, 13},
      {"menu: Backspace blanks the cell and moves left", {kA}, {5, 5, 1, 80}, 5, 10,
       Mode::kMenu, "RIGHT RIGHT BS BS ESC", kEsc, {{5, 10, "a  "}}, 0, 5, 10},
      {"menu: Backspace at the field start blanks it and sounds the tone", {kA}, {5, 5, 1, 80},
       5, 10, Mode::kMenu, "BS ESC", kEsc, {{5, 10, " bc"}}, 1, 5, 10},
      {"menu: no wrap at the end of the area", {kDate, kTime}, {18, 18, 47, 72}, 18, 47,
       Mode::kMenu, "TAB TAB RIGHT RIGHT RIGHT RIGHT RIGHT RIGHT RIGHT RIGHT \"9\" ESC", kEsc,
       {{18, 65, "03:04:09"}}, 3, 18, 72},
      {"menu: no wrap at the start of the area", {kDate, kTime}, {18, 18, 47, 72}, 18, 47,
       Mode::kMenu, "TAB BTAB BTAB ESC", kEsc, {}, 1, 18, 47},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Must come before the drawing, since it replaces the screen. It also brings the tone count
    // back to zero for each case.
    start(c.keys);
    for (const Field& f : c.fields) draw(f);
    const Key exit = edit_fields(*ctx, c.area, c.row, c.col, options_for(c.mode));
    EXPECT_EQ(exit, c.exit);
    // Catches an editor that stops too early: the exit key has to be the last step of the script.
    EXPECT_EQ(console->steps_left(), 0u) << "keys left unread";
    // The length of the expected text decides how many cells are read, so trailing blanks count:
    // "AB1  " checks all five cells of the field.
    for (const Expect& e : c.expect)
      EXPECT_EQ(field(e.row, e.col, static_cast<int>(e.text.size())), e.text);
    EXPECT_EQ(console->tone_count(), c.tones);
    EXPECT_EQ(console->screen().cursor_row(), c.cursor_row);
    EXPECT_EQ(console->screen().cursor_col(), c.cursor_col);
  }
}

TEST_F(FieldEditorTest, FieldCellsKeepTheirAttribute) {
  start("\"x\" DEL CTRL-END ESC");
  draw({slot::kUpperField, 5, 10, "   "});
  edit_fields(*ctx, {5, 5, 1, 80}, 5, 10);
  // The x lands in column 10, DEL works on column 11 and CTRL-END blanks 11 and 12, so each cell
  // has been rewritten in some way. A cell that lost the field's colours would no longer belong to
  // the field the next time it was edited.
  for (int col = 10; col <= 12; ++col)
    EXPECT_EQ(console->screen().cell(5, col).attr, slot_attribute(block, slot::kUpperField));
  // Column 13 is the first cell past the field; blanking to the field end must not spill into it.
  EXPECT_EQ(console->screen().cell(5, 13).attr, slot_attribute(block, slot::kText));
  EXPECT_EQ(console->screen().attr(), slot_attribute(block, slot::kText));
  EXPECT_FALSE(console->screen().cursor_visible());
}

TEST_F(FieldEditorTest, AFieldInThePlainAttributeIsNotFound) {
  start("\"x\" ESC");
  // The start position lies on this text, yet its colours are those of slot 1, so the editor goes
  // on to kB and the x turns "de" into "xe".
  draw({slot::kText, 5, 10, "plain"});
  draw(kB);
  edit_fields(*ctx, {5, 8, 1, 80}, 5, 10);
  EXPECT_EQ(field(5, 10, 5), "plain");
  EXPECT_EQ(field(7, 20, 2), "xe");
}

TEST_F(FieldEditorTest, AnAreaWithoutFieldsEndsAtOnceWithEscape) {
  start("\"abc\"");
  EXPECT_EQ(edit_fields(*ctx, {3, 10, 1, 80}, 3, 1), kEsc);
  // Each quoted character is a step of its own, so all three must still be there.
  EXPECT_EQ(console->steps_left(), 3u) << "no key read";
  EXPECT_EQ(edit_fields(*ctx, {10, 3, 1, 80}, 3, 1), kEsc) << "an upside-down area";
  // Rows 0 to 30 and columns 0 to 99 reach past the 25 by 80 screen on every side. The screen is
  // still blank, so the answer is Escape here too.
  EXPECT_EQ(edit_fields(*ctx, {0, 30, 0, 99}, 3, 1), kEsc) << "an area off the screen";
}

TEST_F(FieldEditorTest, StartingOffAFieldGoesToTheNextField) {
  start("\"x\" ESC");
  draw(kB);
  edit_fields(*ctx, {5, 8, 1, 80}, 5, 1);
  EXPECT_EQ(field(7, 20, 2), "xe");
}

TEST_F(FieldEditorTest, TheIdleCallbackRunsWhileWaiting) {
  start("ESC");
  draw(kA);
  int calls = 0;
  EditorOptions o;
  // The lambda refers to the local counter, so it may be used only while this test runs. How often
  // it is called is left open; once is enough.
  o.idle = [&] { ++calls; };
  edit_fields(*ctx, {5, 5, 1, 80}, 5, 10, o);
  EXPECT_GT(calls, 0);
}

TEST_F(FieldEditorTest, EditRowStartsAtTheLeftColumn) {
  start("\"ok\" ENTER");
  draw({slot::kField, 25, 30, "    "});
  // The arguments are row, left and right column; 30 to 33 are the four cells of the field. A
  // single row is edited, so ENTER ends it.
  EXPECT_EQ(edit_row(*ctx, 25, 30, 33), kEnter);
  EXPECT_EQ(field(25, 30, 4), "ok  ");
}

TEST_F(FieldEditorTest, SetFieldPadsAndCutsInTheFieldsSlot) {
  set_field(*ctx, 4, 10, 5, slot::kNumericField, "12");
  set_field(*ctx, 5, 10, 3, slot::kField, "abcdef");
  // Reads one cell more than the field's five. Columns 10 to 14 take the field's slot, padding
  // included, while column 15 keeps slot 1, as the next two checks show.
  EXPECT_EQ(field(4, 10, 6), "12    ");
  EXPECT_EQ(console->screen().cell(4, 14).attr, slot_attribute(block, slot::kNumericField));
  EXPECT_EQ(console->screen().cell(4, 15).attr, slot_attribute(block, slot::kText));
  // "abcdef" is cut to the width of 3, and column 13 stays blank.
  EXPECT_EQ(field(5, 10, 4), "abc ");
  EXPECT_EQ(console->screen().attr(), slot_attribute(block, slot::kText));
}

TEST_F(FieldEditorTest, TheEndOfTheScriptEndsTheEditing) {
  start("\"a\"");
  draw(kA);
  // The script holds no key that ends the editing. The exception passes out of the editor instead
  // of turning into an exit key, so a script that lacks one fails its test rather than hanging it.
  EXPECT_THROW(edit_fields(*ctx, {5, 5, 1, 80}, 5, 10), ScriptEnded);
}

}  // namespace
}  // namespace tav
