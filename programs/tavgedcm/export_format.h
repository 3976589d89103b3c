// The written form of a transfer file: the dialects, the pieces each one writes for a
// record, a date, a name, and the header. Every line is level, one space, the pieces, CR LF;
// the pieces are the exact strings of the dialect, trailing spaces included.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace tav::tavgedcm {

enum class Dialect { kPaf20, kPaf21, kGedcom551, kGedcom70 };

// PAF 2.0 when DEST is exactly "PAF 2.0", GEDCOM 5.5.1 when it is "5.5.1" and GEDCOM 7.0 when
// it is "7.0" (trailing blanks aside), PAF 2.1 otherwise.
Dialect dialect_for_dest(std::string_view dest);
// The dialects written in UTF-8 (the others in code page 437).
inline bool writes_utf8(Dialect d) {
  return d == Dialect::kGedcom551 || d == Dialect::kGedcom70;
}

// The header fields of the transfer file, each held at its full width, blank padded.
enum HeaderField {
  kSubName,
  kAddress1,
  kAddress2,
  kAddress3,
  kPhone,
  kSource,
  kDest,
  kComment1,
  kComment2,
  kComment3,
  kHeaderFieldCount
};
inline constexpr std::array<int, kHeaderFieldCount> kHeaderWidths = {30, 27, 27, 27, 14,
                                                                     3,  7,  28, 35, 35};
inline constexpr std::string_view kBlankPhone = "(000) 000-0000";

struct HeaderFields {
  std::array<std::string, kHeaderFieldCount> value;
  // The initial values: blanks, "(000) 000-0000", "TVS", "PAF 2.1".
  static HeaderFields initial();
  // Sets a field to `text` cut or padded to its width.
  void set(int field, std::string_view text);
  bool blank(int field) const;
};

// A fixed-width text up to its first run of three spaces (the stored-text end rule); one or
// two spaces at the end of the field end it too.
std::string_view text_end_view(std::string_view field);
std::string text_end(std::string_view field);
std::string trim_right(std::string_view s);
// A number in the suite's free form: a blank or "-", the digits, a blank.
std::string free_number(long n);

// Dates. PAF 2.1 (and 5.5.1): "3 FEB 1850", parts omitted when 0; month above 12 counts 0.
// PAF 2.0: eight digits, year month day, zeros for unknown parts. Each is written into
// `room`, which the text lives in.
using DateText = std::array<char, 24>;
std::string_view date_paf21(int year, int mmdd, DateText& room);
std::string_view date_paf20(int year, int mmdd, DateText& room);
std::string date_paf21(int year, int mmdd);
std::string date_paf20(int year, int mmdd);
// The header date: day, month name ("Jan" for PAF 2.0, "JAN" else), year.
std::string header_date(Dialect d, int year, int month, int day);

// A line: level, space, text, CR LF.
std::string ged_line(int level, std::string_view text);
// A field line: the tag padded to five characters, then the value.
std::string field_text(std::string_view tag, std::string_view value);

// The header record's lines for the dialects of the old programs (PAF 2.0, PAF 2.1).
// `file_name` is the transfer file's entry of the name table.
std::string header_record(Dialect d, const HeaderFields& h, int person_count, int year, int month,
                          int day, std::string_view file_name);

}  // namespace tav::tavgedcm
