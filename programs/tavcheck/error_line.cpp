#include "programs/tavcheck/error_line.h"

#include <algorithm>

#include "common/platform/concat.h"

namespace tav::tavcheck {

Message& Message::at(int column, std::string_view text) {
  const size_t pos = size_t(column - kMessageColumn);
  if (text_.size() < pos) text_.resize(pos, ' ');
  text_.replace(pos, std::min(text.size(), text_.size() - pos), text);
  return *this;
}

std::string plain_number(int n) {
  return std::to_string(n);
}

std::string signed_number(int n) {
  return n < 0 ? std::to_string(n) : concat(" ", std::to_string(n));
}

namespace {

Message from_start(std::string_view text) {
  return Message().at(kMessageColumn, text);
}

}  // namespace

Message invalid_date(std::string_view kind, std::string_view address, std::string_view date_label,
                     const std::string& date, int first_year, int second_year) {
  std::string t = "Invalid " + std::string(kind) + std::string(address) + std::string(date_label) +
                  " Date=" + date;
  const bool later = date_label == label::kEnd || date_label == label::kDeath;
  if (later && first_year > second_year && second_year > 0) {
    t += ", " + std::string(date_label == label::kEnd ? label::kBegin : label::kBirth) +
         " year=" + plain_number(first_year);
  }
  return from_start(t);
}

Message questionable_age(int age) {
  return from_start("Age =" + signed_number(age));
}

Message age_at_marriage(int spouse, int age) {
  return from_start("Married to spouse with ID=" + plain_number(spouse) + " at age " +
                    signed_number(age));
}

Message age_of_spouse(int spouse, int difference) {
  return from_start("spouse with ID=" + plain_number(spouse) + " differs in age by " +
                    plain_number(difference) + " years");
}

Message age_of_parent(bool father, int age) {
  return from_start(father ? "father was" : "mother was")
      .at(21, signed_number(age) + " years old when this person was born");
}

Message unmarried_parent(bool child_of_father, int child) {
  return from_start("not married to")
      .at(25, child_of_father ? "mother" : "father")
      .at(32, "of child with ID=")
      .at(50, plain_number(child));
}

Message blank_marriage() {
  return from_start("has Blank marriage record");
}

Message father_child_surname(int child, bool soundex) {
  return from_start("Child with ID=" + plain_number(child) + " has surname " +
                    (soundex ? "with soundex" : "") + " different from father's");
}

Message invalid_sex(char sex) {
  return from_start("has invalid SEX Code=" + std::string(1, sex));
}

Message sex_of_parent(bool father, char sex) {
  return from_start(father ? "father" : "mother").at(17, "has sex=" + std::string(1, sex));
}

Message same_sex_spouse(int spouse) {
  return from_start("has same sex as spouse with ID=" + plain_number(spouse));
}

std::string error_line(int id, const Message& message) {
  std::string line(kLineLength, ' ');
  line.replace(0, 3, "ID=");
  const std::string n = plain_number(id);
  line.replace(3, std::min<size_t>(n.size(), 6), n.substr(0, 6));
  const std::string& m = message.text();
  line.replace(kMessageColumn - 1, std::min(m.size(), line.size() - (kMessageColumn - 1)), m);
  return line.substr(0, kLineLength);
}

std::string report_text(const std::string& line, bool same_person) {
  std::string text = line;
  const size_t end = text.find("   ", kMessageColumn - 1);
  if (end != std::string::npos) text.resize(end);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  if (same_person)
    text.replace(0, std::min<size_t>(9, text.size()),
                 std::string(std::min<size_t>(9, text.size()), ' '));
  return text;
}

}  // namespace tav::tavcheck
