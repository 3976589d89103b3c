/*
 * Tests the printer panel and the file name panel from drawing to the values they store. Each run
 * draws the layout, shows the current values in it, lets scripted keys edit them and then compares
 * the state block, the returned values and the screen. World bundles the block, console, host and
 * context for one run, so cases share no state. The printer tests also count how often the
 * configuration file is opened, since a setup should be loaded only when its number changes.
 */
#include "common/frame/panels.h"

#include <gtest/gtest.h>

#include <string>

#include "common/frame/attributes.h"
#include "common/frame/config_file.h"
#include "common/frame/state_block.h"
#include "common/platform/fault_host.h"
#include "common/platform/script_console.h"
#include "tests/support/script_snapshots.h"
#include "tests/support/temp_dir.h"

namespace tav {
namespace {

// Packs four numbers into one byte each, as entry 0 of the printer setup holds them. Values over
// 255 don't fit.
std::string params(int setup, int type, int width, int length) {
  return {static_cast<char>(setup), static_cast<char>(type), static_cast<char>(width),
          static_cast<char>(length)};
}

// A program's main screen with one panel drawn and its values shown, keys from `script`.
struct World {
  explicit World(std::string_view script) : console(script) {
    block.printer_setup = {params(1, 2, 80, 66), "\x1B@", "\x0F", "\r", "\f", "-+!+++"};
    set_slot(ctx, slot::kText);
    console.screen().clear();
  }
  // Setups 1 and 2 saved in the configuration file (setup 2: 132 by 72).
  void save_setups() {
    for (int n : {1, 2}) {
      // A copy, so saving the setups leaves the block's current setup alone.
      std::array<std::string, kPrinterSetupEntries> s = block.printer_setup;
      s[0] = n == 1 ? params(1, 2, 80, 66) : params(2, 5, 132, 72);
      // The literal is split because a hex escape takes in every hex digit that follows: "\x1BE"
      // would be read as one escape, as E is such a digit.
      s[1] = n == 1 ? "\x1B@"
                    : "\x1B"
                      "E";
      ASSERT_TRUE(
          write_config_record(host, "TAVREN.DAT", setup_record(n), make_setup_record(s)).ok());
    }
  }
  std::string text(int row, int col, int len) const { return console.screen().text(row, col, len); }
  std::string line25_at_key(int column) const {
    return test::line25_at_first_key(console, column);
  }
  // Without the cast through uint8_t, a width of 132 would come out as -124 where char is signed.
  int width() const { return static_cast<uint8_t>(block.printer_setup[0][2]); }
  int length() const { return static_cast<uint8_t>(block.printer_setup[0][3]); }
  int setup() const { return static_cast<uint8_t>(block.printer_setup[0][0]); }

  test::TempDir dir;
  SharedState block = initialized_block();
  ScriptConsole console;
  FaultHost host;
  Context ctx{block, console, host};
};

TEST(PrinterPanel, ShowsTheSettingsRightAligned) {
  World w("");
  draw_layout(w.ctx, printer_panel(PrinterPanelForm::kFamilyGroup));
  show_printer_panel(w.ctx, PrinterPanelForm::kFamilyGroup, {8, 0});
  EXPECT_EQ(w.text(4, 38, 19), "PRINTER Parameters:");
  EXPECT_EQ(w.text(5, 40, 31), "Printer DEST: LPT1:  SETUP #: 1");
  EXPECT_EQ(w.text(6, 40, 29), "Forms WIDTH:  80  LENGTH:  66");
  EXPECT_EQ(w.text(7, 45, 24), "MARGIN:  8   OFFSET:   0");

  World other("");
  draw_layout(other.ctx, printer_panel(PrinterPanelForm::kNoOffset));
  show_printer_panel(other.ctx, PrinterPanelForm::kNoOffset, {12, 40});
  // This form has no offset field, so the 40 handed in is not shown. Its rows also lie one lower
  // than in the family group form.
  EXPECT_EQ(other.text(8, 45, 24), "MARGIN: 12              ");
  EXPECT_EQ(other.text(5, 38, 19), "PRINTER Parameters:");
}

struct PrinterCase {
  std::string name;
  PrinterPanelForm form;
  std::string keys;
  std::string device;
  int setup, width, length, margin, offset;
  // One for a setup number that differs from the current one, even if that setup was never saved;
  // otherwise 0.
  int config_opens;     // reads of the configuration file
  std::string message;  // on line 25 at the first key after editing, from column 18
  int tones;
};

TEST(PrinterPanel, TakesTheEditedValues) {
  const auto G = PrinterPanelForm::kFamilyGroup;
  const auto S = PrinterPanelForm::kStandard;
  // The fields come in the order device, setup, width, length, margin, offset. A filled field
  // passes the cursor on: in TAB "2" "100" the 2 fills the single setup cell and 100 goes into the
  // width, replacing the 132 just loaded with setup 2. END goes to the last field, which is the
  // margin where the form has no offset.
  const PrinterCase cases[] = {
      {"new width", G, "TAB TAB \"132\" F1", "LPT1:", 1, 132, 66, 5, 7, 0, "", 0},
      {"width 0 leaves it", G, "TAB TAB \"  0\" F1", "LPT1:", 1, 80, 66, 5, 7, 0, "", 0},
      {"cleared width leaves it", G, "TAB TAB CTRL-END F1", "LPT1:", 1, 80, 66, 5, 7, 0, "", 0},
      {"cleared length leaves it", G, "TAB TAB TAB CTRL-END F1", "LPT1:", 1, 80, 66, 5, 7, 0, "",
       0},
      {"width beyond a byte is refused", G, "TAB TAB \"300\" F1", "LPT1:", 1, 80, 66, 5, 7, 0, "",
       1},
      {"same setup is not read again", G, "TAB \"1\" F1", "LPT1:", 1, 80, 66, 5, 7, 0, "", 0},
      {"another setup is loaded", G, "TAB \"2\" F1", "LPT1:", 2, 132, 72, 5, 7, 1, "", 0},
      {"width typed with a new setup wins", G, "TAB \"2\" \"100\" F1", "LPT1:", 2, 100, 72, 5, 7, 1,
       "", 0},
      {"setup never saved", G, "TAB \"4\" F1 SNAP ENTER", "LPT1:", 1, 80, 66, 5, 7, 1,
       "Table for SETUP 4  has not been initialized...", 0},
      {"device, turned into capitals", G, "\"lpt2:\" F1", "LPT2:", 1, 80, 66, 5, 7, 0, "", 0},
      {"Escape after changing the device", G, "\"LPT2:\" TAB TAB \"132\" ESC", "LPT1:", 1, 80, 66,
       5, 7, 0, "", 0},
      {"margin and offset", G, "END BTAB \"12\" \"100\" F1", "LPT1:", 1, 80, 66, 12, 100, 0, "", 0},
      {"cleared margin is 0", G, "END BTAB CTRL-END F1", "LPT1:", 1, 80, 66, 0, 7, 0, "", 0},
      {"offset beyond a byte is refused", G, "END \"999\" F1", "LPT1:", 1, 80, 66, 5, 7, 0, "", 1},
      {"rows one lower", S, "TAB TAB \"120\" \" 70\" F1", "LPT1:", 1, 120, 70, 5, 7, 0, "", 0},
      {"no offset field", PrinterPanelForm::kNoOffset, "END \"33\" F1", "LPT1:", 1, 80, 66, 33, 7,
       0, "", 0},
  };
  for (const PrinterCase& c : cases) {
    SCOPED_TRACE(c.name);
    World w(c.keys);
    w.save_setups();
    // Counted after save_setups, which opens the same file for its own writes.
    const int opens_before = w.host.open_count("TAVREN.DAT");
    const auto before = w.block.printer_setup;
    draw_layout(w.ctx, printer_panel(c.form));
    PrinterPanelValues values{5, 7};
    show_printer_panel(w.ctx, c.form, values);
    // Margin and offset pass in and out through values, while the other settings are kept in the
    // block. A cleared margin becomes 0, whereas a cleared width or length keeps its old number.
    const Key key = edit_printer_panel(w.ctx, c.form, &values);
    // The expected exit key comes from the case name: a row that ends with ESC needs the word
    // "Escape" in its name, and no other row may have it.
    EXPECT_EQ(key.is_char(keys::kEscape), c.name.find("Escape") != std::string::npos);
    EXPECT_EQ(w.block.file_names[fn::kPrinterDevice], c.device);
    EXPECT_EQ(w.setup(), c.setup);
    EXPECT_EQ(w.width(), c.width);
    EXPECT_EQ(w.length(), c.length);
    EXPECT_EQ(values.margin, c.margin);
    EXPECT_EQ(values.offset, c.offset);
    if (key.is_char(keys::kEscape)) {
      EXPECT_EQ(w.block.printer_setup, before);
    }
    EXPECT_EQ(w.host.open_count("TAVREN.DAT") - opens_before, c.config_opens);
    if (!c.message.empty()) {
      EXPECT_EQ(w.line25_at_key(18), c.message);
      EXPECT_EQ(w.block.printer_setup, before);  // old setup and sequences kept
    }
    // The printer sequences have to come along with the new setup, not just its numbers.
    if (c.setup == 2) {
      EXPECT_EQ(w.block.printer_setup[1],
                "\x1B"
                "E");
    }
    EXPECT_EQ(w.console.tone_count(), c.tones);
    // The panel shows what was taken.
    const int top = c.form == G ? 4 : 5;
    EXPECT_EQ(w.text(top + 1, 54, 5), c.device);
    EXPECT_EQ(w.text(top + 2, 53, 3),
              std::string(3 - std::to_string(c.width).size(), ' ') + std::to_string(c.width));
  }
}

TEST(FilePanel, ShowsTheFileNames) {
  World w("");
  w.block.file_names[fn::kCurrentWork] = "C:RELATIVE.WRK";
  draw_layout(w.ctx, family_group_file_panel().layout);
  show_file_panel(w.ctx, family_group_file_panel());
  EXPECT_EQ(w.text(3, 5, 11), "FILE Names:");
  EXPECT_EQ(w.text(4, 8, 25), "NAME FILE: C:TAVREN  .NAM");
  EXPECT_EQ(w.text(8, 8, 25), "RELATIVE : C:RELATIVE.WRK");
  EXPECT_EQ(w.text(10, 11, 22), "SELECT: " + w.block.file_names[fn::kSelectionSet]);
}

struct FileCase {
  std::string name;
  std::string keys;
  // One bit for each file name entry, at the position of the entry's number.
  uint32_t changed;
  std::string name_file;  // entry 2 afterwards
  std::string selection;  // entry 9 afterwards
  std::string index;      // entry 7 afterwards
};

TEST(FilePanel, TakesTheEditedNames) {
  const std::string nam = "C:TAVREN  .NAM";
  const std::string sel = "C:SELECT  .WRK";
  // The index field is 19 cells wide, so the 14 characters gain five blanks. With F1 the entry is
  // stored at that length even if nothing was typed, and this padding alone sets no bit in
  // changed. The selection entry is padded only once it has been edited.
  const std::string ndx19 = "C:TAVREN  .NDX     ";
  const FileCase cases[] = {
      {"nothing typed", "F1", 0, nam, sel, ndx19},
      {"a new name file", "\"A:KIN     .NAM\" F1", 1u << fn::kNameFile, "A:KIN     .NAM", sel,
       ndx19},
      {"a new selection file", "END \"B:PICK    .WRK\" F1", 1u << fn::kSelectionSet, nam,
       "B:PICK    .WRK     ", ndx19},
      {"a new index", "TAB TAB TAB \"A:KIN     .NDX\" F1", 1u << fn::kNameIndex, nam, sel,
       "A:KIN     .NDX     "},
      {"Escape takes nothing", "\"A:KIN     .NAM\" ESC", 0, nam, sel, "C:TAVREN  .NDX"},
  };
  for (const FileCase& c : cases) {
    SCOPED_TRACE(c.name);
    World w(c.keys);
    // The expected texts build on the names a new block starts with. Should those change, the test
    // stops here and not in a row of unclear mismatches.
    ASSERT_EQ(w.block.file_names[fn::kSelectionSet], sel);
    ASSERT_EQ(w.block.file_names[fn::kNameIndex], "C:TAVREN  .NDX");
    const FilePanel& panel = family_group_file_panel();
    draw_layout(w.ctx, panel.layout);
    show_file_panel(w.ctx, panel);
    const FilePanelEdit edit = edit_file_panel(w.ctx, panel);
    EXPECT_EQ(edit.changed, c.changed);
    EXPECT_EQ(w.block.file_names[fn::kNameFile], c.name_file);
    EXPECT_EQ(w.block.file_names[fn::kSelectionSet], c.selection);
    EXPECT_EQ(w.block.file_names[fn::kNameIndex], c.index);
    // Holds after Escape as well: the typed name is gone from the screen and the old one is shown
    // again.
    EXPECT_EQ(w.text(4, 19, 14), c.name_file);
  }
}

// A chart's main screen: its own field DGLMAX stands between the file fields.
constexpr LayoutItem kChartItems[] = {
    {.slot = 8, .row = 4, .column = 19, .name = "NFS", .text = "              "},
    {.slot = 9, .row = 5, .column = 19, .name = "DGLMAX", .text = "   "},
    {.slot = 8, .row = 6, .column = 19, .name = "MFS", .text = "              "},
    {.slot = 8, .row = 7, .column = 19, .name = "REF", .text = "                   "},
};
// Ties item names to entries of the block. DGLMAX has no line here, so the panel neither fills nor
// stores it, though the cursor still passes through it.
constexpr FileField kChartFields[] = {
    {"NFS", fn::kNameFile, true}, {"MFS", fn::kMiscFile}, {"REF", fn::kReferenceFile}};

TEST(FilePanel, OtherFieldsOfTheScreenKeepTheirValues) {
  World w("TAB TAB \"B:KIN     .OTH\" F1");
  // The right edge at column 32 leaves 14 cells from column 19, so only the first 14 of REF's 19
  // can be edited. Editing starts at 4,19, and the two TABs go by way of DGLMAX to MFS.
  const FilePanel panel{kChartItems, kChartFields, EditArea{4, 7, 19, 32}, 4, 19};
  draw_layout(w.ctx, panel.layout);
  // Set before the panel is shown, so the checks prove that neither showing nor editing touches
  // it.
  set_field(w.ctx, 5, 19, 3, 9, " 99");
  show_file_panel(w.ctx, panel);
  EXPECT_EQ(w.text(5, 19, 3), " 99");
  EXPECT_EQ(w.text(6, 19, 14), "C:TAVREN  .OTH");
  EXPECT_EQ(w.text(7, 19, 19), w.block.file_names[fn::kReferenceFile] + "     ");
  const FilePanelEdit edit = edit_file_panel(w.ctx, panel);
  EXPECT_EQ(edit.changed, 1u << fn::kMiscFile);
  EXPECT_EQ(w.block.file_names[fn::kMiscFile], "B:KIN     .OTH");
  EXPECT_EQ(w.block.file_names[fn::kNameFile], "C:TAVREN  .NAM");
  EXPECT_EQ(w.text(5, 19, 3), " 99");
}

// Leading blanks are skipped and reading stops at the first other character: " 80" gives 80, "1 2"
// gives 1, and "-5 " gives 0 because the minus sign is no digit. A blank field and a typed 0 can't
// be told apart by the result.
TEST(PanelFields, NumbersAreTheLeadingDigits) {
  struct Case {
    std::string text;
    int value;
  } cases[] = {{"132", 132}, {" 80", 80}, {"   ", 0},  {"", 0},
               {"1 2", 1},   {"-5 ", 0},  {"12x", 12}, {"007", 7}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(field_number(c.text), c.value);
  }
}

}  // namespace
}  // namespace tav
