// The settings of the two family group programs, kept in option entry 2 of the shared state
// block between runs and programs: the include flag and minimum count of the ten kinds of
// information, the report options PID FMD LIN SEP BKT BYP PNO REF, the first page number and
// the left margin. Positions (from 1): 1-10 the flags, 11-30 the counts (two characters each:
// a number right-aligned, or "+" and a digit), 31-38 the report options as typed, 39-40 the
// first page number (16-bit, low byte first), 41 the margin as one byte.
#pragma once

#include <array>
#include <string>

namespace tav {

// Information items, numbered as on the information screen.
enum GroupItem : int {
  kItemSpouse = 1,
  kItemChildren = 2,
  kItemResidence = 3,
  kItemComments = 4,
  kItemMedical = 5,
  kItemEducation = 6,
  kItemOccupation = 7,
  kItemMilitary = 8,
  kItemOtherAddress = 9,
  kItemOtherComments = 10,
};

struct GroupOptions {
  std::array<char, 10> include{};     // 'Y', 'N', or 'A' for item 4
  std::array<std::string, 10> count;  // two characters each
  std::string report = "HYNNNBYY";    // PID FMD LIN SEP BKT BYP PNO REF
  int first_page = 1;
  int margin = 0;

  // Reads option entry 2; a short entry is taken as padded with blanks and zeros.
  static GroupOptions from(const std::string& entry);
  // Writes every part back into option entry 2 (41 characters at least).
  void store(std::string* entry) const;

  char inc(int item) const { return include[static_cast<size_t>(item - 1)]; }
  // The number of a minimum count, and whether it begins with "+".
  int count_number(int item) const;
  bool count_plus(int item) const;
  // The blank entries a section of `real` entries gets: n - real (not below 0) for " n",
  // n for "+n".
  int blank_entries(int item, int real) const;

  char PID() const { return report[0]; }
  char FMD() const { return report[1]; }
  char LIN() const { return report[2]; }
  char SEP() const { return report[3]; }
  char BKT() const { return report[4]; }
  char BYP() const { return report[5]; }
  char PNO() const { return report[6]; }
  char REF() const { return report[7]; }
};

// The include flag as the information screen takes it: "Y" stays, "A" stays for item 4,
// anything else becomes "N".
char normalize_include(int item, char typed);
// A typed count field: "+3" stays "+3"; otherwise the number of its first two characters,
// right-aligned in two columns ("3" becomes " 3").
std::string normalize_count(const std::string& typed);

}  // namespace tav
