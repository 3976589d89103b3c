// The layout tables of TAVREN's family forms: parents, marriage, residence and the four
// kinds of information record. Each form's first named item displays whose record it is
// (a name, slot 1, outside the edit area); the rest are its fields in binding order.
#pragma once

#include <string_view>

#include "common/frame/attributes.h"
#include "common/frame/field_editor.h"
#include "common/frame/layout.h"

namespace tav::tavren {

// The blank text gives each named item its width, as the tables state no other. From column 18
// these 52 blanks reach column 69, so the owner fills the rest of row 4.
inline constexpr std::string_view kOwnerBlanks =
    "                                                    ";                        // 52
// From column 18 a date ends at column 33, so an area that holds dates must reach at least that
// far right.
inline constexpr std::string_view kDateBlanks = "                ";                // 16
// Also used for the rank and the diagnosis. From column 18 it ends at 18 + 22 - 1 = 39, the right
// edge of kMarriageArea.
inline constexpr std::string_view kPlaceBlanks = "                      ";         // 22
inline constexpr std::string_view kLineBlanks = "                              ";  // 30

// The legend of the forms with ID fields.
#define TAV_ID_FORM_LEGEND                                                           \
  {.slot = slot::kReverse, .row = 23, .column = 3, .text = "F1"},                    \
      {.slot = slot::kText, .row = 23, .column = 6, .text = "Save"},                 \
      {.slot = slot::kReverse, .row = 23, .column = 12, .text = "F2"},               \
      {.slot = slot::kText, .row = 23, .column = 15, .text = "Find the ID by name"}, \
      {.slot = slot::kReverse, .row = 23, .column = 36, .text = "F3"},               \
      {.slot = slot::kText, .row = 23, .column = 39, .text = "Enter a new person"},  \
      {.slot = slot::kReverse, .row = 23, .column = 59, .text = "Esc"}, {            \
    .slot = slot::kText, .row = 23, .column = 63, .text = "Cancel"                   \
  }
// The expansion ends without a comma, so a table writes the macro like one item and adds the comma
// itself. Legend items have no name and so take no place in the binding order; row 23 lies below
// all the edit areas here.
#define TAV_FORM_LEGEND                                                   \
  {.slot = slot::kReverse, .row = 23, .column = 3, .text = "F1"},         \
      {.slot = slot::kText, .row = 23, .column = 6, .text = "Save"},      \
      {.slot = slot::kReverse, .row = 23, .column = 12, .text = "Esc"}, { \
    .slot = slot::kText, .row = 23, .column = 16, .text = "Cancel"        \
  }

// run_form draws title and items as two layouts and looks for fields in the items only, so a title
// can change without moving a field index.
inline constexpr LayoutItem kParentsTitle[] = {
    {.slot = slot::kHilite, .row = 2, .column = 0, .text = "* * *  Parents  * * *"}};
// Fields: father ID, father link, mother ID, mother link.
inline constexpr LayoutItem kParentsForm[] = {
    {.slot = slot::kText, .row = 4, .column = 5, .text = "Child"},
    {.slot = slot::kText, .row = 4, .column = 18, .name = "OWNER", .text = kOwnerBlanks},
    {.slot = slot::kText, .row = 6, .column = 5, .text = "Father ID"},
    {.slot = slot::kNumericField, .row = 6, .column = 18, .name = "FID", .text = "     "},
    {.slot = slot::kText, .row = 6, .column = 26, .text = "Link"},
    {.slot = slot::kField, .row = 6, .column = 31, .name = "FLINK", .text = " "},
    {.slot = slot::kText, .row = 7, .column = 5, .text = "Mother ID"},
    {.slot = slot::kNumericField, .row = 7, .column = 18, .name = "MID", .text = "     "},
    {.slot = slot::kText, .row = 7, .column = 26, .text = "Link"},
    {.slot = slot::kField, .row = 7, .column = 31, .name = "MLINK", .text = " "},
    {.slot = slot::kText,
     .row = 10,
     .column = 5,
     .text = "An ID of 0 or blank clears the parent.  Link: blank, * adoptive,"},
    {.slot = slot::kText, .row = 11, .column = 5, .text = "? the second marker."},
    TAV_ID_FORM_LEGEND,
};
// Left and right are the first and last field cells: the IDs begin at column 18 and the one-cell
// links stand at 31. The top row keeps the owner on row 4 out of the area. A field moved beyond
// these edges needs a larger area.
inline constexpr EditArea kParentsArea{.top = 6, .bottom = 7, .left = 18, .right = 31};

// Only the wording differs from kChangeMarriageTitle. There is one marriage form for both titles,
// so a change to the order of its seven fields affects adding and changing alike.
inline constexpr LayoutItem kAddMarriageTitle[] = {
    {.slot = slot::kHilite, .row = 2, .column = 0, .text = "* * *  Add a Marriage  * * *"}};
inline constexpr LayoutItem kChangeMarriageTitle[] = {
    {.slot = slot::kHilite, .row = 2, .column = 0, .text = "* * *  Change a Marriage  * * *"}};
// Fields: spouse ID, date, place, relationship, end date, end reason, end place.
inline constexpr LayoutItem kMarriageForm[] = {
    {.slot = slot::kText, .row = 4, .column = 5, .text = "Person"},
    {.slot = slot::kText, .row = 4, .column = 18, .name = "OWNER", .text = kOwnerBlanks},
    {.slot = slot::kText, .row = 6, .column = 5, .text = "Spouse ID"},
    {.slot = slot::kNumericField, .row = 6, .column = 18, .name = "SPOUSE", .text = "     "},
    {.slot = slot::kText, .row = 8, .column = 5, .text = "Married on"},
    {.slot = slot::kField, .row = 8, .column = 18, .name = "DATE", .text = kDateBlanks},
    {.slot = slot::kText, .row = 9, .column = 5, .text = "Place"},
    {.slot = slot::kField, .row = 9, .column = 18, .name = "PLACE", .text = kPlaceBlanks},
    {.slot = slot::kText, .row = 10, .column = 5, .text = "Relationship"},
    {.slot = slot::kField, .row = 10, .column = 18, .name = "RELATION", .text = "            "},
    {.slot = slot::kText, .row = 12, .column = 5, .text = "Ended on"},
    {.slot = slot::kField, .row = 12, .column = 18, .name = "ENDDATE", .text = kDateBlanks},
    {.slot = slot::kText, .row = 13, .column = 5, .text = "End reason"},
    {.slot = slot::kField, .row = 13, .column = 18, .name = "REASON", .text = "            "},
    {.slot = slot::kText, .row = 13, .column = 32, .text = "(\"Divorced\" marks a divorce)"},
    {.slot = slot::kText, .row = 14, .column = 5, .text = "End place"},
    {.slot = slot::kField, .row = 14, .column = 18, .name = "ENDPLACE", .text = kPlaceBlanks},
    TAV_ID_FORM_LEGEND,
};
// Rows run from the spouse ID to the end place, and the 22-cell places set the right edge. The
// remark at column 32 beside the end reason lies inside this rectangle, but it has no name and so
// is not counted as a field.
inline constexpr EditArea kMarriageArea{.top = 6, .bottom = 14, .left = 18, .right = 39};

// In the form under this title the telephone is three separate fields, indexes 5 to 7 after the
// two address lines, city, state and zip; a fault in the exchange is therefore field 6.
inline constexpr LayoutItem kResidenceTitle[] = {
    {.slot = slot::kHilite, .row = 2, .column = 0, .text = "* * *  Residence  * * *"}};
// Fields: address lines 1 and 2, city, state, zip, phone area, exchange, number, from, to.
inline constexpr LayoutItem kResidenceForm[] = {
    {.slot = slot::kText, .row = 4, .column = 5, .text = "Of"},
    {.slot = slot::kText, .row = 4, .column = 18, .name = "OWNER", .text = kOwnerBlanks},
    {.slot = slot::kText, .row = 6, .column = 5, .text = "Address"},
    {.slot = slot::kField, .row = 6, .column = 18, .name = "LINE1", .text = kLineBlanks},
    {.slot = slot::kField, .row = 7, .column = 18, .name = "LINE2", .text = kLineBlanks},
    {.slot = slot::kText, .row = 8, .column = 5, .text = "City"},
    {.slot = slot::kField, .row = 8, .column = 18, .name = "CITY", .text = "               "},
    {.slot = slot::kText, .row = 8, .column = 35, .text = "State"},
    {.slot = slot::kField, .row = 8, .column = 41, .name = "STATE", .text = "    "},
    {.slot = slot::kText, .row = 8, .column = 47, .text = "Zip"},
    {.slot = slot::kField, .row = 8, .column = 51, .name = "ZIP", .text = "     "},
    {.slot = slot::kText, .row = 10, .column = 5, .text = "Telephone"},
    {.slot = slot::kNumericField, .row = 10, .column = 18, .name = "AREA", .text = "   "},
    {.slot = slot::kNumericField, .row = 10, .column = 22, .name = "EXCH", .text = "   "},
    {.slot = slot::kNumericField, .row = 10, .column = 26, .name = "NUMBER", .text = "    "},
    {.slot = slot::kText, .row = 12, .column = 5, .text = "From"},
    {.slot = slot::kField, .row = 12, .column = 18, .name = "FROM", .text = kDateBlanks},
    {.slot = slot::kText, .row = 13, .column = 5, .text = "To"},
    {.slot = slot::kField, .row = 13, .column = 18, .name = "TO", .text = kDateBlanks},
    TAV_FORM_LEGEND,
};
// The right edge comes from the zip code, five cells from column 51 to 55, and not from the
// 30-cell address lines, which end at column 47.
inline constexpr EditArea kResidenceArea{.top = 6, .bottom = 13, .left = 18, .right = 55};

inline constexpr LayoutItem kInfoTitle[] = {
    {.slot = slot::kHilite, .row = 2, .column = 0, .text = "* * *  Information  * * *"}};
// Opens each information table with the same three named items: the owner, then FROM and TO as
// fields 0 and 1. A type's own texts therefore start at field 2, and a field added here would
// shift them in all four forms. The labels are parameters because the medical form words its dates
// differently.
#define TAV_INFO_HEAD(from_label, to_label)                                                 \
  {.slot = slot::kText, .row = 4, .column = 5, .text = "Of"},                               \
      {.slot = slot::kText, .row = 4, .column = 18, .name = "OWNER", .text = kOwnerBlanks}, \
      {.slot = slot::kText, .row = 6, .column = 5, .text = from_label},                     \
      {.slot = slot::kField, .row = 6, .column = 18, .name = "FROM", .text = kDateBlanks},  \
      {.slot = slot::kText, .row = 7, .column = 5, .text = to_label}, {                     \
    .slot = slot::kField, .row = 7, .column = 18, .name = "TO", .text = kDateBlanks         \
  }
// Fields: the two dates, then the type's texts in the order of its layout.
inline constexpr LayoutItem kEducationForm[] = {
    TAV_INFO_HEAD("From", "To"),
    {.slot = slot::kText, .row = 9, .column = 5, .text = "Level"},
    {.slot = slot::kField, .row = 9, .column = 18, .name = "LEVEL", .text = "        "},
    {.slot = slot::kText, .row = 10, .column = 5, .text = "Subject 1"},
    {.slot = slot::kField, .row = 10, .column = 18, .name = "SUBJ1", .text = "         "},
    {.slot = slot::kText, .row = 11, .column = 5, .text = "Subject 2"},
    {.slot = slot::kField, .row = 11, .column = 18, .name = "SUBJ2", .text = "         "},
    {.slot = slot::kText, .row = 12, .column = 5, .text = "Degree"},
    {.slot = slot::kField, .row = 12, .column = 18, .name = "DEGREE", .text = "    "},
    TAV_FORM_LEGEND,
};
// The one text of this type is field 2. It runs from column 18 to 47 and is the widest field of
// the information forms, so it decides the right edge of kInfoArea.
inline constexpr LayoutItem kOccupationForm[] = {
    TAV_INFO_HEAD("From", "To"),
    {.slot = slot::kText, .row = 9, .column = 5, .text = "Occupation"},
    {.slot = slot::kField, .row = 9, .column = 18, .name = "OCCUP", .text = kLineBlanks},
    TAV_FORM_LEGEND,
};
// Values are bound by position in the table: rank is field 2 and status field 3. Swapping the two
// would still compile but would exchange their values.
inline constexpr LayoutItem kMilitaryForm[] = {
    TAV_INFO_HEAD("From", "To"),
    {.slot = slot::kText, .row = 9, .column = 5, .text = "Rank"},
    {.slot = slot::kField, .row = 9, .column = 18, .name = "RANK", .text = kPlaceBlanks},
    {.slot = slot::kText, .row = 10, .column = 5, .text = "Status"},
    {.slot = slot::kField, .row = 10, .column = 18, .name = "STATUS", .text = "        "},
    TAV_FORM_LEGEND,
};
// The names FROM and TO stay although the labels differ: field 0 is the date of the diagnosis and
// field 1 the date of the status.
inline constexpr LayoutItem kMedicalForm[] = {
    TAV_INFO_HEAD("Diagnosed", "Status date"),
    {.slot = slot::kText, .row = 9, .column = 5, .text = "Diagnosis"},
    {.slot = slot::kField, .row = 9, .column = 18, .name = "DIAGNOSE", .text = kPlaceBlanks},
    {.slot = slot::kText, .row = 10, .column = 5, .text = "Status"},
    {.slot = slot::kField, .row = 10, .column = 18, .name = "STATUS", .text = "        "},
    TAV_FORM_LEGEND,
};
// One rectangle covers all four forms. Its bottom is the degree on row 12 of kEducationForm; the
// others end at row 9 or 10, so for them it takes in empty rows. A text placed below row 12 needs
// a larger bottom.
inline constexpr EditArea kInfoArea{.top = 6, .bottom = 12, .left = 18, .right = 47};

#undef TAV_INFO_HEAD
#undef TAV_FORM_LEGEND
#undef TAV_ID_FORM_LEGEND

}  // namespace tav::tavren
