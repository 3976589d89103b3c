// The screen attribute setup's editing session. It works on a private copy of the twelve
// attribute bytes (the working attributes, shown as samples) and puts them into the block
// only when the user ends with F9; the tone of the block changes at once. The current slot
// is edited through its edit state (foreground, background, blink); every change goes into
// its working attribute at once, and Escape takes back what was stored when the slot
// became current.
#pragma once

#include <bitset>

#include "common/frame/program.h"
#include "programs/tavscrna/scrna_screen.h"

namespace tav::tavscrna {

class AttributeSetup {
 public:
  explicit AttributeSetup(Context& ctx);
  Transfer run();

 private:
  enum class EndResult { kEdit, kLeave };

  void draw_start_screen();
  void refresh();
  void draw_sample(int k);
  void draw_samples_and_swatches();
  void draw_tone_values();
  void draw_markers();
  void write_column4(int k);
  void enter_slot(int k);
  void apply_edit_state();
  void load_set(const AttributeSet& set);
  void load_saved();
  void adjust_tone();
  EndResult end();
  bool save_permanent();

  Context& ctx_;
  AttributeSet work_{};
  uint8_t start_text_ = 0, start_frame_ = 0;  // slots 1 and 11 at start
  int current_ = 0;
  uint8_t stored_ = 0;  // the current slot's attribute when it was last stored
  int foreground_ = 0, background_ = 0;
  bool blink_ = false;
  bool foreground_mode_ = true;
  int exponent_ = 6;
  std::bitset<kSlotCount> marked_;  // rows with ">" at column 4
};

}  // namespace tav::tavscrna
