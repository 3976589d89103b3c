/*
 * Prepares a report's index: collects the reference texts of each person, sorts the persons, and
 * lays out one entry as lines of text. references_by_person returns lists indexed by person ID, so
 * after sorting a person's list is still found by `id`, not by position. The column constants
 * count from 1 and string positions from 0, hence the - 1 in the layout.
 */
#include "programs/tav4prnt/index_lines.h"

#include <algorithm>
#include <cctype>

#include "common/platform/concat.h"
#include "common/report/line_image.h"

namespace tav::tav4prnt {

namespace {

// Trailing blanks are cut so that a padded name equals the same name without padding.
std::string folded(std::string_view text) {
  std::string out;
  for (char c : text) out.push_back(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

// The name cut or padded to its column.
std::string name_cell(std::string_view name) {
  std::string cell(name.substr(0, kNameWidth));
  cell.resize(kNameWidth, ' ');
  return cell;
}

}  // namespace

std::string reference_text(const ReferenceUse& use) {
  if (use.line == 0) return concat("#", std::to_string(use.page));
  return std::to_string(use.page) + "-" + std::to_string(use.line);
}

std::vector<std::vector<std::string>> references_by_person(const ReferenceContents& contents,
                                                           int highest_id) {
  // Slot 0 stays empty so that an ID is its own index; a negative highest_id still gives that one
  // slot.
  std::vector<std::vector<std::string>> refs(static_cast<size_t>(std::max(highest_id, 0)) + 1);
  for (const ReferenceUse& use : contents.uses) {
    if (use.person < 1 || use.person > highest_id) continue;
    std::vector<std::string>& list = refs[static_cast<size_t>(use.person)];
    std::string text = reference_text(use);
    if (std::find(list.begin(), list.end(), text) == list.end()) list.push_back(std::move(text));
  }
  return refs;
}

void sort_index(std::vector<IndexPerson>* persons) {
  std::stable_sort(persons->begin(), persons->end(),
                   [](const IndexPerson& a, const IndexPerson& b) {
                     const std::string as = folded(a.surname), bs = folded(b.surname);
                     if (as != bs) return as < bs;
                     const std::string ag = folded(a.given), bg = folded(b.given);
                     if (ag != bg) return ag < bg;
                     return a.id < b.id;
                   });
}

std::vector<std::string> entry_lines(const IndexPerson& person,
                                     const std::vector<std::string>& refs, int width) {
  width = std::max(width, kNarrowestLine);
  std::string first(kRefColumn - 1, ' ');
  first.replace(0, kNameWidth, name_cell(person.name));
  first.replace(kIdColumn - 1, 5, right_aligned(person.id, 5));
  std::vector<std::string> lines{first};
  for (const std::string& ref : refs) {
    std::string& line = lines.back();
    // A line still 48 characters long holds no reference yet. Its first one is placed even if it
    // is too wide, which avoids a line without any.
    const bool starts = line.size() == static_cast<size_t>(kRefColumn - 1);
    // With width 60, 12-34 fills columns 49 to 53 and a second such reference, after two blanks,
    // ends at 60; a third would need 67 and starts a new line.
    const size_t needed = (starts ? 0 : kRefGap) + ref.size();
    if (!starts && line.size() + needed > static_cast<size_t>(width)) {
      lines.push_back(std::string(kRefColumn - 1, ' '));
    }
    // push_back may have moved the strings and left `line` dangling, so the last line is looked up
    // again.
    std::string& target = lines.back();
    if (target.size() > static_cast<size_t>(kRefColumn - 1)) target.append(kRefGap, ' ');
    target += ref;
  }
  for (std::string& line : lines)
    while (!line.empty() && line.back() == ' ') line.pop_back();
  return lines;
}

}  // namespace tav::tav4prnt
