/*
 * Turns a person's entry in a work file into a path to the base, and the path into the word and
 * lineage text for a report. relation_path() climbs the parent links to the top of a tree and
 * takes the lineage number from that tree's ancestor entry, while closest_relation_path() compares
 * the paths of a person's entries. describe_relation() joins these steps and needs an index
 * already filled by index_relatives() or build_relative_index().
 */
#include "common/relatives/relation_path.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "common/database/coding.h"
#include "common/frame/status_line.h"
#include "common/platform/concat.h"
#include "common/relatives/relation_name.h"
#include "common/relatives/tree_reader.h"

namespace tav::rel {

std::optional<RelationPath> relation_path(WorkFile& file, int rec) {
  RelationPath path;
  path.steps.reserve(32);  // one allocation for all but the deepest lines
  RelativeEntry entry;
  if (!file.read_relative(rec, &entry).ok()) return std::nullopt;
  // Parents are written before their children, so each step goes to a lower record.
  while (entry.parent() != 0) {
    const int parent_rec = entry.parent();
    RelativeEntry parent;
    if (parent_rec >= rec || !file.read_relative(parent_rec, &parent).ok()) return std::nullopt;
    // Children of one parent are consecutive, so with the parent's child() at 40, record 42 has
    // order 3. An order above 0x3FFF would run into the link flags, which start at bit 14.
    const int order = rec - parent.child() + 1;
    if (parent.child() <= 0 || order < 1 || order > 0x3FFF) return std::nullopt;
    path.steps.push_back(entry.link_flags() * 16384 + order);
    rec = parent_rec;
    entry = parent;
  }
  // The entry is now the top of its tree, and its header must come before it in the file.
  GenerationHeader header;
  AncestorEntry ancestor;
  if (entry.header() >= rec || !file.read_header(entry.header(), &header).ok() ||
      !file.read_ancestor(header.ancestor(), &ancestor).ok()) {
    return std::nullopt;
  }
  path.lineage = ancestor.lineage();
  // Written as !(x >= 1) so that NaN fails too; infinity equals its own floor and needs the
  // separate test.
  if (!(path.lineage >= 1) || path.lineage != std::floor(path.lineage) ||
      !std::isfinite(path.lineage)) {
    return std::nullopt;
  }
  // The top entry is the common ancestor, so its generation's RGL serves as AGL. With -2 there and
  // three steps climbed, DGL is 3 and RGL is 1.
  path.AGL = header.RGL();
  path.DGL = static_cast<int>(path.steps.size());
  path.RGL = path.AGL + path.DGL;
  return path;
}

bool is_closer(const RelationPath& a, const RelationPath& b) {
  const bool a_direct = a.AGL == 0 || a.DGL == 0, b_direct = b.AGL == 0 || b.DGL == 0;
  if (a_direct != b_direct) return a_direct;
  // Generations up plus generations down: AGL -2 with DGL 2 makes 4. Equal sums give false, which
  // lets closest_relation_path() keep the earlier path.
  return a.DGL - a.AGL < b.DGL - b.AGL;
}

std::optional<RelationPath> closest_relation_path(WorkFile& file, int rec) {
  RelativeEntry entry;
  if (!file.read_relative(rec, &entry).ok()) return std::nullopt;
  const int id = entry.id();
  // Back to the first occurrence, then forward along the next-occurrence links: each step
  // goes to an earlier, then to a later record of the same person, so both walks end.
  while (entry.is_repeat()) {
    RelativeEntry previous;
    const int p = entry.previous();
    // A bad back link only ends this walk; the search goes on from the record reached.
    if (p >= rec || !file.read_relative(p, &previous).ok() || previous.id() != id) break;
    rec = p;
    entry = previous;
  }
  std::optional<RelationPath> best;
  for (;;) {
    std::optional<RelationPath> path = relation_path(file, rec);
    if (path && (!best || is_closer(*path, *best))) best = std::move(path);
    const int next = entry.next();
    // A next of 0 fails the same test as a link that leads backwards, so both end the loop.
    if (next <= rec || !file.read_relative(next, &entry).ok() || entry.id() != id) break;
    rec = next;
  }
  return best;
}

std::string lineage_digits(LineageNumber n) {
  if (!(n >= 1) || !std::isfinite(n)) return "0";
  if (n < 9.2e18) return std::to_string(static_cast<unsigned long long>(n));
  // Beyond 64 bits: the mantissa times a power of two, doubled digit by digit.
  int exponent = 0;
  const double fraction = std::frexp(n, &exponent);  // n = fraction x 2^exponent
  // The fraction lies in [0.5, 1), so scaling by 2^53 gives an exact whole number. For 2^64 the
  // exponent is 65 and the mantissa 2^52, which the loop doubles 12 times.
  unsigned long long mantissa = static_cast<unsigned long long>(std::ldexp(fraction, 53));
  std::string digits = std::to_string(mantissa);  // most significant first
  for (int i = 0; i < exponent - 53; ++i) {
    int carry = 0;
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
      const int d = (*it - '0') * 2 + carry;
      *it = static_cast<char>('0' + d % 10);
      carry = d / 10;
    }
    if (carry) digits.insert(digits.begin(), static_cast<char>('0' + carry));
  }
  return digits;
}

namespace {

// The first position at or after `p` where three blanks start (the text is blank beyond).
size_t three_blanks(const std::string& text, size_t p) {
  return db::blank_run(text, p, 3);
}

char flag_char(int flags) {
  switch (flags & 3) {
    case 1:
      return '*';
    case 2:
      return '?';
    case 3:
      return static_cast<char>(105);
    default:
      return ' ';
  }
}

}  // namespace

std::string lineage_text(const RelationPath& path) {
  // A step needs at most 7 characters: five digits for an order up to 16383, a flag and a comma.
  std::string text(64 + 8 * path.steps.size(), ' ');  // room for 40 digits and every step
  if (path.lineage != 1) {
    const std::string number = concat(" ", lineage_digits(path.lineage));
    text.replace(0, number.size(), number);
  }
  if (path.DGL > 0) {
    // The bracket goes one past the start of the blank run to leave a blank before it: after " 4"
    // the run starts at 2 and the bracket lands at 3.
    size_t p = three_blanks(text, 0);
    text[p + 1] = '(';
    for (int k = path.DGL; k >= 1; --k) {
      p = three_blanks(text, p);
      const std::string order = num_text(path.birth_order(k));
      text.replace(p, order.size(), order);
      p = three_blanks(text, p);
      if (path.link_flags(k) != 0) text[p++] = flag_char(path.link_flags(k));
      text[p] = ',';
    }
    // p still points at the comma of the last step, which the closing bracket replaces.
    text[p] = ')';
  }
  const size_t end = text.find_last_not_of(' ');
  return end == std::string::npos ? "" : text.substr(0, end + 1);
}

bool index_relatives(WorkFile& file, int person_count, RelativeIndex* out) {
  *out = RelativeIndex();
  out->first.assign(static_cast<size_t>(std::max(0, person_count)) + 1, 0);
  int end = file.last_ancestor_record();  // trees lie beyond, one after the other
  std::vector<Generation> generations;
  for (int a = kBaseRecord; a <= file.last_ancestor_record(); ++a) {
    // end goes in by value as the record this tree must start after, and comes back as the tree's
    // last record, ready for the next one.
    if (!read_tree(file, a, end, &generations, &end)) return false;
    if (generations.empty()) break;  // a build stopped before this tree
    for (const Generation& g : generations) {
      for (int r = g.first; r < g.first + g.count; ++r) {
        RelativeEntry entry;
        if (!file.read_relative(r, &entry).ok()) return false;
        const int id = entry.id();
        // Tested before the ID is used as a subscript into first.
        if (id < 1 || id > person_count) return false;
        // Records are visited in rising order, so the slot keeps the person's earliest entry and
        // count takes each person once.
        if (out->first[id] != 0) continue;
        out->first[id] = r;
        ++out->count;
        if (out->lowest == 0 || id < out->lowest) out->lowest = id;
        out->highest = std::max(out->highest, id);
      }
    }
  }
  return true;
}

bool build_relative_index(Context& ctx, db::Database& db, WorkFile* file, RelativeIndex* out) {
  *out = RelativeIndex();
  if (!open_relative_file(ctx, db, file)) return false;
  show_status(ctx, 28, "Creating RELATIVE Table");
  const bool ok = index_relatives(*file, db.person_count(), out);
  clear_status(ctx);
  // Damage may show up halfway through, so the partly filled index is emptied and the file closed.
  if (!ok) {
    *out = RelativeIndex();
    (void)file->close();
    show_message(ctx, 27, "Invalid RELATIVE File...");
  }
  return ok;
}

std::optional<RelationText> describe_relation(WorkFile& file, const RelativeIndex& index, int id,
                                              char sex, bool civil) {
  const int rec = index.entry_of(id);
  if (rec == 0) return std::nullopt;
  const std::optional<RelationPath> path = closest_relation_path(file, rec);
  if (!path || (path->lineage == 1 && path->DGL == 0)) return std::nullopt;
  return RelationText{relation_name(path->AGL, path->RGL, sex, civil), lineage_text(*path)};
}

}  // namespace tav::rel
