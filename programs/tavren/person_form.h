// The person form: surname, given names, sex, and the birth and death dates with their
// markers and places, each in its own field. Dates are typed in one field and read by
// read_typed_date; a value that cannot be taken is refused on line 25 with the error tone and
// the cursor goes back to it for correction. Escape leaves the form and keeps nothing.
#pragma once

#include <optional>
#include <string>

#include "common/database/family_edit.h"
#include "common/frame/layout.h"
#include "common/frame/program.h"
#include "programs/tavren/form.h"

namespace tav::tavren {

// What the fields of the form hold, in their binding order.
std::vector<std::string> form_values(const db::PersonFields& f);
// The fields read back; the first field that cannot be taken and why otherwise.
std::optional<FormFault> read_form_values(const std::vector<std::string>& values, int date_code,
                                          db::PersonFields* out);

// Draws the form under `title` for person `id`, fills it with *f and edits it until F1
// with values that can all be taken (true, *f replaced) or Escape (false, *f kept).
bool edit_person_form(Context& ctx, Layout title, int id, db::PersonFields* f);

}  // namespace tav::tavren
