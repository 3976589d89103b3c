// TAVREN's screens as layout tables: the main screen (the current person, the family
// summary and the keys) and the person form. The main screen's named items are value
// displays in slot 2, outside any edit area; the form's named items are its fields, in the
// order of PersonEntry (person_form.h).
#pragma once

#include <string_view>

#include "common/frame/attributes.h"
#include "common/frame/field_editor.h"
#include "common/frame/layout.h"

namespace tav::tavren {

// Stands on row 2 of kMainLayout only. The person form has no title in its own table and gets that
// row from kAddPersonTitle or kChangePersonTitle instead.
inline constexpr std::string_view kTitle = "* * *  Family Records  * * *";

// The blank text of each named item sets how many columns its value has, so it must end before the
// next label: NAME starts at column 13 and its 52 blanks end at column 64, just short of "Sex" at
// 68. The length 52 is passed to string_view explicitly and must not exceed the literal. The lines
// on rows 21 to 23 are only text; the keys themselves are handled in Program::act and, for F9, in
// Program::run, so a key that changes there must change here too.
inline constexpr LayoutItem kMainLayout[] = {
    {.slot = slot::kHilite, .row = 2, .column = 0, .text = kTitle},
    {.slot = slot::kText, .row = 4, .column = 3, .text = "ID"},
    {.slot = slot::kData, .row = 4, .column = 6, .name = "ID", .text = "     "},
    {.slot = slot::kData,
     .row = 4,
     .column = 13,
     .name = "NAME",
     .text = std::string_view("                                                    ", 52)},
    {.slot = slot::kText, .row = 4, .column = 68, .text = "Sex"},
    {.slot = slot::kData, .row = 4, .column = 72, .name = "SEX", .text = " "},
    {.slot = slot::kText, .row = 5, .column = 3, .text = "Born"},
    {.slot = slot::kData, .row = 5, .column = 9, .name = "BDATE", .text = "             "},
    {.slot = slot::kText, .row = 5, .column = 23, .text = "in"},
    {.slot = slot::kData,
     .row = 5,
     .column = 26,
     .name = "BPLACE",
     .text = "                      "},
    {.slot = slot::kText, .row = 6, .column = 3, .text = "Died"},
    {.slot = slot::kData, .row = 6, .column = 9, .name = "DDATE", .text = "            "},
    {.slot = slot::kText, .row = 6, .column = 23, .text = "in"},
    {.slot = slot::kData,
     .row = 6,
     .column = 26,
     .name = "DPLACE",
     .text = "                      "},
    {.slot = slot::kHilite, .row = 8, .column = 3, .text = "Parents, marriages and children"},
    {.slot = slot::kText,
     .row = 21,
     .column = 3,
     .text = "Up/Down/Enter go to a relative   F father  M mother   PgUp/PgDn ID -1/+1"},
    {.slot = slot::kReverse, .row = 22, .column = 3, .text = "F5"},
    {.slot = slot::kText, .row = 22, .column = 6, .text = "Parents"},
    {.slot = slot::kReverse, .row = 22, .column = 15, .text = "F6"},
    {.slot = slot::kText, .row = 22, .column = 18, .text = "Marriage"},
    {.slot = slot::kReverse, .row = 22, .column = 28, .text = "F7"},
    {.slot = slot::kText, .row = 22, .column = 31, .text = "Child"},
    {.slot = slot::kReverse, .row = 22, .column = 38, .text = "F8"},
    {.slot = slot::kText, .row = 22, .column = 41, .text = "Notes, residences, information"},
    {.slot = slot::kReverse, .row = 23, .column = 3, .text = "F1"},
    {.slot = slot::kText, .row = 23, .column = 6, .text = "Find"},
    {.slot = slot::kReverse, .row = 23, .column = 12, .text = "F2"},
    {.slot = slot::kText, .row = 23, .column = 15, .text = "Add"},
    {.slot = slot::kReverse, .row = 23, .column = 20, .text = "F3"},
    {.slot = slot::kText, .row = 23, .column = 23, .text = "Change"},
    {.slot = slot::kReverse, .row = 23, .column = 31, .text = "F4"},
    {.slot = slot::kText, .row = 23, .column = 34, .text = "Delete"},
    {.slot = slot::kReverse, .row = 23, .column = 60, .text = "F9"},
    {.slot = slot::kText, .row = 23, .column = 63, .text = "Return to MENU"},
};

// The family summary: one line a relative from row kSummaryTop, kSummaryRows lines.
inline constexpr int kSummaryTop = 9;
// With kSummaryTop at 9 the lines take rows 9 to 19, below the heading on row 8. Row 20 stays
// blank before the key hints on row 21, so 12 lines would still fit and a 13th would run into the
// hints.
inline constexpr int kSummaryRows = 11;
// The same column as the heading on row 8 and the hints on row 21, so that the three line up at
// the left.
inline constexpr int kSummaryColumn = 3;
// Counted from kSummaryColumn: 76 characters from column 3 end at column 78. Moving the column to
// the right means taking as much off the width to keep that right edge.
inline constexpr int kSummaryWidth = 76;

// Line-25 columns of the main screen's prompts.
inline constexpr int kStatusColumn = 3;

// The person form. Its fields, in binding order: surname, given names, sex, birth date,
// birth marker, birth place, death date, death marker, death place.
inline constexpr LayoutItem kPersonForm[] = {
    {.slot = slot::kText, .row = 4, .column = 5, .text = "ID"},
    {.slot = slot::kText, .row = 4, .column = 18, .name = "ID", .text = "     "},
    {.slot = slot::kText, .row = 6, .column = 5, .text = "Surname"},
    {.slot = slot::kField,
     .row = 6,
     .column = 18,
     .name = "SURNAME",
     .text = "                    "},
    {.slot = slot::kText, .row = 7, .column = 5, .text = "Given names"},
    {.slot = slot::kField,
     .row = 7,
     .column = 18,
     .name = "GIVEN",
     .text = "                              "},
    {.slot = slot::kText, .row = 8, .column = 5, .text = "Sex"},
    {.slot = slot::kUpperField, .row = 8, .column = 18, .name = "SEX", .text = " "},
    {.slot = slot::kText, .row = 8, .column = 21, .text = "(M, F or U)"},
    {.slot = slot::kText, .row = 10, .column = 5, .text = "Birth date"},
    {.slot = slot::kField, .row = 10, .column = 18, .name = "BDATE", .text = "                "},
    {.slot = slot::kText, .row = 10, .column = 36, .text = "Marker"},
    {.slot = slot::kField, .row = 10, .column = 43, .name = "BMARK", .text = " "},
    {.slot = slot::kText, .row = 11, .column = 5, .text = "Birth place"},
    {.slot = slot::kField,
     .row = 11,
     .column = 18,
     .name = "BPLACE",
     .text = "                      "},
    {.slot = slot::kText, .row = 13, .column = 5, .text = "Death date"},
    {.slot = slot::kField, .row = 13, .column = 18, .name = "DDATE", .text = "                "},
    {.slot = slot::kText, .row = 13, .column = 36, .text = "Marker"},
    {.slot = slot::kField, .row = 13, .column = 43, .name = "DMARK", .text = " "},
    {.slot = slot::kText, .row = 14, .column = 5, .text = "Death place"},
    {.slot = slot::kField,
     .row = 14,
     .column = 18,
     .name = "DPLACE",
     .text = "                      "},
    {.slot = slot::kText,
     .row = 17,
     .column = 5,
     .text = "Dates: 3 Feb 1850, Feb 1850, 1850, abt 1850, or as the menu shows dates;"},
    {.slot = slot::kText,
     .row = 18,
     .column = 5,
     .text = "\"deceased\" for a death without a date.  Marker: ? uncertain, ! confirmed."},
    {.slot = slot::kReverse, .row = 23, .column = 3, .text = "F1"},
    {.slot = slot::kText, .row = 23, .column = 6, .text = "Save"},
    {.slot = slot::kReverse, .row = 23, .column = 12, .text = "Esc"},
    {.slot = slot::kText, .row = 23, .column = 16, .text = "Cancel"},
};
// Spans the starting cells of the nine fields: SURNAME on row 6 is the topmost, DPLACE on row 14
// the lowest, column 18 starts the main fields and column 43 the two markers. The right bound is
// where the rightmost fields start and not where text ends, since GIVEN runs on past column 43.
// ID, on row 4, lies above the area although it has a name. A field that is added or moved must
// start inside these bounds, or they must change with it.
inline constexpr EditArea kPersonArea{.top = 6, .bottom = 14, .left = 18, .right = 43};

// Kept apart from kPersonForm so that adding and changing can share one table of labels and
// fields; that table leaves row 2 free for this line.
inline constexpr LayoutItem kAddPersonTitle[] = {
    {.slot = slot::kHilite, .row = 2, .column = 0, .text = "* * *  Add a Person  * * *"}};
// Uses the same row, column and slot as kAddPersonTitle, so the two are alternatives for one place
// and are not meant to be drawn together.
inline constexpr LayoutItem kChangePersonTitle[] = {
    {.slot = slot::kHilite, .row = 2, .column = 0, .text = "* * *  Change a Person  * * *"}};

}  // namespace tav::tavren
