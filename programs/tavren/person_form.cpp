/*
 * Translates a person's fields to form texts and back, and runs the form on them. edit_person_form
 * fills the form from form_values and gives it read_form_values as its reader, which either
 * accepts all the fields or names the first one at fault. Accepted values wait in a separate
 * PersonFields and reach the caller's copy only when run_form succeeds.
 */
#include "programs/tavren/person_form.h"

#include "common/database/date_reader.h"
#include "common/frame/attributes.h"
#include "common/frame/field_editor.h"
#include "common/frame/frame_box.h"
#include "common/frame/status_line.h"
#include "programs/tavren/family_view.h"
#include "programs/tavren/form_values.h"
#include "programs/tavren/screens.h"

namespace tav::tavren {

namespace {

// Field indexes in binding order (after the ID display).
enum FormField {
  // form_values must list its texts in this order. Each mark has to follow its date directly,
  // because read_marked_date reports a bad mark at date_field + 1.
  kSurname,
  kGiven,
  kSex,
  kBirthDate,
  kBirthMark,
  kBirthPlace,
  kDeathDate,
  kDeathMark,
  kDeathPlace,
  kFieldCount
};

constexpr std::string_view kSexMessage = "SEX must be M, F or U";
constexpr std::string_view kMarkMessage = "Marker must be ? (uncertain), ! (confirmed) or blank";
constexpr std::string_view kNameMessage = "Enter a surname or given names";

char mark_char(db::DateMark m) {
  return m == db::DateMark::kUncertain ? '?' : m == db::DateMark::kConfirmed ? '!' : ' ';
}

// No value means the text is not a marker at all; a blank field is valid and gives kNone.
std::optional<db::DateMark> mark_of(const std::string& field) {
  const std::string t = trimmed(field);
  if (t.empty()) return db::DateMark::kNone;
  if (t == "?") return db::DateMark::kUncertain;
  if (t == "!") return db::DateMark::kConfirmed;
  return std::nullopt;
}

// A date and its marker; "abt" makes the date uncertain unless it is marked confirmed.
bool read_marked_date(const std::string& text, const std::string& mark_text, int code,
                      db::Date* date, db::DateMark* mark, std::optional<FormFault>* fault,
                      int date_field) {
  // Both texts are read before either output is set, so a fault leaves *date and *mark as they
  // were.
  const std::optional<db::TypedDate> d = db::read_typed_date(text, code);
  if (!d) {
    *fault = FormFault{date_field, std::string(kDateMessage)};
    return false;
  }
  const std::optional<db::DateMark> m = mark_of(mark_text);
  if (!m) {
    *fault = FormFault{date_field + 1, std::string(kMarkMessage)};
    return false;
  }
  *date = {d->year, d->mmdd};
  *mark = d->uncertain && *m == db::DateMark::kNone ? db::DateMark::kUncertain : *m;
  return true;
}

}  // namespace

std::vector<std::string> form_values(const db::PersonFields& f) {
  return {f.surname,
          f.given,
          std::string(1, f.sex),
          db::typed_date_text(f.birth.year, f.birth.mmdd),
          std::string(1, mark_char(f.birth_mark)),
          f.birth_place,
          db::typed_date_text(f.death.year, f.death.mmdd),
          std::string(1, mark_char(f.death_mark)),
          f.death_place};
}

std::optional<FormFault> read_form_values(const std::vector<std::string>& v, int date_code,
                                          db::PersonFields* out) {
  // Guards the indexing below, which reaches up to kDeathPlace (8).
  if (v.size() < kFieldCount) return FormFault{kSurname, std::string(kNameMessage)};
  db::PersonFields f;
  f.surname = trimmed(v[kSurname]);
  f.given = trimmed(v[kGiven]);
  if (f.surname.empty() && f.given.empty()) return FormFault{kSurname, std::string(kNameMessage)};
  // An empty field counts as a blank, which is accepted and kept as a space. Lower-case letters
  // are refused here.
  const char sex = v[kSex].empty() ? ' ' : v[kSex][0];
  if (sex != 'M' && sex != 'F' && sex != 'U' && sex != ' ')
    return FormFault{kSex, std::string(kSexMessage)};
  f.sex = sex;
  std::optional<FormFault> fault;
  // The || stops at the first fault, so a bad birth date is reported before a bad death date.
  if (!read_marked_date(v[kBirthDate], v[kBirthMark], date_code, &f.birth, &f.birth_mark, &fault,
                        kBirthDate) ||
      !read_marked_date(v[kDeathDate], v[kDeathMark], date_code, &f.death, &f.death_mark, &fault,
                        kDeathDate))
    return fault;
  f.birth_place = trimmed(v[kBirthPlace]);
  f.death_place = trimmed(v[kDeathPlace]);
  *out = std::move(f);
  return std::nullopt;
}

bool edit_person_form(Context& ctx, Layout title, int id, db::PersonFields* f) {
  const int date_code = date_format_code(ctx.block.options[0]);
  Form form{.title = title,
            .items = kPersonForm,
            .area = kPersonArea,
            .displays = 1,
            .prompt = "Type the person, then press F1 to save (Esc cancels)"};
  // The reader captures this by reference, so it has to live until run_form returns. Filling *f
  // directly would let values survive an Escape.
  db::PersonFields taken;
  form.read = [&](const std::vector<std::string>& v) {
    return read_form_values(v, date_code, &taken);
  };
  std::vector<std::string> values = form_values(*f);
  // The ID goes in front as the one display item, so the values handed to run_form are ten while
  // the reader's indexes start at the surname.
  values.insert(values.begin(), std::to_string(id));
  if (!run_form(ctx, form, values)) return false;
  *f = std::move(taken);
  return true;
}

}  // namespace tav::tavren
