// TAVREN's main screen: the current person and the family summary, which is also the
// navigator. Every line of the summary that names a person (father, mother, a spouse, a
// child) is a stop of the navigator; Up and Down move the highlight between the stops and
// Enter makes the highlighted person the current one.
#pragma once

#include <string>
#include <vector>

#include "common/frame/program.h"
#include "programs/tavren/family_view.h"

namespace tav::tavren {

// An ID right-aligned in five characters.
std::string id_text(int id);
// The name in the form "Smith, John", at most `width` characters.
std::string name_of(const db::PersonRecord& p, int width);
std::string padded(std::string s, size_t width);
// "Father   12 Smith, John                 b. 3 Feb 1850": a label of 9, the ID, the name
// in 40 and the birth date when there is one.
std::string person_line(std::string_view label, int id, const db::PersonRecord& p);

enum class LineKind { kParent, kSpouse, kChild, kOther };

struct SummaryLine {
  std::string text;
  int person = 0;  // the person the line names; 0 for a line that is not a stop
  LineKind kind = LineKind::kOther;
  int marriage = 0;  // the REC# of the marriage of a spouse or child line (0: none)
};

// The lines of the summary of `view`: father, mother, then each marriage with its
// children oldest first, then the children without a marriage.
std::vector<SummaryLine> summary_lines(const FamilyView& view);

class MainScreen {
 public:
  explicit MainScreen(Context& ctx) : ctx_(ctx) {}

  // Draws the frame's inside with the layout and shows `view` (an id of 0: no person).
  void draw(const FamilyView& view);
  // Shows the person and the summary again, keeping the highlighted stop where it can.
  void show(const FamilyView& view);
  // Moves the highlight to the previous (-1) or next (+1) stop; false when there is none.
  bool move(int step);
  // The person of the highlighted stop, 0 when there is none.
  int chosen() const;
  // The highlighted line (an empty line when there is none).
  SummaryLine highlighted() const;
  // Highlights the line of `person` of `kind` (and marriage `rec` when not 0) if it is shown.
  void highlight(LineKind kind, int person, int rec = 0);

 private:
  void show_person(const FamilyView& view);
  void show_summary();

  Context& ctx_;
  std::vector<SummaryLine> lines_;
  int highlight_ = -1;  // index into lines_, -1 for none
  int top_ = 0;         // the first line shown
};

}  // namespace tav::tavren
