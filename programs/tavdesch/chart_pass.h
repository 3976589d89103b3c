// One pass of the descendant chart: the chart is made line by line from the state of each
// generation column, with no page image. Column k holds one person at a time; its box is
// drawn one line per state (top border, name lines, birth and death, marriage blocks, bottom
// border), and when the box is finished the person's next sibling takes the column, or the
// column empties and the walk goes back left. A person's first child is loaded into the
// column to the right, so a parent's box and its first child's box start on the same line.
//
// Every loop over stored links is bounded: the columns stop at DGLMAX + 1, a person met
// again as a descendant shows "(same as ...)" and no children, and a sibling chain that
// returns to a child already drawn in the family, or reaches someone who does not name the
// parent, ends there.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

#include "common/database/database.h"
#include "programs/tavdesch/chart_options.h"

namespace tav::tavdesch {

// The ten line characters: horizontal, right tee, vertical, top-left, bottom-left, cross,
// top tee, left tee, top-right, bottom-right.
using BoxLines = std::array<char, 10>;
BoxLines screen_lines();
// The printer and file set from the six chart symbols of the printer setup.
BoxLines printer_lines(std::string_view symbols);

struct PassSettings {
  ChartOptions options;
  int name_format = 1;  // 1-4, as "NAME Format:"
  int DGLMAX = 99;      // the last generation column drawn
  bool whole_pieces = false;  // the file destination: no strips
  int margin = 0;
  int width = 79;   // the strip width
  int offset = 0;   // the strip's first column
  BoxLines lines = screen_lines();
};

// Where the next line lands, as the driver counts pages (for the reference entries).
struct PagePosition {
  int page = 1;
  int line = 1;  // line of the page
};

// A box or spouse block remembered for the "(same as ...)" test: the person, the column,
// the chart line of the first name line (negative for a spouse) and its page position.
struct Remembered {
  int id = 0;
  int column = 0;
  int line = 0;
  PagePosition at;
};

class ChartPass {
 public:
  // `db` has its name and miscellaneous files open; both must outlive the pass. `position`
  // is read when a name line is drawn.
  ChartPass(db::Database& db, const PassSettings& settings, const PagePosition* position);
  ~ChartPass();
  ChartPass(const ChartPass&) = delete;
  ChartPass& operator=(const ChartPass&) = delete;

  // Loads the base into column 0.
  void start(int base_id);
  // Composes the next line (margin and line reference included); false once column 0 is
  // empty. The line number grows by one with each line.
  bool next_line(std::string* text);
  // Empties column 0 (a write error the user gave up on).
  void stop();

  int line_number() const { return line_; }
  // True when some piece fell right of the strip.
  bool wider() const { return wider_; }
  void on_remember(std::function<void(const Remembered&)> f) { remember_ = std::move(f); }

 private:
  struct Column;
  struct Area;

  // Loading and the column walk (chart_pass.cpp).
  void load(int j, int id);
  void settle(int j);
  void activate(int j);
  void load_first_child(int j);
  void box_finished(int j);
  int sibling_after(Column& c) const;
  void process(int k, std::string* line);
  void put_piece(int k, const std::string& image, std::string* line);
  void update_connector(Column& c);

  // The box content (chart_box.cpp).
  void draw(Column& c, int k, Area& d, std::string& image);
  bool draw_state(Column& c, int k, Area& d);
  bool draw_marriage_line(Column& c, Area& d);
  bool next_marriage(Column& c);
  void name_line(const db::PersonRecord& p, int id, int k, const Column* c, bool spouse, Area& d);
  void second_name_line(const db::PersonRecord& p, int id, Area& d);
  bool same_as(int id, Area& d);
  void remember(int id, int k, int line, const PagePosition& at, bool spouse);
  bool birth_date(const db::PersonRecord& p, Area& d);
  bool death_date(const db::PersonRecord& p, Area& d);
  bool place(const db::PersonRecord& p, bool birth, Area& d);
  bool has_place(const db::PersonRecord& p);
  std::string place_text(int rec, bool first);

  db::Database& db_;
  PassSettings s_;
  int DW_;
  int width_;  // DW + 5
  const PagePosition* position_;
  std::vector<Column> cols_;
  std::vector<int> drawn_col_;   // per person: column of the remembered box
  std::vector<int> drawn_line_;  // per person: first name line, negative for a spouse
  int line_ = 0;
  int processing_ = 0;  // the column being processed on the current line
  int resume_at_ = 0;   // the next column to visit when an activation skips ahead
  bool wider_ = false;
  bool progress_ = false;  // some column drew or changed on the current line
  std::function<void(const Remembered&)> remember_;
};

}  // namespace tav::tavdesch
