// The one form loop of TAVREN: a layout table drawn under a title, its named items filled
// from values in binding order, the fields of one edit area edited until F1 or Escape. On F1
// the program's reader checks the values; a value it cannot take is refused on line 25 with
// the error tone and the cursor goes back to that field, so nothing is lost while correcting.
// Other function keys may be given to the form (an ID field's F2 "find" and F3 "new person").
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/frame/field_editor.h"
#include "common/frame/layout.h"
#include "common/frame/program.h"

namespace tav::tavren {

// A value the reader refuses: the index of its field among the form's fields and why.
struct FormFault {
  int field = 0;
  std::string message;
};

struct Form {
  Layout title;
  Layout items;
  EditArea area;
  // The first named items that only display values (an ID): not counted as fields.
  int displays = 0;
  std::string prompt;  // line 25 while editing
  // Takes the values of the fields (displays left out); a fault keeps the form open.
  std::function<std::optional<FormFault>(const std::vector<std::string>&)> read;
  // A function key other than F1 while the cursor stands in field `field`, with the values
  // of the fields: true when the form handled it (it may change the values and use the
  // screen: the form is drawn again), false for the error tone.
  using KeyHandler = std::function<bool(const Key&, int field, std::vector<std::string>& fields)>;
  KeyHandler key;
};

// Draws and fills the form (`values`: displays first, then fields) and edits it; true when
// F1 ended it and `read` took the values, false after Escape.
bool run_form(Context& ctx, const Form& form, const std::vector<std::string>& values);

}  // namespace tav::tavren
