#include "programs/tavgedcm/gedcom_line.h"

#include <bit>
#include <cstring>
#include <functional>

namespace tav::tavgedcm {
namespace {

// The pieces are found with pointers into the line: p the next character, e the end.
const char* skip_spaces(const char* p, const char* e) {
  while (p < e && (*p == ' ' || *p == '\t')) ++p;
  return p;
}

std::string_view piece(const char* from, const char* to) {
  return std::string_view(from, static_cast<size_t>(to - from));
}

// Reads "@text@" at p (*p is '@'); gives the text and the position after the closing "@".
// "@#..." is a date escape, not a reference, and "@@" is an escaped "@": neither is taken.
bool read_reference(const char* p, const char* e, std::string_view* out, const char** after) {
  if (e - p < 2 || p[1] == '#' || p[1] == '@') return false;
  const char* end = p + 1;
  bool blank = false;
  for (; end < e && *end != '@'; ++end) blank = blank || *end == ' ';
  // A blank inside is text that happens to begin with "@", not a reference.
  if (end < e && blank) return false;
  *out = piece(p + 1, end);  // never empty: "@@" is no reference
  *after = end < e ? end + 1 : e;
  return true;
}

// The usual tag, shorter than eight characters with more of the line after it, taken from
// one eight-byte word (near the line's end, a tag of up to four characters from a four-byte
// one): moves *p past it and gives its first four characters. False, moving nothing, for any
// other.
bool read_short_tag(const char** p, const char* e, Tag4* tag4) {
  if constexpr (std::endian::native != std::endian::little) return false;
  const auto is_blank = [](char c) { return c == ' ' || c == '\t'; };
  uint64_t w = 0;
  int length = 0;
  if (e - *p >= 8) {
    std::memcpy(&w, *p, 8);
    const uint64_t blanks = bytes_equal(w, ' ') | bytes_equal(w, '\t');
    if (blanks == 0) return false;
    length = std::countr_zero(blanks) / 8;
  } else if (e - *p >= 4) {
    uint32_t four;
    std::memcpy(&four, *p, 4);
    w = four;
    const uint64_t blanks = (bytes_equal(w, ' ') | bytes_equal(w, '\t')) & 0x80808080;
    if (blanks != 0) {
      length = std::countr_zero(blanks) / 8;
    } else if (e - *p == 4 || is_blank((*p)[4])) {
      length = 4;
    } else {
      return false;
    }
  } else {
    return false;
  }
  const uint32_t head = static_cast<uint32_t>(w);
  const uint32_t kept = length >= 4 ? ~uint32_t{0} : (uint32_t{1} << (8 * length)) - 1;
  *tag4 = Tag4::from_code((head & kept) | (0x20202020 & ~kept));
  *p += length;
  return true;
}

bool within(std::string_view outer, std::string_view piece) {
  const std::less_equal<const char*> le;
  return le(outer.data(), piece.data()) &&
         le(piece.data() + piece.size(), outer.data() + outer.size());
}

}  // namespace

// Every field of *g is written once, one by one: a line first made empty and then filled in
// costs a string instruction that clears it whole, and one made apart and then copied is read
// back wider than it was written.
void parse_gedcom_line(std::string_view line, GedLine* g) {
  g->end_of_file = false;
  g->text = line;
  const char* e = line.data() + line.size();
  const char* p = line.data();
  const char* digits_from = p;
  int level = 0;
  if (e - p >= 2 && *p >= '0' && *p <= '9' && p[1] == ' ') {
    level = *p++ - '0';  // the usual level: one digit and a blank
  } else {
    p = digits_from = skip_spaces(p, e);
    for (; p < e && *p >= '0' && *p <= '9'; ++p) {
      if (level < 1000) level = level * 10 + (*p - '0');
    }
  }
  std::string_view xref, tag, pointer, value;
  bool has_value = false;
  Tag4 tag4;
  g->well_formed = p != digits_from;
  if (g->well_formed) {  // else there is no level: not well formed
    p = skip_spaces(p, e);
    if (p < e && *p == '@' && read_reference(p, e, &xref, &p)) p = skip_spaces(p, e);
    const char* tag_from = p;
    if (!read_short_tag(&p, e, &tag4)) {
      // Near the end of the line: its first four characters are taken as they are met.
      uint32_t code = 0x20202020;
      for (int k = 0; p < e && *p != ' ' && *p != '\t'; ++p, ++k) {
        if (k >= 4) continue;
        code = (code & ~(0xFFu << (8 * k))) | (uint32_t{static_cast<uint8_t>(*p)} << (8 * k));
      }
      tag4 = Tag4::from_code(code);
    }
    tag = piece(tag_from, p);
    // A continuation's value begins after the one blank that follows its tag: further
    // blanks belong to the text it continues.
    if ((tag4 == Tag4("CONT") || tag4 == Tag4("CONC")) && tag.size() == 4 && p < e) {
      has_value = p + 1 < e;
      if (has_value) value = piece(p + 1, e);
    } else {
      p = skip_spaces(p, e);
      if (p < e && *p == '@' && read_reference(p, e, &pointer, &p)) p = skip_spaces(p, e);
      if (p < e) {
        has_value = true;
        value = piece(p, e);
      }
    }
  }
  g->level = level;
  g->xref = xref;
  g->tag = tag;
  g->tag4 = tag4;
  g->pointer = pointer;
  g->has_value = has_value;
  g->value = value;
}

GedLine parse_gedcom_line(std::string_view line) {
  GedLine g;
  parse_gedcom_line(line, &g);
  return g;
}

GedLine end_of_file_line() {
  GedLine g;
  g.well_formed = true;
  g.end_of_file = true;
  return g;
}

GedLine keep_line(const GedLine& g, std::string* store) {
  // A piece may lie outside the text (the cross-reference the GEDCOM 7 rules give a record
  // without one): it is kept after the text.
  const bool xref_in_text = within(g.text, g.xref);
  const size_t size = g.text.size() + (xref_in_text ? 0 : g.xref.size());
  if (store->size() < size) store->resize(size);  // only grows: no allocation per line
  char* const base = store->data();
  // (An empty piece may have no bytes at all: the end-of-file line's.)
  if (!g.text.empty()) std::memcpy(base, g.text.data(), g.text.size());
  if (!xref_in_text && !g.xref.empty()) {
    std::memcpy(base + g.text.size(), g.xref.data(), g.xref.size());
  }
  const auto moved = [&](std::string_view piece) {
    if (piece.empty()) return std::string_view();
    return std::string_view(base + (piece.data() - g.text.data()), piece.size());
  };
  GedLine k = g;
  k.text = std::string_view(base, g.text.size());
  k.xref = xref_in_text ? moved(g.xref) : std::string_view(base + g.text.size(), g.xref.size());
  k.tag = moved(g.tag);
  k.pointer = moved(g.pointer);
  k.value = moved(g.value);
  return k;
}

}  // namespace tav::tavgedcm
