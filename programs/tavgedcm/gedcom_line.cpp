#include "programs/tavgedcm/gedcom_line.h"

#include <functional>

namespace tav::tavgedcm {
namespace {

size_t skip_spaces(std::string_view s, size_t i) {
  while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
  return i;
}

// Reads "@text@" at i (s[i] is '@'); gives the text and the position after the closing "@".
// "@#..." is a date escape, not a reference, and "@@" is an escaped "@": neither is taken.
bool read_reference(std::string_view s, size_t i, std::string_view* out, size_t* after) {
  if (i + 1 >= s.size() || s[i + 1] == '#' || s[i + 1] == '@') return false;
  const size_t close = s.find('@', i + 1);
  const size_t end = close == std::string_view::npos ? s.size() : close;
  const std::string_view inner = s.substr(i + 1, end - i - 1);
  if (inner.find(' ') != std::string_view::npos && close != std::string_view::npos) {
    // A blank inside is text that happens to begin with "@", not a reference.
    return false;
  }
  *out = inner;
  *after = close == std::string_view::npos ? s.size() : close + 1;
  return !out->empty();
}

bool within(std::string_view outer, std::string_view piece) {
  const std::less_equal<const char*> le;
  return le(outer.data(), piece.data()) &&
         le(piece.data() + piece.size(), outer.data() + outer.size());
}

}  // namespace

GedLine parse_gedcom_line(std::string_view line) {
  GedLine g;
  g.text = line;
  size_t i = skip_spaces(line, 0);
  const size_t digits_from = i;
  int level = 0;
  while (i < line.size() && line[i] >= '0' && line[i] <= '9') {
    if (level < 1000) level = level * 10 + (line[i] - '0');
    ++i;
  }
  if (i == digits_from) return g;  // no level: not well formed
  g.well_formed = true;
  g.level = level;
  i = skip_spaces(line, i);
  if (i < line.size() && line[i] == '@') {
    size_t after = i;
    if (read_reference(line, i, &g.xref, &after)) i = skip_spaces(line, after);
  }
  const size_t tag_from = i;
  while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
  g.tag = line.substr(tag_from, i - tag_from);
  g.tag4 = Tag4(g.tag);
  // A continuation's value begins after the one blank that follows its tag: further
  // blanks belong to the text it continues.
  if ((g.tag == "CONT" || g.tag == "CONC") && i < line.size()) {
    g.has_value = i + 1 < line.size();
    if (g.has_value) g.value = line.substr(i + 1);
    return g;
  }
  i = skip_spaces(line, i);
  if (i < line.size() && line[i] == '@') {
    size_t after = i;
    if (read_reference(line, i, &g.pointer, &after)) i = skip_spaces(line, after);
  }
  if (i < line.size()) {
    g.has_value = true;
    g.value = line.substr(i);
  }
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
  store->assign(g.text);
  if (!xref_in_text) store->append(g.xref);
  const char* base = store->data();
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
