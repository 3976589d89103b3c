#include "programs/tavcheck/error_line.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#include "common/database/coding.h"

namespace tav::tavcheck {

Message& Message::at(int column, std::string_view text) {
  // What falls beyond the line is cut here, as error_line would cut it.
  const size_t pos = std::min(size_t(column - kMessageColumn), kCapacity);
  if (size_ < pos) std::memset(text_.data() + size_, ' ', pos - size_);
  const size_t n = std::min(text.size(), kCapacity - pos);
  std::memcpy(text_.data() + pos, text.data(), n);
  size_ = std::max(size_, pos + n);
  return *this;
}

Message& Message::from(int column) {
  at(column, "");
  size_ = std::min(size_, std::min(size_t(column - kMessageColumn), kCapacity));
  return *this;
}

Message& Message::add_plain(int n) {
  char digits[16];
  const auto r = std::to_chars(digits, digits + sizeof digits, n);
  return add(std::string_view(digits, size_t(r.ptr - digits)));
}

Message& Message::add_signed(int n) {
  if (n >= 0) add(" ");
  return add_plain(n);
}

namespace {

Message from_start(std::string_view text) {
  return Message().add(text);
}

}  // namespace

Message invalid_date(std::string_view kind, std::string_view address, std::string_view date_label,
                     std::string_view date, int first_year, int second_year) {
  Message m;
  m.add("Invalid ").add(kind).add(address).add(date_label).add(" Date=").add(date);
  const bool later = date_label == label::kEnd || date_label == label::kDeath;
  if (later && first_year > second_year && second_year > 0) {
    m.add(", ")
        .add(date_label == label::kEnd ? label::kBegin : label::kBirth)
        .add(" year=")
        .add_plain(first_year);
  }
  return m;
}

Message questionable_age(int age) {
  return from_start("Age =").add_signed(age);
}

Message age_at_marriage(int spouse, int age) {
  return from_start("Married to spouse with ID=").add_plain(spouse).add(" at age ").add_signed(age);
}

Message age_of_spouse(int spouse, int difference) {
  return from_start("spouse with ID=")
      .add_plain(spouse)
      .add(" differs in age by ")
      .add_plain(difference)
      .add(" years");
}

Message age_of_parent(bool father, int age) {
  Message m = from_start(father ? "father was" : "mother was");
  m.from(21).add_signed(age).add(" years old when this person was born");
  return m;
}

Message unmarried_parent(bool child_of_father, int child) {
  Message m = from_start("not married to")
                  .at(25, child_of_father ? "mother" : "father")
                  .at(32, "of child with ID=");
  m.from(50).add_plain(child);
  return m;
}

Message blank_marriage() {
  return from_start("has Blank marriage record");
}

Message father_child_surname(int child, bool soundex) {
  return from_start("Child with ID=")
      .add_plain(child)
      .add(" has surname ")
      .add(soundex ? "with soundex" : "")
      .add(" different from father's");
}

Message invalid_sex(char sex) {
  return from_start("has invalid SEX Code=").add(std::string_view(&sex, 1));
}

Message sex_of_parent(bool father, char sex) {
  Message m = from_start(father ? "father" : "mother");
  m.at(17, "has sex=").add(std::string_view(&sex, 1));
  return m;
}

Message same_sex_spouse(int spouse) {
  return from_start("has same sex as spouse with ID=").add_plain(spouse);
}

namespace {

// Columns 1-9 of a line: "ID=" and at most six digits of the ID, blanks after them.
void put_id_columns(int id, char* out) {
  std::memset(out, ' ', kMessageColumn - 1);
  std::memcpy(out, "ID=", 3);
  char digits[16];
  const auto r = std::to_chars(digits, digits + sizeof digits, id);
  std::memcpy(out + 3, digits, std::min<size_t>(size_t(r.ptr - digits), 6));
}

}  // namespace

void error_line(int id, const Message& message, std::string* line) {
  line->assign(size_t(kLineLength), ' ');
  char* out = line->data();
  put_id_columns(id, out);
  const std::string_view m = message.text();
  std::memcpy(out + kMessageColumn - 1, m.data(), m.size());
}

std::string error_line(int id, const Message& message) {
  std::string line;
  error_line(id, message, &line);
  return line;
}

namespace {

// Where the first run of three blanks from `from` starts, or the end of `s`.
size_t three_blanks(std::string_view s, size_t from) {
  return db::blank_run(s, from, 3);
}

// The end of both forms of report_text: no blanks at the end, and a further error of the
// same person without the ID columns.
void finish_report_text(bool same_person, std::string* out) {
  while (!out->empty() && out->back() == ' ') out->pop_back();
  if (same_person)
    out->replace(0, std::min<size_t>(9, out->size()), std::min<size_t>(9, out->size()), ' ');
}

}  // namespace

void report_text(std::string_view line, bool same_person, std::string* out) {
  out->assign(line.substr(0, three_blanks(line, kMessageColumn - 1)));
  finish_report_text(same_person, out);
}

// The line beyond the message is blank, so its first run of three blanks from column 10 is
// the message's own or follows the message's text; the blanks before it are cut either way.
// Composed in a buffer on the stack and copied once.
void report_text(int id, const Message& message, bool same_person, std::string* out) {
  const std::string_view m = message.text();
  const std::string_view text = m.substr(0, three_blanks(m, 0));
  char line[kLineLength];
  put_id_columns(id, line);
  std::memcpy(line + kMessageColumn - 1, text.data(), text.size());
  size_t n = kMessageColumn - 1 + text.size();
  while (n > 0 && line[n - 1] == ' ') --n;
  if (same_person) std::memset(line, ' ', std::min<size_t>(kMessageColumn - 1, n));
  out->assign(line, n);
}

std::string report_text(std::string_view line, bool same_person) {
  std::string text;
  report_text(line, same_person, &text);
  return text;
}

}  // namespace tav::tavcheck
