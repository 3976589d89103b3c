// The layout of one entry of the ancestor, descendant and relative reports: the column
// widths and required line width of a run, the column header, and the entry itself in the
// fixed format (one column per item) or the free format (a sentence that wraps at the line
// width). Entries are composed in the print job's line image and emitted through it.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/database/misc_record.h"
#include "common/database/person_record.h"
#include "common/relatives/work_file_format.h"
#include "programs/tavrelat/report_options.h"

namespace tav {
class ReportOutput;
}

namespace tav::tavrelat {

enum class Order { kGeneration, kFamilyDotted, kFamilyPaths };

// Everything that fixes the columns of one run.
struct RunLayout {
  ReportOptions options;
  int AMAXLV = 0;
  int DMAXLV = 0;
  Order order = Order::kGeneration;
  bool free = false;
  int name_format = 1;
  int margin = 0;                // `fmargin`
  int form_width = 80;           // `fwidth`
  bool two_line = false;         // places under their dates
  bool ids_second_line = false;  // the ID block on the second line too
  int width = 0;                 // the required line width

  bool dotted() const { return order == Order::kFamilyDotted; }
};

// W1: the characters of 2^(AMAXLV+1) - 1 with its leading blank, at least 4; 0 for AMAXLV 0.
int lnum_width(int AMAXLV);
// W2: the characters of AMAXLV or DMAXLV as signed numbers, at least 3; 0 for AMAXLV 0.
int rgl_width(int AMAXLV, int DMAXLV);
// Chooses the mode and sets `width` (two_line and ids_second_line for wide fixed layouts).
void fit_layout(RunLayout* layout);

// One step of the path from the tree's ancestor down to an entry.
struct Mark {
  int birth_order = 0;
  int flags = 0;  // link flags: bit 0 adoptive, bit 1 questionable
};

// What one printed line of the report says about a person.
struct EntryView {
  const db::PersonRecord* person = nullptr;
  int id = 0;
  bool root = false;  // the ancestor of the tree (LNUM on its line)
  bool show_rgl = false;
  int AGL = 0;
  rel::LineageNumber lineage = 1;
  int root_flags = 0;       // link flags of the ancestor's entry
  std::vector<Mark> marks;  // levels 1 ... DGL below the ancestor
  std::string relation;     // the RELATION text (REL "Y")
  // Already printed (REL "N"): the prior-reference text instead of the details.
  std::optional<std::pair<int, int>> prior;
  std::string birth_place, death_place;  // 22 characters or empty
  // The marriage columns (ancestor report, a wife after her husband).
  struct Marriage {
    db::MarriageRecord record;
    std::string place;
    std::optional<int> years;
    char years_mark = ' ';
  };
  std::optional<Marriage> marriage;
  bool spouse = false;  // an "SP" line under the entry at level marks.size()
};

// Writes entries and their parts into the print job. Every emit checks for the top of a
// new page and puts the column header there first.
class EntryWriter {
 public:
  EntryWriter(ReportOutput& out, const RunLayout& layout) : out_(out), l_(layout) {}

  // The report heading (three lines, the last the column header).
  void heading(std::string_view label, std::string_view base_name, std::string_view date);
  void entry(const EntryView& e);
  // "REMARKS:" and the comment lines of the entry at `level`.
  void remarks(const std::vector<std::string>& lines, int level);
  void blank_line();
  // A spouse line for a marriage without another person: "SP" and "(Unknown)".
  void unknown_spouse(int level);
  // The column header text as put at the top of each page.
  void put_header();

  // Page and line on which the next line goes.
  int next_page() const;
  int next_line() const;

 private:
  void emit();
  void fixed(const EntryView& e);
  void free_form(const EntryView& e);
  void put_front(const EntryView& e);  // RGL, LNUM, RELATION, marks, "SP"
  int name_column(int level) const;
  int name_field_end() const;  // the last column of the name field
  int text_limit() const;      // last report column of a free-format line
  void place_piece(std::string piece, int text_column, int* col);

  ReportOutput& out_;
  const RunLayout& l_;
  bool header_done_ = false;
};

// The comment chain of a person as printed lines: up to 38 characters a record, "\" starting
// a new line; COMM "Y" drops text in braces, "A" blanks the braces, "S" keeps all.
std::vector<std::string> comment_lines(const std::vector<std::string>& records, char comm);

}  // namespace tav::tavrelat
