// The index of a printed report as lines: one entry per person recorded in the reference
// file, in alphabetical order of surname, then given names, then ID; each entry shows the
// name, the ID and the places the person is shown (page-line, or "#ID" for the family group
// of that subject when the report had no page numbers), as many per line as fit, further
// lines indented to the references' column.
#pragma once

#include <string>
#include <vector>

#include "common/report/reference_file.h"

namespace tav::tav4prnt {

inline constexpr int kNameWidth = 40;      // report columns 1-40
inline constexpr int kIdColumn = 42;       // the ID, five columns
inline constexpr int kRefColumn = 49;      // the first reference
inline constexpr int kRefGap = 2;          // blanks between references
inline constexpr int kNarrowestLine = 60;  // the references still get a dozen columns

struct IndexPerson {
  std::string surname, given;  // for the order
  std::string name;            // as shown, in the chosen name format
  int id = 0;
};

// "12-34" for page 12 line 34; "#5" for the family group of subject 5.
std::string reference_text(const ReferenceUse& use);

// The references of every person, in report order, without repeats.
std::vector<std::vector<std::string>> references_by_person(const ReferenceContents& contents,
                                                           int highest_id);

// Sorts the persons alphabetically (surname, given names, ID; capitals do not count).
void sort_index(std::vector<IndexPerson>* persons);

// The lines of one entry, each as report text from column 1, for lines `width` columns wide
// (at least kNarrowestLine).
std::vector<std::string> entry_lines(const IndexPerson& person,
                                     const std::vector<std::string>& refs, int width);

}  // namespace tav::tav4prnt
