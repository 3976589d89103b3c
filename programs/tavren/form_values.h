// Reading the values of TAVREN's family forms: IDs, parent-link markers, dates and
// numbers, each with the line-25 message that refuses it; and the F2/F3 keys of a form's ID
// fields (find a person by name; enter a new person, who is added to the same update).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/database/family_edit.h"
#include "common/frame/program.h"
#include "programs/tavren/form.h"

namespace tav::tavren {

inline constexpr std::string_view kDateMessage =
    "Date not readable: type 3 Feb 1850, Feb 1850, 1850 or abt 1850";

// An ID field: blank or 0 is 0; a number that names a person of `edit`. A fault otherwise.
std::optional<int> read_id(db::FamilyEdit& edit, const std::string& text);
std::string no_person_message(const std::string& text);
// A parent-link marker: blank 0, "*" 1, "?" 2; nothing for anything else.
std::optional<int> read_link(const std::string& text);
char link_char(int code);
// A date field in the form's date format (the uncertainty of "abt" is not kept here).
std::optional<db::Date> read_date(Context& ctx, const std::string& text);
std::string date_field(const db::Date& d);
// A number field of up to `digits` digits (blank 0).
std::optional<int> read_number(const std::string& text);

// The ID fields of a form: F2 finds a person by name and F3 enters a new one (of sex `sex`
// and surname `surname` to start with) into `edit`; either puts the ID into the field.
struct IdFields {
  std::vector<int> fields;  // the indexes of the ID fields among the form's fields
  std::vector<char> sexes;  // the sex a new person in fields[i] starts with
  std::string surname;
};
Form::KeyHandler id_field_keys(Context& ctx, db::Database& db, db::FamilyEdit& edit, IdFields ids);

// The person's name for the head of a form ("John Smith (ID=1)").
std::string owner_text(db::FamilyEdit& edit, int id);

}  // namespace tav::tavren
