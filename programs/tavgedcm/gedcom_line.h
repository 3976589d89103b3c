// The first layer of the transfer-file reader: one text line taken apart into its level,
// its record cross-reference, its tag, its pointer and its value. Nothing here knows what a
// tag means; a line that cannot be taken apart is marked not well formed and is counted as
// unprocessed by the record handlers, never a reason to stop.
//
// A line holds no bytes of its own: its pieces are views into the text it was taken apart
// from (the reader's buffer), and keep_line() copies one into storage that lives longer.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tav::tavgedcm {

// A tag's first four characters, padded with blanks ("SEX ", "EOF "), as one number: the
// record handlers compare it with their tables' tags at once.
class Tag4 {
 public:
  constexpr Tag4() = default;
  constexpr explicit Tag4(std::string_view tag) : code_(0) {
    for (size_t k = 0; k < 4; ++k) {
      const auto c = static_cast<uint8_t>(k < tag.size() ? tag[k] : ' ');
      code_ |= static_cast<uint32_t>(c) << (8 * k);
    }
  }
  // The tag whose four characters are the bytes of `code` from its lowest on.
  static constexpr Tag4 from_code(uint32_t code) {
    Tag4 t;
    t.code_ = code;
    return t;
  }
  constexpr bool operator==(const Tag4&) const = default;
  // The four characters ("SEX ").
  std::string text() const {
    std::string t(4, ' ');
    for (size_t k = 0; k < 4; ++k) t[k] = static_cast<char>(code_ >> (8 * k));
    return t;
  }

 private:
  uint32_t code_ = 0x20202020;
};

// Whether one of the eight bytes of `w` is `c` (the bits of the bytes that are become set;
// above the lowest set bit they may be wrong, below it they are right).
constexpr uint64_t bytes_equal(uint64_t w, char c) {
  constexpr uint64_t kOnes = 0x0101010101010101;
  const uint64_t x = w ^ (kOnes * static_cast<uint8_t>(c));
  return (x - kOnes) & ~x & (kOnes << 7);
}

struct GedLine {
  bool well_formed = false;  // a level number was found
  bool end_of_file = false;  // the reader's empty level-0 line at the end of the file
  int level = 0;
  std::string_view xref;     // the record cross-reference between "@"s, without them; "" = none
  std::string_view tag;      // the whole tag word
  Tag4 tag4;                 // its first four characters
  std::string_view pointer;  // the pointer between "@"s after the tag; "" = none
  bool has_value = false;
  std::string_view value;  // from the first non-space after the tag (or pointer) to the end;
                           // for CONT and CONC from the character after the tag's one blank
  std::string_view text;   // the whole line as read (for the unprocessed-line printout)

  bool is(std::string_view four) const { return tag4 == Tag4(four); }
  bool has_xref() const { return !xref.empty(); }
  bool has_pointer() const { return !pointer.empty(); }
};

// Takes one line apart (without its line end). The level is the run of leading digits.
// The pieces are views into `line`, which must outlive the result.
GedLine parse_gedcom_line(std::string_view line);
// The same into *g (every field written), for the line read over and over.
void parse_gedcom_line(std::string_view line, GedLine* g);

// The empty level-0 line the reader gives at the end of the file.
GedLine end_of_file_line();

// A copy of `g` whose pieces are views into `*store` (its bytes are overwritten): the line
// lasts as long as the store is left alone. The store only grows, so one kept from line to
// line costs no allocation.
GedLine keep_line(const GedLine& g, std::string* store);

}  // namespace tav::tavgedcm
