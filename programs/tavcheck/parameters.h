// The validation parameters of the data validation: one 29-character string, kept in
// option-table entry 12 and in the file TAVCHECK.OPT, and the values read from it. The
// table of validation options (number, key, panel text, summary text) is here too.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "common/frame/program.h"

namespace tav::tavcheck {

inline constexpr int kOptionEntry = 12;
inline constexpr int kParameterLength = 29;
inline constexpr std::string_view kDefaultParameters = "YYYY X10050148021136522MF4095";
inline constexpr std::string_view kOptFile = "TAVCHECK.OPT";
inline constexpr std::string_view kOptIdentifier = "TAVCHECK";

inline constexpr int kOptionCount = 11;

struct OptionInfo {
  int number;
  char key;
  std::string_view panel;
  std::string_view summary;
};
inline constexpr std::array<OptionInfo, kOptionCount> kOptions = {{
    {1, '1', "1. Invalid Dates", "Invalid Date"},
    {2, '2', "2. Age", "Questionable Age"},
    {3, '3', "3. Age at Marriage", "Questionable Age at Marriage"},
    {4, '4', "4. Age of Spouse", "Questionable Age of Spouse"},
    {5, '5', "5. Age at Birth of Child", "Questionable Age of Parent"},
    {6, '6', "6. Unmarried Parents", "Unmarried Parents"},
    {7, '7', "7. Blank Marriage Record", "Blank Marriage Records"},
    {8, '8', "8. Father-Child Surname", "Differences in Surname of Father and Child"},
    {9, '9', "9. Sex Code", "Invalid Sex Code"},
    {10, 'A', "A. Sex of Parent", "Incorrect Sex of Parent"},
    {11, 'B', "B. Sex of Spouse", "Spouse with same sex"},
}};

// Where each field stands in the string: position (from 1) and width.
struct ParamField {
  std::string_view name;
  int position;
  int width;
};
inline constexpr std::array<ParamField, 17> kParamFields = {{
    {"ND", 1, 1},
    {"MD", 2, 1},
    {"AD", 3, 1},
    {"OD", 4, 1},
    {"SE", 5, 1},
    {"SS", 6, 1},
    {"HIAGE", 7, 3},
    {"MDIF", 10, 2},
    {"MYA", 12, 2},
    {"MOA", 14, 2},
    {"MEA", 16, 2},
    {"PYA", 18, 2},
    {"POA", 20, 2},
    {"PEA", 22, 2},
    {"MSC", 24, 1},
    {"FSC", 25, 1},
    {"MASK", 26, 4},
}};

// The entry of kParamFields named `name`, found while compiling (an unknown name does not
// compile), so the accessors below cost no search.
consteval ParamField param_field(std::string_view name) {
  for (const ParamField& f : kParamFields) {
    if (f.name == name) return f;
  }
  throw "no such parameter field";
}

// Whether option n is on in a validation mask (bit n).
constexpr bool option_in(int mask, int n) {
  return (mask >> n) & 1;
}

// The values of one parameter string. `text` always holds exactly 29 characters.
struct Parameters {
  std::string text = std::string(kDefaultParameters);

  // A string of another length (a damaged file or block) is cut or padded with blanks.
  static Parameters from_text(std::string_view s);
  // The field named `name` of kParamFields, as it stands.
  std::string field(std::string_view name) const;
  void set_field(std::string_view name, std::string_view value);
  // The field read as a decimal number (a blank field reads 0).
  int number(std::string_view name) const;
  int number(const ParamField& f) const;

  bool ND() const { return text[0] == 'Y'; }
  bool MD() const { return text[1] == 'Y'; }
  bool AD() const { return text[2] == 'Y'; }
  bool OD() const { return text[3] == 'Y'; }
  bool SE() const { return text[4] != ' '; }
  bool SS() const { return text[5] != ' '; }
  int HIAGE() const { return number(param_field("HIAGE")); }
  int MDIF() const { return number(param_field("MDIF")); }
  int MYA() const { return number(param_field("MYA")); }
  int MOA() const { return number(param_field("MOA")); }
  int PYA() const { return number(param_field("PYA")); }
  int POA() const { return number(param_field("POA")); }
  char MSC() const { return text[23]; }
  char FSC() const { return text[24]; }

  int mask() const { return number(param_field("MASK")); }
  bool option(int n) const { return option_in(mask(), n); }
  // Flips option n and writes the mask back as four digits with leading zeros.
  void toggle(int n);
};

// The option whose key is `c` ("1" ... "9", "A"/"a", "B"/"b"); 0 for any other.
int option_of_key(int c);

// TAVCHECK.OPT: '"TAVCHECK"' and the quoted string, each line ended by CR LF (a quote in
// the string, which could not be read back, is written as an apostrophe).
std::string opt_file_text(const Parameters& p);

// How reading TAVCHECK.OPT went: ok, or the error number and the failing step (1 opening,
// 2 reading the items), or a file whose first item is not "TAVCHECK".
struct OptRead {
  enum class Result { kOk, kUnreadable, kForeign } result = Result::kOk;
  int error = 0;
  int step = 0;
  Parameters parameters;
};
OptRead read_opt_file(Context& ctx);
// Writes TAVCHECK.OPT whole; the error number, or 0.
int write_opt_file(Context& ctx, const Parameters& p);
// Splits a text into its first two items as the suite reads quoted items: a quoted item up
// to its closing quote, an unquoted one up to a comma or the line end. Fewer than two: false.
bool read_two_items(std::string_view text, std::string* first, std::string* second);

// Start-up: entry 12 when it holds a string; else TAVCHECK.OPT read silently; else the
// default. Entry 12 itself is left as it is.
Parameters startup_parameters(Context& ctx);

}  // namespace tav::tavcheck
