// The first layer of the transfer-file reader: one text line taken apart into its level,
// its record cross-reference, its tag, its pointer and its value. Nothing here knows what a
// tag means; a line that cannot be taken apart is marked not well formed and is counted as
// unprocessed by the record handlers, never a reason to stop.
#pragma once

#include <string>
#include <string_view>

namespace tav::tavgedcm {

struct GedLine {
  bool well_formed = false;  // a level number was found
  bool end_of_file = false;  // the reader's empty level-0 line at the end of the file
  int level = 0;
  std::string xref;     // the record cross-reference between "@"s, without them; "" = none
  std::string tag;      // the whole tag word
  std::string tag4;     // its first four characters, padded with spaces ("SEX ", "EOF ")
  std::string pointer;  // the pointer between "@"s after the tag; "" = none
  bool has_value = false;
  std::string value;  // from the first non-space after the tag (or pointer) to the end;
                      // for CONT and CONC from the character after the tag's one blank
  std::string text;   // the whole line as read (for the unprocessed-line printout)

  bool is(std::string_view four) const { return tag4 == four; }
  bool has_xref() const { return !xref.empty(); }
  bool has_pointer() const { return !pointer.empty(); }
};

// Takes one line apart (without its line end). The level is the run of leading digits.
// The line becomes the result's `text`.
GedLine parse_gedcom_line(std::string line);

// The empty level-0 line the reader gives at the end of the file.
GedLine end_of_file_line();

}  // namespace tav::tavgedcm
