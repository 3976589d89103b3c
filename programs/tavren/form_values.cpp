/*
 * Turns the texts of form fields into values and back, and supplies the extra keys of ID fields.
 * Readers return nothing for a text they refuse, which keeps a refusal apart from a blank that
 * reads as 0. People are looked up in the running edit, so a person entered with F3 can be named
 * by ID before the update is finished.
 */
#include "programs/tavren/form_values.h"

#include <algorithm>

#include "common/database/date_reader.h"
#include "common/database/display.h"
#include "common/frame/status_line.h"
#include "programs/tavren/family_view.h"
#include "programs/tavren/find.h"
#include "programs/tavren/person_actions.h"
#include "programs/tavren/person_form.h"
#include "programs/tavren/screens.h"

namespace tav::tavren {

std::optional<int> read_number(const std::string& text) {
  // An all-blank text gives npos, which min turns into the size, so substr returns an empty text
  // instead of throwing.
  const std::string t = trimmed(text.substr(std::min(text.find_first_not_of(' '), text.size())));
  if (t.empty()) return 0;
  if (t.size() > 5 || !std::all_of(t.begin(), t.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return std::nullopt;
  return std::stoi(t);
}

std::optional<int> read_id(db::FamilyEdit& edit, const std::string& text) {
  const std::optional<int> id = read_number(text);
  if (!id) return std::nullopt;
  db::PersonRecord p;
  // 0 means no person and is accepted without a lookup.
  if (*id != 0 && (!edit.read_person(*id, &p) || p.is_vacant())) return std::nullopt;
  return id;
}

std::string no_person_message(const std::string& text) {
  return "No person with ID " + trimmed(text) + "...";
}

std::optional<int> read_link(const std::string& text) {
  const std::string t = trimmed(text);
  if (t.empty()) return 0;
  if (t == "*") return 1;
  if (t == "?") return 2;
  return std::nullopt;
}

char link_char(int code) {
  return code == 1 ? '*' : code == 2 ? '?' : ' ';
}

std::optional<db::Date> read_date(Context& ctx, const std::string& text) {
  const std::optional<db::TypedDate> d =
      db::read_typed_date(text, date_format_code(ctx.block.options[0]));
  if (!d) return std::nullopt;
  return db::Date{d->year, d->mmdd};
}

std::string date_field(const db::Date& d) {
  return db::typed_date_text(d.year, d.mmdd);
}

std::string owner_text(db::FamilyEdit& edit, int id) {
  db::PersonRecord p;
  if (!edit.read_person(id, &p)) return "";
  return trimmed(db::short_name(p)) + " (ID=" + std::to_string(id) + ")";
}

Form::KeyHandler id_field_keys(Context& ctx, db::Database& db, db::FamilyEdit& edit, IdFields ids) {
  // The handler keeps references to ctx, db and edit, so all three must outlive the form; ids is
  // its own copy.
  return [&ctx, &db, &edit, ids](const Key& key, int field, std::vector<std::string>& fields) {
    const auto at = std::find(ids.fields.begin(), ids.fields.end(), field);
    if (at == ids.fields.end() || size_t(field) >= fields.size()) return false;
    int id = 0;
    if (key == keys::F(2)) {
      id = find_person(ctx, db);
    } else if (key == keys::F(3)) {
      db::PersonFields f;
      f.surname = ids.surname;
      // sexes runs parallel to fields, so the position found there picks the sex and the two lists
      // need equal lengths.
      f.sex = ids.sexes[size_t(at - ids.fields.begin())];
      if (edit_person_form(ctx, kAddPersonTitle, edit.change_set().person_count() + 1, &f)) {
        if (const db::EditStatus s = edit.add_person(f, &id); !s) {
          refuse(ctx, s);
          id = 0;
        }
      }
    } else {
      return false;
    }
    if (id != 0) fields[size_t(field)] = std::to_string(id);
    // True even after a cancelled search or entry, because the screen was used and the form must
    // be drawn again; the field then keeps its old value.
    return true;
  };
}

}  // namespace tav::tavren
