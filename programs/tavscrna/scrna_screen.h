// The screen attribute setup's screen: the layout, the two key legends of line 25, the
// places of the samples, swatches and markers, the attribute sets of the load keys, the
// slot pairs that must differ and the line-25 texts.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "common/frame/attributes.h"
#include "common/frame/layout.h"
#include "common/frame/state_block.h"

namespace tav::tavscrna {

// Rows 4 to 15 carry the labels of slots 0 to 11 in slot order, so they must keep step with
// slot_row. Other code positions depend on the texts too: in "Foreground Colors: 0 1 ..." the 0 is
// the 20th character, at column 5 + 19 = 24, which is colour_column(0). The blanks after
// "Frequency:" begin at column 62, where the tone values go; the duration has just columns 62 and
// 63 before the "(".
inline constexpr LayoutItem kAttributeLayout[] = {
    {.slot = slot::kHilite, .row = 2, .column = 0, .text = "Setup Attribute Table"},
    {.slot = slot::kText, .row = 4, .column = 7, .text = "Non-display (e.g. for passwords)"},
    {.slot = slot::kText, .row = 5, .column = 7, .text = "Standard Text (Labels)"},
    {.slot = slot::kText, .row = 6, .column = 7, .text = "Alphanumeric Data"},
    {.slot = slot::kText, .row = 7, .column = 7, .text = "Upper-case Data"},
    {.slot = slot::kText, .row = 8, .column = 7, .text = "Numeric Data"},
    {.slot = slot::kText, .row = 9, .column = 7, .text = "Reverse-video text"},
    {.slot = slot::kText, .row = 10, .column = 7, .text = "Hilited Text (Labels)"},
    {.slot = slot::kText, .row = 11, .column = 7, .text = "Updatable Alphanumeric Data"},
    {.slot = slot::kText,
     .row = 12,
     .column = 7,
     .text = "Updatable Alphanumeric Data (Upper-case translate)"},
    {.slot = slot::kText, .row = 13, .column = 7, .text = "Updatable Numeric Data"},
    {.slot = slot::kText, .row = 14, .column = 7, .text = "Lowlite Border"},
    {.slot = slot::kText, .row = 15, .column = 7, .text = "Hilited Border"},
    {.slot = slot::kText,
     .row = 17,
     .column = 5,
     .text = "Foreground Colors: 0 1 2 3 4 5 6 7 8 9 A B C D E F"},
    {.slot = slot::kText, .row = 20, .column = 5, .text = "Background Colors: 0 1 2 3 4 5 6 7"},
    {.slot = slot::kText, .row = 23, .column = 5, .text = "Blink: Y N"},
    {.slot = slot::kHilite, .row = 4, .column = 50, .text = "Error TONE"},
    {.slot = slot::kText, .row = 5, .column = 52, .text = "Frequency:     "},
    {.slot = slot::kText, .row = 6, .column = 52, .text = "Duration :  (1/20ths SEC)"},
};

// The pieces abut, so a text that changes length shifts everything to its right: "FGND/BGND Color"
// starts at column 5 and is 15 characters long, which puts F3 at column 20. The line runs from
// column 3 to column 77.
inline constexpr LayoutItem kKeyLegend[] = {
    {.slot = slot::kText, .row = 25, .column = 3, .text = "F1"},
    {.slot = slot::kReverse, .row = 25, .column = 5, .text = "FGND/BGND Color"},
    {.slot = slot::kText, .row = 25, .column = 20, .text = "F3"},
    {.slot = slot::kReverse, .row = 25, .column = 22, .text = "BLINK"},
    {.slot = slot::kText, .row = 25, .column = 27, .text = "F5"},
    {.slot = slot::kReverse, .row = 25, .column = 29, .text = "LOAD Mono"},
    {.slot = slot::kText, .row = 25, .column = 38, .text = "F6"},
    {.slot = slot::kReverse, .row = 25, .column = 40, .text = "LOAD Color"},
    {.slot = slot::kText, .row = 25, .column = 50, .text = "F7"},
    {.slot = slot::kReverse, .row = 25, .column = 52, .text = "LOAD Saved"},
    {.slot = slot::kText, .row = 25, .column = 62, .text = "F8"},
    {.slot = slot::kReverse, .row = 25, .column = 64, .text = "TONE"},
    {.slot = slot::kText, .row = 25, .column = 68, .text = "F9"},
    {.slot = slot::kReverse, .row = 25, .column = 70, .text = "SAVE/END"},
};

// Covers columns 21 to 57 only, less than kKeyLegend does, so drawing it over that legend without
// clearing the line leaves the outer keys standing.
inline constexpr LayoutItem kToneLegend[] = {
    {.slot = slot::kText, .row = 25, .column = 21, .text = "F1"},
    {.slot = slot::kReverse, .row = 25, .column = 23, .text = "Lower"},
    {.slot = slot::kText, .row = 25, .column = 28, .text = "F2"},
    {.slot = slot::kReverse, .row = 25, .column = 30, .text = "Higher"},
    {.slot = slot::kText, .row = 25, .column = 36, .text = "F3"},
    {.slot = slot::kReverse, .row = 25, .column = 38, .text = "Shorter"},
    {.slot = slot::kText, .row = 25, .column = 45, .text = "F4"},
    {.slot = slot::kReverse, .row = 25, .column = 47, .text = "Longer"},
    {.slot = slot::kText, .row = 25, .column = 53, .text = "F9"},
    {.slot = slot::kReverse, .row = 25, .column = 55, .text = "END"},
};

// Slot k is shown on row k + 4: its sample at column 5, markers at column 4.
constexpr int slot_row(int k) {
  // Valid for k = 0 to 11: slot 0 lands on row 4, slot 11 on row 15. A k of 13 would already hit
  // the foreground label on row 17.
  return k + 4;
}
inline constexpr int kMarkerColumn = 4;
// The labels start at column 7, so a sample has columns 5 and 6 at most.
inline constexpr int kSampleColumn = 5;
// The three codes are single bytes of the PC character set, not Unicode. This arrow points right,
// from column 4 to the sample beside it.
inline constexpr uint8_t kSlotArrow = 26;
// Points up, because each colour marker row lies directly below its swatch row.
inline constexpr uint8_t kColourArrow = 24;
inline constexpr uint8_t kFullBlock = 219;

// Colour c's swatch and marker stand at column 24 + 2c.
constexpr int colour_column(int c) {
  // The step of 2 follows the digits of the label texts, which are separated by one blank.
  // Foreground colours 0 to 15 take columns 24 to 54, background colours 0 to 7 columns 24 to 38.
  return 24 + 2 * c;
}
inline constexpr int kForegroundSwatchRow = 18;
inline constexpr int kForegroundMarkerRow = 19;
inline constexpr int kBackgroundSwatchRow = 21;
inline constexpr int kBackgroundMarkerRow = 22;
inline constexpr int kForegroundLabelRow = 17;
inline constexpr int kBackgroundLabelRow = 20;
inline constexpr int kModeColumn = 5;
inline constexpr int kBlinkRow = 23;
// Both columns come from "Blink: Y N" at column 5: Y is 7 characters in, N is 9.
inline constexpr int kBlinkYesColumn = 12;
inline constexpr int kBlinkNoColumn = 14;

// The tone values, in slot 9.
inline constexpr int kFrequencyRow = 5;
inline constexpr int kDurationRow = 6;
inline constexpr int kToneValueColumn = 62;

using AttributeSet = std::array<uint8_t, kSlotCount>;
// Indexed by slot. Each byte is a PC text attribute: foreground in the low four bits, background
// in the next three, blink in the top bit. Slot 5 here is 112 = 7 * 16 + 0, colour 0 on background
// 7. Slot 0 is 0, the same colour for both, which hides the text. All values in the three sets are
// below 128, so none blinks.
inline constexpr AttributeSet kMonoSet = {0, 7, 14, 10, 12, 112, 11, 105, 57, 73, 4, 14};
inline constexpr AttributeSet kColorSet = {0, 7, 3, 2, 5, 48, 14, 11, 10, 13, 4, 14};
inline constexpr AttributeSet kAltSet = {0, 113, 123, 122, 127, 18, 126, 123, 122, 127, 116, 122};

// Slots whose attributes must differ for the screens to stay usable.
struct SlotPair {
  int a, b;
};
// Slot numbers as in the rows of kAttributeLayout: standard text (1) against 6 to 9, updatable
// numeric data (9) also against 6 to 8, and reverse video (5) against the hilited border (11). The
// three sets above satisfy every pair; a changed set has to be checked against this table.
inline constexpr SlotPair kDistinctPairs[] = {{1, 6}, {1, 7}, {1, 8}, {1, 9},
                                              {6, 9}, {7, 9}, {8, 9}, {5, 11}};

// The columns centre the texts on 80 columns: the 38 characters of kMustDiffer give (80 - 38) / 2
// = 21. A reworded text needs its column worked out again.
struct Prompt {
  int column;
  std::string_view text;
};
inline constexpr Prompt kMustDiffer{21, "Marked attributes must be different..."};
inline constexpr Prompt kUpperWarning{15, "Warning..all text entered will be in UPPER Case..."};
inline constexpr Prompt kTemporaryOrPermanent{25, "1) Temporary  or  2) Permanent"};
inline constexpr int kReadErrorColumn = 23;   // "Error reading from " name "..."
inline constexpr int kWriteErrorColumn = 10;  // "Error writing to " name "..."

}  // namespace tav::tavscrna
