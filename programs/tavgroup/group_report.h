// One family group report in the fixed columnar layout: the subject with the parents, a
// block per marriage, the children table, the residences, and the medical, education,
// occupation and military sections, with comment chains flowed into "Remarks:" blocks. The
// report is 124 report columns wide: the person's own data on the left, the parents on the
// right. Lines are composed in the print job's line image and emitted one by one; the
// report stops after any line when the job says so (Escape).
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/database/database.h"
#include "common/database/display.h"
#include "common/relatives/relation_path.h"
#include "common/relatives/work_file.h"
#include "common/report/family_group_options.h"
#include "common/report/reference_file.h"
#include "common/report/report_output.h"
#include "common/report/subject_selection.h"
#include "programs/tavgroup/report_line.h"

namespace tav::tavgroup {

// What one run fixes for all its reports.
struct RunSettings {
  GroupOptions options;
  int name_format = db::kFirstLast;
  char fill = ' ';
  bool print_ids = false;    // PID "Y"
  bool ids_heading = false;  // PID "Y" or "H": the ID beside the heading's name
  bool separate = true;
  bool worksheet = false;
  bool id_space = false;  // worksheets: "(ID=_____)" in every name field
  // Relation lines (LIN "Y"): the open relative work file and its index.
  rel::WorkFile* relatives = nullptr;
  const rel::RelativeIndex* relative_index = nullptr;
  bool civil = false;
};

// A person as the report shows it: the record (blank for ID 0 or an unreadable one) and
// the two place texts of its place record.
struct PersonView {
  int id = 0;
  bool known = false;
  db::PersonRecord rec;
  db::PlaceRecord places;  // read only when has_places
  bool has_places = false;

  // 22 characters each, blanks when there is no place record.
  std::string_view birth_place() const;
  std::string_view death_place() const;
};

class GroupReport {
 public:
  GroupReport(db::Database& db, ReportOutput& out, ReferenceFile& ref, const RunSettings& run);

  // The report of subject `id`; marks its IdTable entry with minus the page it begins on
  // when `subjects` is given (runs of several subjects). Separate reports end with their
  // page, also when stopped. `record`: the subject's record when the caller has read it.
  void print(int id, Subjects* subjects, const db::PersonRecord* record = nullptr);
  // One blank worksheet.
  void print_worksheet();

  // The comment chain `head` as a "Remarks:" block: "Remarks:" at column c and the text
  // from c + 9, the first line `first_width` wide (written into what the line image
  // holds), the others 110, at least `min_lines` lines. Returns the lines written.
  // `filler` false: no filler lines; `label` false: no "Remarks:" (a chain that goes on
  // under another one).
  int print_comment_block(int c, int first_width, int min_lines, int head, bool filler = true,
                          bool label = true);

 private:
  // A child as the children walk met it.
  struct Child {
    PersonView view;
    bool via_father;
  };

  PersonView view_of(int id) const;
  // The view of person `id` whose record is already read (the places still are read).
  PersonView view_from(int id, const db::PersonRecord& rec) const;
  void read_places(PersonView& v) const;
  // The number of children of person `id` (whose first child is `first_child`), counted
  // once a run: a person is a child in the reports of both parents.
  int children_of(int id, int first_child);
  // Fields written straight into `line` at report column `c`:
  // the 52-column name field of `p`;
  void put_name(ReportLine& line, int c, const PersonView& p, int link_code) const;
  // a date of `p` and its marker, cut to `width` (12 at most); fill characters in blank mode;
  void put_date12(ReportLine& line, int c, int width, const PersonView& p, db::DateKind kind) const;
  // an 11-column date; fill characters in blank mode;
  void put_date11(ReportLine& line, int c, int year, int mmdd) const;
  // `n` right-aligned in `width` columns.
  void put_number(ReportLine& line, int c, int width, int n) const;

  // The place text as the report shows it: fill characters for a blank one.
  std::string_view place(std::string_view text) const;
  // `n` fill characters (n up to the report's width, 125).
  std::string_view fills(size_t n) const { return std::string_view(fills_).substr(0, n); }
  bool emit();                        // false when the report stops
  bool emit(const ReportLine& line);  // the line into the image, then emit()
  void reference(int id, int kind);

  void relation_line(const PersonView& s);
  void parent_dates(ReportLine& line, const PersonView& parent) const;
  void subject_section(const PersonView& s);
  void marriages(const PersonView& s);
  bool marriage_block(const PersonView& s, const db::MarriageRecord* m, int block);
  void block_comments(const db::MarriageRecord* m, const PersonView& spouse);
  void children(const PersonView& s);
  bool child_row(int n, const Child* child);
  void residences(const PersonView& s);
  bool residence_entry(const db::AddressRecord* a, int comment_head, bool underscores);
  void information(const PersonView& s);
  bool info_entry(int section, const db::InfoRecord* info);

  // The minimum count of `item`, 0 in merged runs (read from the options once a run).
  int min_count(int item) const { return min_counts_[static_cast<size_t>(item - 1)]; }
  int blank_count(int item, int real) const;  // 0 in merged runs
  char fill() const { return run_.fill; }

  db::Database& db_;
  ReportOutput& out_;
  ReferenceFile& ref_;
  const RunSettings& run_;
  std::array<int, 10> min_counts_{};
  int subject_ = 0;
  bool blank_mode_ = false;
  bool first_report_ = true;      // of the run: a merged run on the screen clears it once
  bool section_printed_ = false;  // a residence or information section came before
  const std::string fills_;       // a report width of fill characters
  // Buffers kept from report to report, so that a report allocates nothing of its own.
  std::vector<Child> kids_;  // the children of the subject
  // The residence chain heads of subject `heads_of_` (-1: none), taken on the marriage walk.
  std::vector<int> residence_heads_;
  int heads_of_ = -1;
  std::vector<int> child_counts_;  // by person ID, -1 until counted
  // The lines of blank entries, the same in every report of a run: a blank child row and
  // a blank marriage block (the first one, and one from the second block on).
  std::optional<std::array<ReportLine, 2>> blank_row_;
  std::array<std::vector<ReportLine>, 2> blank_blocks_;
  std::string remarks_;  // the text of a comment chain
};

}  // namespace tav::tavgroup
