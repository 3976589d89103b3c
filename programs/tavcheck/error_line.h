// The error report line: 133 characters, "ID=" in column 1 and the person's ID from column
// 4, the message from column 10. One function per error number builds its message; the
// columns named in the messages count on the whole line.
#pragma once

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

// A message as it stands from column 10: `text` is written at line column `column`.
class Message {
 public:
  Message& at(int column, std::string_view text);
  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

// The number without blanks ("12", "-3") and with the leading sign position (" 12", "-3").
std::string plain_number(int n);
std::string signed_number(int n);

// Error 1. `date` is the date as written; for the labels "End" and "Death" a first year
// above a second year above 0 adds ", Begin year=" or ", Birth year=" and the first year.
Message invalid_date(std::string_view kind, std::string_view address, std::string_view date_label,
                     const std::string& date, int first_year, int second_year);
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

// The whole 133-character line of person `id`.
std::string error_line(int id, const Message& message);
// What the report writes of a line: its text up to the first run of three blanks after
// column 10, with columns 1-9 blank when `same_person` (the previous line was this person's).
std::string report_text(const std::string& line, bool same_person);

}  // namespace tav::tavcheck
