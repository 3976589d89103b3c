// The default file-name setup's screen, its key marks and its line-25 texts. The six named
// fields hold file-name entries 2, 3, 4, 5, 6 and 0, in that order; they are drawn in slot 8,
// so letters typed into them become capitals.
#pragma once

#include <array>
#include <string_view>

#include "common/frame/attributes.h"
#include "common/frame/layout.h"
#include "common/frame/state_block.h"

namespace tav::tavfiles {

// The empty look of a 14-character file-name field.
inline constexpr std::string_view kNameBlanks = "              ";

inline constexpr LayoutItem kFilesLayout[] = {
    {.slot = slot::kText, .row = 3, .column = 0, .text = "Tavrenna"},
    {.slot = slot::kHilite, .row = 4, .column = 0, .text = "Default FILE NAME Table"},
    {.slot = slot::kUpperField, .row = 6, .column = 12, .name = "NAMEFILE", .text = kNameBlanks},
    {.slot = slot::kText, .row = 6, .column = 30, .text = "Family NAME Dataset"},
    {.slot = slot::kUpperField, .row = 7, .column = 12, .name = "ADRSFILE", .text = kNameBlanks},
    {.slot = slot::kText, .row = 7, .column = 30, .text = "Family ADDRESS Dataset"},
    {.slot = slot::kUpperField, .row = 8, .column = 12, .name = "MISCFILE", .text = kNameBlanks},
    {.slot = slot::kText,
     .row = 8,
     .column = 30,
     .text = "Family MISCELLANEOUS INFORMATION Dataset"},
    {.slot = slot::kUpperField, .row = 9, .column = 12, .name = "ANCESTOR", .text = kNameBlanks},
    {.slot = slot::kText, .row = 9, .column = 30, .text = "ANCESTOR Workfile"},
    {.slot = slot::kUpperField, .row = 10, .column = 12, .name = "DESCNDNT", .text = kNameBlanks},
    {.slot = slot::kText, .row = 10, .column = 30, .text = "DESCENDANT Workfile"},
    {.slot = slot::kUpperField, .row = 11, .column = 21, .name = "PRNTDEST", .text = "     "},
    {.slot = slot::kText, .row = 11, .column = 30, .text = "PRINTER Destination"},
    {.slot = slot::kHilite, .row = 13, .column = 0, .text = "Program Options"},
    {.slot = slot::kText, .row = 15, .column = 10, .text = "F1  CHANGE File Name Table"},
    {.slot = slot::kText, .row = 16, .column = 10, .text = "F2  LOAD File Name Table"},
    {.slot = slot::kText, .row = 15, .column = 45, .text = "F3  SAVE File Name Table"},
    {.slot = slot::kText, .row = 16, .column = 45, .text = "F9  Return to MAIN MENU"},
};

// The file-name entries bound to the named fields, in field order.
inline constexpr std::array<int, 6> kFieldEntries = {fn::kNameFile,       fn::kAddressFile,
                                                     fn::kMiscFile,       fn::kAncestorWork,
                                                     fn::kDescendantWork, fn::kPrinterDevice};
// What F2 puts into those entries when the configuration file has no FILES record.
inline constexpr std::array<std::string_view, 6> kBuiltInNames = {
    "C:TAVREN  .NAM", "C:TAVREN  .ADR", "C:TAVREN  .OTH",
    "ANCESTOR.WRK  ", "DESCNDNT.WRK  ", "LPT1:"};

// The area of the fields and where editing starts.
inline constexpr EditArea kFieldArea{.top = 6, .bottom = 11, .left = 12, .right = 25};

// A key name of the options list, written again in slot 6 while its action runs.
struct Mark {
  int row, column;
  std::string_view text;
};
inline constexpr Mark kMarkF1{15, 10, "F1"};
inline constexpr Mark kMarkF2{16, 10, "F2"};
inline constexpr Mark kMarkF3{15, 45, "F3"};
inline constexpr Mark kMarkF9{16, 45, "F9"};

inline constexpr int kChangeColumn = 23;  // "Change DATASET Names, then Press F1"
inline constexpr std::string_view kChangeText = "Change DATASET Names, then Press F1";
inline constexpr int kReadErrorColumn = 23;   // "Error reading from " name "..."
inline constexpr int kWriteErrorColumn = 24;  // "Error writing to " name "..."

}  // namespace tav::tavfiles
