// The error report line: 133 characters, "ID=" in column 1 and the person's ID from column
// 4, the message from column 10. One function per error number builds its message; the
// columns named in the messages count on the whole line.
#pragma once

#include <algorithm>
#include <array>
#include <cstring>
#include <string>
#include <string_view>

namespace tav::tavcheck {

inline constexpr int kLineLength = 133;
inline constexpr int kMessageColumn = 10;

// The labels of date messages.
namespace label {
inline constexpr std::string_view kPerson = "";
inline constexpr std::string_view kPersonal = "Personal ";
inline constexpr std::string_view kMarriage = "Marriage ";
inline constexpr std::string_view kAddress = "Address ";
inline constexpr std::string_view kBegin = "Begin";
inline constexpr std::string_view kEnd = "End";
inline constexpr std::string_view kBirth = "Birth";
inline constexpr std::string_view kDeath = "Death";
}  // namespace label

// A message as it stands from column 10, composed in place (no heap text per error): `at`
// writes `text` at line column `column`, `add` appends to what stands.
class Message {
 public:
  static constexpr size_t kCapacity = kLineLength - (kMessageColumn - 1);

  Message& at(int column, std::string_view text);
  Message& add(std::string_view text) {  // at(kMessageColumn + size_, text), inline
    const size_t n = std::min(text.size(), kCapacity - size_);
    std::memcpy(text_.data() + size_, text.data(), n);
    size_ += n;
    return *this;
  }
  // The next add() writes from line column `column` (blanks up to it).
  Message& from(int column);
  // The number without blanks ("12", "-3") and with the leading sign position (" 12", "-3").
  Message& add_plain(int n);
  Message& add_signed(int n);
  std::string_view text() const { return {text_.data(), size_}; }

 private:
  std::array<char, kCapacity> text_;
  size_t size_ = 0;
};

// Error 1. `date` is the date as written; for the labels "End" and "Death" a first year
// above a second year above 0 adds ", Begin year=" or ", Birth year=" and the first year.
Message invalid_date(std::string_view kind, std::string_view address, std::string_view date_label,
                     std::string_view date, int first_year, int second_year);
Message questionable_age(int age);                          // 2
Message age_at_marriage(int spouse, int age);               // 3
Message age_of_spouse(int spouse, int difference);          // 4
Message age_of_parent(bool father, int age);                // 5
Message unmarried_parent(bool child_of_father, int child);  // 6: "mother" when i is the father
Message blank_marriage();                                   // 7
Message father_child_surname(int child, bool soundex);      // 8
Message invalid_sex(char sex);                              // 9
Message sex_of_parent(bool father, char sex);               // 10
Message same_sex_spouse(int spouse);                        // 11

// The whole 133-character line of person `id`, into `line` (its earlier text replaced).
void error_line(int id, const Message& message, std::string* line);
std::string error_line(int id, const Message& message);
// What the report writes of a line: its text up to the first run of three blanks after
// column 10, with columns 1-9 blank when `same_person` (the previous line was this person's).
// The first form replaces the text of `out`.
void report_text(std::string_view line, bool same_person, std::string* out);
std::string report_text(std::string_view line, bool same_person);
// The same text of error_line(id, message), made without the whole line.
void report_text(int id, const Message& message, bool same_person, std::string* out);

}  // namespace tav::tavcheck
