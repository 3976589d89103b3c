// The main menu's screen and the texts and places of its prompts. Every item of the menu
// layout is a label; the date and time are written by the menu's key routine.
#pragma once

#include <string_view>

#include "common/frame/attributes.h"
#include "common/frame/layout.h"

namespace tav::tavmenu {

inline constexpr LayoutItem kMenuLayout[] = {
    {.slot = slot::kText, .row = 3, .column = 0, .text = "Tavrenna"},
    {.slot = slot::kHilite, .row = 4, .column = 0, .text = "MAIN MENU"},
    {.slot = slot::kText, .row = 6, .column = 5, .text = "F1  Create/Display/Update Family files"},
    {.slot = slot::kText, .row = 8, .column = 5, .text = "F2  Produce Reports"},
    {.slot = slot::kText, .row = 9, .column = 9, .text = "A. Ancestor/Descendant/Relative"},
    {.slot = slot::kText, .row = 10, .column = 9, .text = "B. FAMILY Group Reports"},
    {.slot = slot::kText, .row = 11, .column = 9, .text = "C. Ancestor/Descendant CHARTs"},
    {.slot = slot::kText, .row = 13, .column = 5, .text = "F3  Utility Functions"},
    {.slot = slot::kText, .row = 14, .column = 9,
     .text = "A. Change File names               D. Export/Import Data"},
    {.slot = slot::kText, .row = 15, .column = 9,
     .text = "B. Change Colors & Error Tone      E. File Validation"},
    {.slot = slot::kText, .row = 16, .column = 9, .text = "C. Change Printer controls"},
    {.slot = slot::kText, .row = 18, .column = 5, .text = "F4  Set DATE,TIME & Date FORMAT"},
    {.slot = slot::kText, .row = 20, .column = 5,
     .text = "F8  Execute DOS Commands (DOS 3.0 or later)"},
    {.slot = slot::kText, .row = 22, .column = 5, .text = "F10 Return to DOS"},
    {.slot = slot::kText, .row = 18, .column = 41, .text = "DATE:"},
    {.slot = slot::kText, .row = 18, .column = 59, .text = "TIME:"},
    {.slot = slot::kText, .row = 25, .column = 14,
     .text = "Select OPTION by pressing appropriate function key"},
};

// Where the live date and time stand (slot 5) and the area of the date and time entry.
inline constexpr int kClockRow = 18;
inline constexpr int kDateColumn = 47;
inline constexpr int kTimeColumn = 65;
inline constexpr int kClockRightColumn = 72;

// A key or letter label, written again in slot 6 when it is chosen.
struct Mark {
  int row, column;
  std::string_view text;
};
inline constexpr Mark kMarkF1{6, 5, "F1"};
inline constexpr Mark kMarkF2{8, 5, "F2"};
inline constexpr Mark kMarkF3{13, 5, "F3"};
inline constexpr Mark kMarkF4{18, 5, "F4"};
inline constexpr Mark kMarkF8{20, 5, "F8"};
inline constexpr Mark kMarkF10{22, 5, "F10"};
inline constexpr Mark kReportLetters[] = {{9, 9, "A"}, {10, 9, "B"}, {11, 9, "C"}};
inline constexpr Mark kUtilityLetters[] = {
    {14, 9, "A"}, {15, 9, "B"}, {16, 9, "C"}, {14, 44, "D"}, {15, 44, "E"}};

// Line 25 texts and their columns.
struct Prompt {
  int column;
  std::string_view text;
};
inline constexpr Prompt kSelectOption{14, "Select OPTION by pressing appropriate function key"};
inline constexpr Prompt kSelectReport{23, "Select REPORT to be produced (A-C)"};
inline constexpr Prompt kSelectRelative{17, "Select:  1) ANCESTOR  2) DESCENDANT  3)RELATIVE"};
inline constexpr Prompt kSelectGroup{20, "Select:  1) Fixed Format 2) Free Format"};
inline constexpr Prompt kSelectChart{22, "Select:  1) ANCESTOR  2) DESCENDANT"};
inline constexpr Prompt kSelectUtility{26, "Select UTILITY option (A-E)"};
inline constexpr Prompt kSelectExport{16, "Select   1) PAF GEDCOM Format  2) ORGCHART Format"};
inline constexpr Prompt kSelectValidation{15,
                                          "Select   1) POINTER Validation   2) DATA Validation"};
inline constexpr Prompt kSelectF4{14, "Select:  1) Change DATE, TIME  2) Change DATE Format"};
inline constexpr Prompt kEnterDateTime{28, "Enter DATE and TIME above"};
inline constexpr Prompt kSelectFormat{
    9, "Select:  1) MM-DD-YYYY  2) DD.MM.YYYY  3) YYYY.MM.DD  4) SAVE"};
inline constexpr int kPlaceDisketteColumn = 17;   // "Place Diskette with " name " in the Default Drive..."
inline constexpr int kErrorWritingColumn = 24;    // "ERROR Writing to " name "..."
inline constexpr int kProgramDiskColumn = 22;     // "Put PROGRAM disk in default drive..."
// Line 25 is cleared between these columns when a key is chosen.
inline constexpr int kStatusClearFrom = 12;
inline constexpr int kStatusClearTo = 71;

// The F7 date calculator and the F8 shell screen.
inline constexpr int kDayspanrRow = 23;
inline constexpr int kDayspanrColumn = 28;
inline constexpr std::string_view kDayspanrCommand = "dayspanr";
inline constexpr std::string_view kShellLine1 = "To RETURN to the Tavrenna MAIN MENU";
inline constexpr std::string_view kShellLine2 = "  enter the command EXIT";
inline constexpr std::string_view kShellFailed = "The command shell could not be started.";
inline constexpr std::string_view kShellReturn = "Press any key to return to the MAIN MENU...";

}  // namespace tav::tavmenu
