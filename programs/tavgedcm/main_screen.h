// The main screen of TAVGEDCM: the file names, the printer panel, the function keys, and on
// the right either the transfer-type panel with its counters or the header panel. What the
// program keeps from one job to the next (the transfer mask, the header fields, the two
// import maximums, margin and offset) is the GedcomState.
#pragma once

#include <array>
#include <string>

#include "common/frame/panels.h"
#include "common/frame/program.h"
#include "programs/tavgedcm/export_format.h"
#include "programs/tavgedcm/job_ui.h"

namespace tav::tavgedcm {

struct GedcomState {
  int mask = kInitialMask;
  HeaderFields header = HeaderFields::initial();
  int max_persons = 1000;
  int max_families = 1000;
  PrinterPanelValues printer;
  int name_count = 0;  // shown as "(# Name Recs=    )"; 0 shows blanks
};

// The whole main screen with the transfer-type panel.
void draw_main_screen(Context& ctx, const GedcomState& state);
// The right half: the transfer types (digits of switched-on types highlighted) and blank
// counters, or the header panel with the header fields.
void draw_transfer_panel(Context& ctx, const GedcomState& state);
void draw_header_panel(Context& ctx, const GedcomState& state);
// Row 23 of the header panel during an import: the GEDCOM version and the character set its
// header declares ("none" for either when it declares none).
void show_transfer_format(Context& ctx, std::string_view version, std::string_view charset);
// The "(# Name Recs=    )" item of row 14.
void show_name_count(Context& ctx, const GedcomState& state);
// A counter of type 0 ... 9 (row 14 + type, column 43, five columns).
void show_counter(Context& ctx, int type, int value);
void clear_counters(Context& ctx);

// F1: the file names of entries 2, 4, 7, 9 and 10.
void edit_file_names(Context& ctx);
// F3: "1", "2" and "8" switch their types until Escape or Enter.
void toggle_transfer_types(Context& ctx, GedcomState& state);
// The header panel edited; false on Escape (the fields keep their old values).
bool edit_header(Context& ctx, GedcomState& state);

// A line-25 message centred, and the message with a wait for a key.
void status(Context& ctx, std::string_view text);
Key message(Context& ctx, std::string_view text);
// The suite's time of day, "HH:MM:SS".
std::string clock_text(Context& ctx);

}  // namespace tav::tavgedcm
