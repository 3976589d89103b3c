// TAVMENU, the hub of the suite: the main menu inside the screen frame with the live date
// and time, the sub-menus that pass control to every program, the date and time entry, the
// date format choice and its SAVE, the command shell and the way out of the suite.
// Each handler returns a Step: wait for the next key, show the main screen again, start
// again from the frame, or pass control on.
#pragma once

#include <string>
#include <string_view>

#include "common/frame/program.h"
#include "common/platform/keys.h"
#include "programs/tavmenu/menu_screen.h"

namespace tav::tavmenu {

struct Step {
  enum Kind { kNextKey, kMainScreen, kRestart, kTransfer } kind = kNextKey;
  Transfer transfer;
  static Step next_key() { return {kNextKey, {}}; }
  static Step main_screen() { return {kMainScreen, {}}; }
  static Step restart() { return {kRestart, {}}; }
  static Step pass_to(Transfer t) { return {kTransfer, std::move(t)}; }
};

class Menu {
 public:
  explicit Menu(Context& ctx);
  Transfer run();

 private:
  // The menu's key routine: keeps the date and time shown while it waits.
  Key wait_key();
  // One-key prompts of the sub-menus: no clock.
  Key read_one();
  void show_clock();
  void show_prompt(const Prompt& p);
  void clear_choice_span();
  void mark(const Mark& m, int slot);

  void prepare_frame();
  void draw_main_screen();
  Step main_key();
  // Passes control to `name`; the menu's error handler while the program is missing.
  Step pass(std::string_view name);

  Step on_f1();
  Step on_f2();
  Step on_f3();
  Step on_f4();
  Step on_f7();
  Step on_f8();
  Step on_f10();
  Step report_ancestry();
  // A two-way choice "1" / "2" after a letter: the prompt again after a wrong key.
  Step choose_of_two(const Prompt& prompt, std::string_view first, std::string_view second);

  // F4.
  void date_time_entry();
  void date_format_choice();
  enum class SaveEnd { kEndOfF4, kBackToChoice };
  SaveEnd save_date_format();
  void set_date_format(int code);
  void end_of_f4();
  std::string config_name() const;

  Context& ctx_;
  int date_format_ = 1;
  bool live_clock_ = true;
};

// Letter answers are made capital by clearing bit 5; an extended key answers nothing.
inline int letter_of(const Key& k) { return k.extended ? 0 : (k.code & 95); }

}  // namespace tav::tavmenu
