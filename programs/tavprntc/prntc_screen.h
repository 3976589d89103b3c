// The printer control setup's screen: the layout, where the values stand, and the line-25
// texts. The sequences are shown as 3-digit numbers, 4 columns apart from column 36, on the
// rows of their labels; the chart-symbol key on row 13 stands between those numbers in
// slot 11, which the editor of this program passes over.
#pragma once

#include <string_view>

#include "common/frame/attributes.h"
#include "common/frame/layout.h"

namespace tav::tavprntc {

// The items with a name stand in the order in which draw_values lists its values, which carry no
// names of their own. The lettered printer list repeats the letters and names of kPrinterTypes and
// stands where type_letter_row and type_letter_column calculate, so a moved or added printer needs
// a change in all of these places.
inline constexpr LayoutItem kPrinterLayout[] = {
    {.slot = slot::kText, .row = 2, .column = 0, .text = "Tavrenna"},
    {.slot = slot::kHilite, .row = 3, .column = 0, .text = "Setup Printer Control Table"},
    {.slot = slot::kText, .row = 3, .column = 6, .text = "(SETUP #=  )"},
    {.slot = slot::kNumericData, .row = 3, .column = 16, .name = "psetup", .text = " "},
    {.slot = slot::kText, .row = 5, .column = 6, .text = "Reset/Initialize Printer"},
    {.slot = slot::kText, .row = 7, .column = 6, .text = "Select FONT (Compressed)"},
    {.slot = slot::kText, .row = 9, .column = 6, .text = "Carriage-return + line-feed"},
    {.slot = slot::kText, .row = 11, .column = 6, .text = "Advance to top of Form"},
    {.slot = slot::kText, .row = 13, .column = 6, .text = "Chart Building Symbols"},
    {.slot = slot::kFrame, .row = 13, .column = 35, .text = "\xC4"},
    {.slot = slot::kFrame, .row = 13, .column = 39, .text = "\xB4"},
    {.slot = slot::kFrame, .row = 13, .column = 43, .text = "\xB3"},
    {.slot = slot::kFrame, .row = 13, .column = 47, .text = "\xDA"},
    {.slot = slot::kFrame, .row = 13, .column = 51, .text = "\xC0"},
    {.slot = slot::kFrame, .row = 13, .column = 55, .text = "\xC5"},
    {.slot = slot::kHilite, .row = 16, .column = 6, .text = "Form Size:"},
    {.slot = slot::kText, .row = 16, .column = 21, .text = "Width="},
    {.slot = slot::kNumericField, .row = 16, .column = 27, .name = "WIDTH", .text = "___"},
    {.slot = slot::kText, .row = 16, .column = 31, .text = "characters"},
    {.slot = slot::kText, .row = 16, .column = 44, .text = "Length="},
    {.slot = slot::kNumericField, .row = 16, .column = 51, .name = "LENGTH", .text = "___"},
    {.slot = slot::kText, .row = 16, .column = 55, .text = "lines"},
    {.slot = slot::kHilite, .row = 18, .column = 0, .text = "Selectable Printers"},
    {.slot = slot::kText, .row = 19, .column = 6, .text = "A) Other"},
    {.slot = slot::kText, .row = 19, .column = 24, .text = "B) Epson FX-100"},
    {.slot = slot::kText, .row = 19, .column = 42, .text = "C) IBM Graphics"},
    {.slot = slot::kText, .row = 19, .column = 60, .text = "D) Dataset"},
    {.slot = slot::kText, .row = 20, .column = 6, .text = "E) IBM ProPrinter"},
    {.slot = slot::kText, .row = 20, .column = 24, .text = "F) HP LaserJet+"},
    {.slot = slot::kText, .row = 20, .column = 42, .text = "G) C.ITOH 8510A"},
    {.slot = slot::kText, .row = 20, .column = 60, .text = "H) Epson LQ-500"},
    {.slot = slot::kText, .row = 21, .column = 6, .text = "I) Star NX 1000"},
    {.slot = slot::kText, .row = 21, .column = 24, .text = "J) Gemini 15"},
    {.slot = slot::kText, .row = 21, .column = 42, .text = "K) Tandy DMP130A"},
    {.slot = slot::kText, .row = 21, .column = 60, .text = "L) NEC P5200"},
    {.slot = slot::kText, .row = 22, .column = 6, .text = "M) HP Deskjet 500"},
    {.slot = slot::kText, .row = 22, .column = 24, .text = "N) Okidata ML182"},
    {.slot = slot::kText, .row = 23, .column = 3, .text = "F1"},
    {.slot = slot::kReverse, .row = 23, .column = 5, .text = "Update Table"},
    {.slot = slot::kText, .row = 23, .column = 18, .text = "F2"},
    {.slot = slot::kReverse, .row = 23, .column = 20, .text = "Update Form Size"},
    {.slot = slot::kText, .row = 23, .column = 37, .text = "F3"},
    {.slot = slot::kReverse, .row = 23, .column = 39, .text = "Select Printer"},
    {.slot = slot::kText, .row = 23, .column = 54, .text = "F7"},
    {.slot = slot::kReverse, .row = 23, .column = 56, .text = "Load"},
    {.slot = slot::kText, .row = 23, .column = 61, .text = "F8"},
    {.slot = slot::kReverse, .row = 23, .column = 63, .text = "Save"},
    {.slot = slot::kText, .row = 23, .column = 68, .text = "F9"},
    {.slot = slot::kReverse, .row = 23, .column = 70, .text = "Return"},
};

// The sequence numbers: row of each printer setup table entry 1 to 5, and its place.
inline constexpr int kSequenceRows[] = {5, 7, 9, 11, 13};
// How many bytes each row shows and update_table reads back, which is also the length of the
// stored sequence while the program runs. Ten is the most a Bytes value can hold. The last of ten
// numbers starts at column 36 + 4 * 9 = 72.
inline constexpr int kSequencePlaces[] = {10, 6, 6, 6, 6};
// One column right of the first chart symbol at column 35, so each symbol on row 13 stands
// directly before the number that belongs to it.
inline constexpr int kFirstNumberColumn = 36;
// Three digits and one column between: number i covers columns 36 + 4i to 38 + 4i, and on row 13
// the column after it holds the next symbol of the key.
inline constexpr int kNumberSpacing = 4;
// Covers all five sequence rows. The left edge keeps the labels outside, and the right edge lies
// beyond column 74, where the tenth number of row 5 ends.
inline constexpr EditArea kSequenceArea{.top = 5, .bottom = 13, .left = 36, .right = 76};

// The form-size row and its two fields.
inline constexpr int kFormRow = 16;
// Must agree with the WIDTH item of kPrinterLayout, since update_form_size reads three characters
// back from here.
inline constexpr int kWidthColumn = 27;
// Must agree with the LENGTH item of kPrinterLayout in the same way.
inline constexpr int kLengthColumn = 51;
// Last column of the three-digit length field, 51 + 2, where editing of the row ends.
inline constexpr int kFormRightColumn = 53;

// Where the letter of printer type `code` (1 to 14) stands in the list.
constexpr int type_letter_row(int code) {
  // Four types stand on a row, and the integer division drops the rest: code 14 gives 19 + 13 / 4
  // = 22.
  return 19 + (code - 1) / 4;
}
// The columns repeat every four types, 18 apart: code 14 gives 6 + 18 * 1 = 24, where the layout
// has the letter N.
constexpr int type_letter_column(int code) {
  return 6 + 18 * ((code - 1) % 4);
}

// A status text together with the column it starts in; both go to show_status.
struct Prompt {
  int column;
  std::string_view text;
};
inline constexpr Prompt kUpdateTable{11,
                                     "Enter ASCII values in control sequences, then press F1 key"};
inline constexpr Prompt kUpdateForm{16, "Update Form width and length, then press F1 key"};
// The range shown follows kPrinterTypeCount and has to be changed with it. Small letters are taken
// as well.
inline constexpr Prompt kSelectPrinter{28, "Select PRINTER type (A-N)"};
// One key is read without a closing Enter, so a setup number cannot have more than one digit.
inline constexpr Prompt kEnterSetup{28, "Enter SETUP number (1-9)"};
// For a file that could be read but has no usable record for the setup asked for; a failed read
// has its own message.
inline constexpr int kNotInitializedColumn =
    18;                                      // "Table for SETUP n  has not been initialized..."
// Start of the message for both loading and saving; the file name is appended to it.
inline constexpr int kFileErrorColumn = 23;  // "Error reading from " / "Error writing to "

}  // namespace tav::tavprntc
