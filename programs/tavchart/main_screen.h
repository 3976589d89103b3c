// The main screen of the ancestor chart program: the file fields, the generation limit, the
// printer panel, the work-file information, the function keys and the MAP Options block,
// whose values live in positions 2 to 8 of option string 3 (position 1 holds the margin).
#pragma once

#include <string>

#include "common/frame/panels.h"
#include "common/frame/program.h"

namespace tav::tavchart {

inline constexpr int kDefaultGenerations = 50;

// What the screen shows besides the block's settings.
struct ChartState {
  int GLMAX = kDefaultGenerations;
  int offset = 0;       // `foffset`
  int base_id = 0;      // BRID
  int generations = 0;  // the file's AMAXLV
  int ancestors = 0;    // ACNT
  std::string base_name;
};

// The MAP Options of option string 3, as stored.
struct MapOptions {
  int DL = 1;
  bool ID = false, DT = false, PL = false, BL = false, LR = false, CF = true;
};
MapOptions map_options(const Context& ctx);
void set_map_options(Context& ctx, const MapOptions& m);
int chart_margin(const Context& ctx);
void set_chart_margin(Context& ctx, int margin);

void draw_main_screen(Context& ctx, const ChartState& state);
// The work-file information fields only.
void show_work_info(Context& ctx, const ChartState& state);

// F1: the file names and GLMAX; true when they were taken (not after Escape).
bool edit_files(Context& ctx, ChartState* state);
// F2: the printer panel.
void edit_printer(Context& ctx, ChartState* state);
// "Change MAP OPTIONS, then Press F1" over the option fields; false after Escape.
bool edit_map_options(Context& ctx);

}  // namespace tav::tavchart
