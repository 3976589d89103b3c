/*
 * Turns header fields, dates and numbers into the exact text of a transfer file. A header starts
 * as full-width, blank-padded fields; header_record tests each one for blankness, pads its tag
 * through field_text and closes each line through ged_line, in an order that depends on the
 * dialect. The date writers fill a buffer owned by the caller and return a view into it, with
 * string-returning overloads for callers that keep the result. Nothing here does input or output
 * or keeps state between calls.
 */
#include "programs/tavgedcm/export_format.h"

#include <algorithm>
#include <charconv>

#include "common/database/coding.h"
#include "common/platform/concat.h"

namespace tav::tavgedcm {
namespace {

constexpr std::array<std::string_view, 13> kUpperMonths = {
    "", "JAN", "FEB", "MAR", "APR", "MAY", "JUN", "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
constexpr std::array<std::string_view, 13> kMixedMonths = {
    "", "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// One header group: its first line carries `tag` at `level`; in PAF 2.1 the later ones are
// CONT lines one level deeper, in PAF 2.0 they repeat the tag at level 2. The tag becomes
// CONT only once a line of the group was written.
void field_group(std::string& out, Dialect d, const HeaderFields& h, std::string_view tag,
                 int first, int count) {
  bool written = false;
  for (int k = 0; k < count; ++k) {
    // The level follows the position in the group, not what was written: with the first field
    // blank, the second still goes out at level 2, but under `tag` instead of CONT.
    const int f = first + k;
    const int level = k == 0 ? 1 : 2;
    if (!h.blank(f)) {
      const std::string_view t = d == Dialect::kPaf21 && written ? "CONT" : tag;
      out += ged_line(level, field_text(t, h.value[f]));
      written = true;
    }
  }
}

}  // namespace

Dialect dialect_for_dest(std::string_view dest) {
  // "PAF 2.0" fills the seven characters of the DEST field, so it matches untrimmed; "5.5.1" and
  // "7.0" arrive padded and need the trim.
  if (dest == "PAF 2.0") return Dialect::kPaf20;
  if (trim_right(dest) == "5.5.1") return Dialect::kGedcom551;
  if (trim_right(dest) == "7.0") return Dialect::kGedcom70;
  return Dialect::kPaf21;
}

HeaderFields HeaderFields::initial() {
  HeaderFields h;
  // Setting each field to "" pads it to its full width, so fields without a default below are
  // blanks, not empty strings.
  for (int f = 0; f < kHeaderFieldCount; ++f) h.set(f, "");
  h.set(kPhone, kBlankPhone);
  h.set(kSource, "TVS");
  h.set(kDest, "PAF 2.1");
  return h;
}

void HeaderFields::set(int field, std::string_view text) {
  std::string v(text.substr(0, kHeaderWidths[field]));
  v.resize(kHeaderWidths[field], ' ');
  value[field] = std::move(v);
}

bool HeaderFields::blank(int field) const {
  const std::string& v = value[field];
  // The unfilled phone pattern counts as blank too, which keeps an untouched phone out of the
  // header.
  return v.find_first_not_of(' ') == std::string::npos || v == kBlankPhone;
}

std::string_view text_end_view(std::string_view field) {
  if (const size_t run = db::blank_run(field, 0, 3); run < field.size())
    return field.substr(0, run);
  const size_t last = field.find_last_not_of(' ');  // no run of three: the blanks at the end
  // A field of only one or two blanks has no last character to keep and gives an empty view.
  return field.substr(0, last == std::string_view::npos ? 0 : last + 1);
}

std::string text_end(std::string_view field) {
  return std::string(text_end_view(field));
}

std::string trim_right(std::string_view s) {
  const size_t end = s.find_last_not_of(' ');
  return end == std::string_view::npos ? std::string() : std::string(s.substr(0, end + 1));
}

std::string free_number(long n) {
  return concat(n < 0 ? "-" : " ", std::to_string(n < 0 ? -n : n), " ");
}

std::string_view date_paf21(int year, int mmdd, DateText& room) {
  // The month is in the hundreds: 203 is 3 February, 200 is February without a day.
  int month = mmdd / 100;
  const int day = mmdd % 100;
  if (month > 12 || month < 0) month = 0;
  // Each part is followed by one space; the last space is dropped.
  char* const text = room.data();
  char* end = text;
  auto number = [&](int n) {
    end = std::to_chars(end, text + room.size(), n).ptr;
    *end++ = ' ';
  };
  if (day > 0) number(day);
  if (month > 0) {
    end = std::copy(kUpperMonths[month].begin(), kUpperMonths[month].end(), end);
    *end++ = ' ';
  }
  if (year != 0) number(year);
  // With all parts 0 nothing was written, and stepping back would leave the buffer.
  if (end != text) --end;
  return std::string_view(text, static_cast<size_t>(end - text));
}

std::string_view date_paf20(int year, int mmdd, DateText& room) {
  char* end = room.data();
  // The last `width` digits of n, zeros in front.
  auto digits = [&](int n, int width) {
    // Negating as unsigned stays defined even for the lowest int; the sign itself is dropped.
    unsigned u = n < 0 ? 0u - static_cast<unsigned>(n) : static_cast<unsigned>(n);
    // Filled from the right, so higher digits fall away: 12345 at width 4 gives "2345".
    for (int k = width - 1; k >= 0; --k, u /= 10) end[k] = static_cast<char>('0' + u % 10);
    end += width;
  };
  // Year 1850 with mmdd 203 gives "18500203".
  digits(year, 4);
  digits(mmdd / 100, 2);
  digits(mmdd % 100, 2);
  return std::string_view(room.data(), 8);
}

std::string date_paf21(int year, int mmdd) {
  DateText room;
  // The copy is needed because `room` ends with this call.
  return std::string(date_paf21(year, mmdd, room));
}

std::string date_paf20(int year, int mmdd) {
  DateText room;
  return std::string(date_paf20(year, mmdd, room));
}

std::string header_date(Dialect d, int year, int month, int day) {
  const auto& names = d == Dialect::kPaf20 ? kMixedMonths : kUpperMonths;
  const std::string_view m = month >= 1 && month <= 12 ? names[month] : "";
  return std::to_string(day) + " " + std::string(m) + " " + std::to_string(year);
}

std::string ged_line(int level, std::string_view text) {
  return std::to_string(level) + " " + std::string(text) + "\r\n";
}

std::string field_text(std::string_view tag, std::string_view value) {
  std::string t(tag);
  // Four-letter tags gain one blank here, which separates them from the value.
  t.resize(5, ' ');
  return t + std::string(value);
}

std::string header_record(Dialect d, const HeaderFields& h, int person_count, int year, int month,
                          int day, std::string_view file_name) {
  std::string out = ged_line(0, "HEAD");
  // free_number brings its own leading blank, so 12 persons give "HCNT 12 ".
  out += ged_line(1, "HCNT" + free_number(person_count));
  if (d == Dialect::kPaf20) {
    if (!h.blank(kSource)) out += ged_line(1, field_text("SOUR", h.value[kSource]));
    if (!h.blank(kDest)) out += ged_line(1, field_text("DEST", h.value[kDest]));
    out += ged_line(1, field_text("DATE", header_date(d, year, month, day)));
    const size_t colon = file_name.find(':');
    // Drops everything through the first colon, so "C:A.GED" becomes "A.GED", then padded to
    // twelve characters.
    const std::string_view after =
        colon == std::string_view::npos ? file_name : file_name.substr(colon + 1);
    std::string twelve(after.substr(0, 12));
    twelve.resize(12, ' ');
    out += ged_line(1, field_text("FILE", twelve));
    out += ged_line(0, "@S1@SUBM");
  } else {
    out += ged_line(1, "SUBM");
  }
  if (!h.blank(kSubName)) out += ged_line(1, field_text("NAME", h.value[kSubName]));
  field_group(out, d, h, "ADDR", kAddress1, 3);
  if (!h.blank(kPhone)) out += ged_line(1, field_text("PHON", h.value[kPhone]));
  field_group(out, d, h, "COMM", kComment1, 3);
  // Here source and destination follow the submitter's lines, under SYST; PAF 2.0 has already
  // written them ahead of the submitter.
  if (d != Dialect::kPaf20) {
    out += ged_line(1, "SYST");
    if (!h.blank(kSource)) out += ged_line(1, field_text("SOUR", h.value[kSource]));
    if (!h.blank(kDest)) out += ged_line(1, field_text("DEST", h.value[kDest]));
  }
  return out;
}

}  // namespace tav::tavgedcm
