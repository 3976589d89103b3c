/*
 * Prints a pedigree as a sideways tree, one entry after another. MapPrinter::print walks it in
 * order (father's branch, person, mother's branch) with one cursor per generation into the
 * lineage-sorted table. print_entry draws each person into a line image, and write_line adds the
 * line reference, handles the paging and sends a slice of the image out. The image survives from
 * line to line, so connecting verticals stay until an entry at or left of their column blanks
 * them. A false result from writing ends the walk, and print returns the last page begun.
 */
#include "programs/tavchart/ancestor_map.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "common/database/display.h"
#include "common/frame/status_line.h"
#include "common/platform/concat.h"
#include "programs/tavchart/person_facts.h"

namespace tav::tavchart {

namespace {

constexpr int kImageWidth = 255;

// The line image of the map: columns 1 ... 255, kept from line to line.
class MapImage {
 public:
  MapImage() : cells_(kImageWidth, ' ') {}
  void put(int col, std::string_view text) {
    for (size_t k = 0; k < text.size(); ++k) {
      const int c = col + static_cast<int>(k);
      // Columns outside 1 to 255 are dropped without notice, so a long text in a deep generation
      // is cut at the right edge.
      if (c >= 1 && c <= kImageWidth) cells_[c - 1] = text[k];
    }
  }
  void put(int col, char c) { put(col, std::string_view(&c, 1)); }
  void blank_from(int col) {
    for (int c = std::max(col, 1); c <= kImageWidth; ++c) cells_[c - 1] = ' ';
  }
  std::string columns(int first, int count) const {
    std::string out;
    for (int c = first; c < first + count; ++c) {
      out += c >= 1 && c <= kImageWidth ? cells_[c - 1] : ' ';
    }
    return out;
  }

 private:
  std::string cells_;
};

// One generation's cursor: the next entry not printed yet.
struct Cursor {
  size_t index = 0;
  Lineage lineage = 0;
};

class MapPrinter {
 public:
  explicit MapPrinter(MapRun& run)
      : run_(run),
        lines_(chart_lines(run.ctx, run.out.to_screen())),
        m_(run.options.LR ? std::max(run.margin, 5) : run.margin) {}

  int print();

 private:
  void start_cursors();
  void advance(int g);
  Lineage cursor_lineage(int g) const {
    return g < static_cast<int>(cursors_.size()) ? cursors_[g].lineage : Lineage{1} << (g + 1);
  }
  bool print_entry(const Ancestor& a, int g);
  std::vector<std::string> data_pieces(const PersonFacts& p) const;
  bool write_line(bool counted);
  bool page_break();
  bool end();

  MapRun& run_;
  ChartLines lines_;
  int m_;
  MapImage image_;
  std::vector<Cursor> cursors_;
  int counter_ = 0;     // the line reference counter
  int page_count_ = 0;  // lines on the current page
  int page_number_ = 1;
  bool stopped_ = false;
  std::string waiting_;
};

void MapPrinter::start_cursors() {
  const int last = run_.table.last_generation();
  // One generation more than the table holds gets a cursor, already exhausted, so the last
  // generation can be compared with g + 1 too. An exhausted cursor carries 2^(g+1), one past the
  // highest number of generation g (8 for generation 2, whose numbers are 4 to 7), so it cannot
  // match a parent of an entry still waiting.
  cursors_.assign(last + 2, Cursor{});
  for (int g = 0; g <= last + 1; ++g) {
    const int first = run_.table.first_of(g);
    if (first < 0 || g > last) {
      cursors_[g] = {run_.table.entries().size(), Lineage{1} << (g + 1)};
    } else {
      cursors_[g] = {static_cast<size_t>(first), run_.table.entries()[first].lineage};
    }
  }
}

void MapPrinter::advance(int g) {
  Cursor& c = cursors_[g];
  const auto& entries = run_.table.entries();
  ++c.index;
  if (c.index < entries.size() && generation_of(entries[c.index].lineage) == g) {
    c.lineage = entries[c.index].lineage;
  } else {
    c = {entries.size(), Lineage{1} << (g + 1)};  // exhausted
  }
}

// The pieces of the data, births then deaths; each begins with its comma.
std::vector<std::string> MapPrinter::data_pieces(const PersonFacts& p) const {
  const MapOptions& o = run_.options;
  std::string births, deaths;
  const ChartDate bd = chart_date(p.record.BYEAR(), p.record.BMMDD());
  const ChartDate dd = chart_date(p.record.DYEAR(), p.record.DMMDD());
  const bool bdate = o.DT && bd.used > 0;
  const bool ddate = o.DT && dd.used > 0;
  // The "b." goes to the date when there is one, and the place follows after a bare comma; a place
  // alone takes it over, as in ",b.Paris". Deaths follow the same pattern with "d.".
  if (bdate) births += ",b." + bd.used_part();
  if (o.PL && !p.birth_place.empty()) births += (bdate ? "," : ",b.") + p.birth_place;
  if (ddate) deaths += ",d." + dd.used_part();
  if (o.PL && !p.death_place.empty()) deaths += (ddate ? "," : ",d.") + p.death_place;
  const std::string age = chart_age(p.record);
  if (o.DT && !age.empty()) deaths += " at age " + age;
  return {births, deaths};
}

bool MapPrinter::print_entry(const Ancestor& a, int g) {
  // Each generation starts three columns further right: with margin 5, generation 2 starts at
  // column 12. The corner takes e and the junction to the person's own parents e + 3. For lineage
  // 6 the number with its blank fills columns 16 and 17, so the mark lands on 18 and the text on
  // 19.
  const int e = m_ + 1 + 3 * g;
  const PersonFacts p = read_facts(run_.db, a.person(), run_.name_format);
  image_.blank_from(e);
  if (a.lineage > 1) image_.put(e, a.lineage % 2 == 0 ? lines_.top_left : lines_.bottom_left);
  image_.put(e + 1, lines_.horizontal);
  image_.put(e + 2, lines_.horizontal);
  image_.put(e + 3, p.has_parent ? lines_.tee : lines_.horizontal);
  const std::string number = concat(" ", digits(a.lineage));
  image_.put(e + 4, number);
  const int mark_col = e + 4 + static_cast<int>(number.size());
  image_.put(mark_col, a.mark);
  std::string text;
  if (run_.options.ID) text += concat("(", std::to_string(a.person()), ") ");
  text += p.found ? p.name : "";
  std::vector<std::string> following;
  if (a.repeat()) {
    text += " (same as " + digits(run_.table.first_occurrence(a.person())) + ")";
  } else if (p.found) {
    std::vector<std::string> pieces = data_pieces(p);
    if (run_.options.DL == 1) {
      text += pieces[0] + pieces[1];
    } else if (run_.options.DL == 2) {
      following.push_back(pieces[0] + pieces[1]);
    } else {
      following = pieces;
    }
  }
  image_.put(mark_col + 1, text);
  add_reference(run_.ref, a.person(), kRefSubject, run_.table.entries()[0].person(), page_number_,
                page_count_ + 1);
  // Lines after the first: verticals kept, then the data from the mark's column.
  const bool father = a.lineage % 2 == 0;
  const bool mother_line =
      (run_.options.DL > 1 || run_.options.BL) && !a.repeat() && p.found && p.record.MID() != 0;
  // Takes the entry out of the image once it is written. Without this, parts of it would reappear
  // on the lines of the mother's branch, which blank only from their own columns further right. A
  // father keeps a vertical that runs down to the child printed below him.
  auto after_line = [&] {
    image_.blank_from(e);
    if (father) image_.put(e, lines_.vertical);
    if (mother_line) image_.put(e + 3, lines_.vertical);
  };
  if (!write_line(true)) return false;
  after_line();
  for (std::string& piece : following) {
    if (piece.empty()) continue;
    image_.put(mark_col, piece.substr(1));  // the leading comma is left out
    if (!write_line(true)) return false;
    after_line();
  }
  if (run_.options.BL) {
    if (!write_line(true)) return false;
  }
  return true;
}

bool MapPrinter::page_break() {
  // The count now includes the line about to be written. With a form length of 66 and CF off the
  // limit is 62: the 63rd line starts a new page, and the output is told that the old one holds
  // 62.
  ++page_count_;
  const int limit = run_.options.CF ? run_.out.flength() : run_.out.flength() - 4;
  if (page_count_ <= limit) return true;
  ReportOutput& out = run_.out;
  if (!out.to_screen() && !run_.options.CF) {
    out.set_line_counter(page_count_ - 1);
    out.form_advance();
    if (out.abandoned()) return false;
  }
  ++page_number_;
  if (out.pause_at_page_end()) {
    out.set_pause_at_page_end(false);
    out.wait_prompt({28, "Waiting at TOP of Page..."});
    if (out.stopped()) return false;
  }
  page_count_ = 1;
  if (!run_.options.CF) {
    if (!out.write_line("") || !out.write_line("")) return false;
    page_count_ = 3;
  }
  return true;
}

// One line of the image, with the line reference and the paging before it.
bool MapPrinter::write_line(bool counted) {
  ReportOutput& out = run_.out;
  if (counted) ++counter_;
  if (run_.options.LR) {
    const int col = (m_ - 5 + 1) / 2 + 1;
    std::string ref = "     ";
    if (counter_ % 5 == 0) {
      std::string n = std::to_string(counter_ % 10000);
      ref = std::string(4 - n.size(), ' ') + n + ">";
    }
    image_.put(col, ref);
  }
  if (!page_break()) return false;
  std::string line;
  const int width = out.fwidth() - m_;
  if (out.to_screen()) {
    line = image_.columns(run_.offset + 1, 79);
  } else if (m_ > 0 && m_ >= run_.offset) {
    // The image holds the margin (entries from column m + 1, the line references in it), so
    // no blanks go before it: `foffset` columns are cut and the line ends at the form width.
    line = image_.columns(run_.offset + 1, out.fwidth() - run_.offset);
  } else {
    line = image_.columns(run_.offset - m_ + 1, width);
  }
  if (!out.write_line(line)) return false;
  if (auto key = run_.ctx.console.poll_key()) {
    (void)key;
    // The text is kept in a member, so it stays valid after this block ends.
    waiting_ = "Waiting at line #" + db::free_number(counter_) + "...";
    out.wait_prompt({28, waiting_});
    if (out.stopped()) return false;
  }
  return true;
}

int MapPrinter::print() {
  ReportOutput& out = run_.out;
  out.job().status = {29, "Printing Ancestor MAP"};
  out.job().resume = {29, "Printing Ancestor MAP"};
  out.job().separate = false;
  show_status(run_.ctx, 28, "Building Gen Level Table");
  start_cursors();
  if (out.to_screen()) {
    out.clear_screen();
  } else {
    for (int k = 0; k < 3; ++k) {
      if (!out.write_line("")) return page_number_;
    }
    page_count_ = 3;
  }
  out.show_status();
  const auto& entries = run_.table.entries();
  int g = 0;
  // A step prints one entry, so the entry count bounds the walk even when the numbering is
  // inconsistent. Entries 1 to 7 come out as 4, 2, 5, 1, 6, 3, 7.
  for (size_t step = 1; step <= entries.size(); ++step) {
    while (g + 1 < static_cast<int>(cursors_.size()) &&
           cursor_lineage(g + 1) == 2 * cursor_lineage(g)) {
      ++g;
    }
    const Cursor c = cursors_[g];
    if (c.index >= entries.size() || entries[c.index].lineage != c.lineage) {
      // A damaged file: the walk lost its way.
      const std::string text = "ERROR...GL<0 at ANUM=" + db::free_number(static_cast<int>(step));
      show_message(run_.ctx, centred_column(text), text);
      return page_number_;
    }
    Lineage L = c.lineage;
    if (!print_entry(entries[c.index], g)) return page_number_;
    advance(g);
    // The mother's number is 2L + 1. The vertical goes into the column where her corner will stand
    // and joins this person to her across the lines of her father's branch.
    if (cursor_lineage(g + 1) == 2 * L + 1) {
      image_.put(m_ + 1 + 3 * g + 3, lines_.vertical);
      ++g;
    } else {
      // With no mother to visit, go back one generation for each number its cursor has passed.
      // After 5, generation 2 waits at 6, so L becomes 2; generation 1 waits at 3, so L becomes 1;
      // generation 0 still waits at 1, which is printed next.
      while (g > 0 && cursor_lineage(g) > L) {
        --g;
        L /= 2;
      }
    }
  }
  if (!out.to_screen() && !out.abandoned()) {
    out.set_line_counter(page_count_);
    out.form_advance();
  }
  return page_number_;
}

}  // namespace

int print_map(MapRun& run) {
  MapPrinter printer(run);
  return printer.print();
}

}  // namespace tav::tavchart
