/*
 * Runs the main menu as a loop over steps: the loop draws as much of the screen as the last step
 * asks for, then reads a function key whose handler returns the next step. Handlers highlight the
 * choice, ask on the status line for letters or digits, and end in a transfer to a program or a
 * return to the menu. Only a transfer step ends the loop. The clock display is drawn between these
 * actions and depends on a flag that the date entry switches off.
 */
#include "programs/tavmenu/menu.h"

#include "common/frame/attributes.h"
#include "common/frame/frame_box.h"
#include "common/frame/startup.h"
#include "common/frame/status_line.h"
#include "common/frame/switcher.h"
#include "programs/tavmenu/date_text.h"

namespace tav::tavmenu {

namespace {
// Keys typed ahead are thrown away before the disk prompt; a flood of them is not waited out.
constexpr int kMaxDiscardedKeys = 256;
}  // namespace

Menu::Menu(Context& ctx) : ctx_(ctx) {}

Transfer Menu::run() {
  if (auto transfer = startup_check(ctx_)) return *transfer;
  // The code is kept in a member because every clock display needs it; the F4 choice changes both
  // this copy and the option entry.
  date_format_ = date_format_code(ctx_.block.options[0]);
  Step step = Step::restart();
  for (;;) {
    switch (step.kind) {
      case Step::kTransfer:
        set_slot(ctx_, slot::kText);
        return step.transfer;
      case Step::kRestart:
        prepare_frame();
        draw_main_screen();
        break;
      case Step::kMainScreen:
        draw_main_screen();
        break;
      case Step::kNextKey:
        break;
    }
    step = main_key();
  }
}

Key Menu::wait_key() {
  show_clock();
  return ctx_.console.read_key([this] { show_clock(); });
}

Key Menu::read_one() { return ctx_.console.read_key(); }

// The date is rebuilt from the clock at every display, so it also turns over at midnight.
void Menu::show_clock() {
  if (!live_clock_) return;
  Screen& screen = ctx_.console.screen();
  // The clock can be drawn while another prompt waits for a key, so the attribute and cursor are
  // saved here and put back after the two writes.
  const uint8_t attr = screen.attr();
  const int row = screen.cursor_row(), col = screen.cursor_col();
  const DateTime now = ctx_.host.now();
  set_slot(ctx_, slot::kReverse);
  screen.write_at(kClockRow, kDateColumn, format_date_text(now, date_format_));
  screen.write_at(kClockRow, kTimeColumn, format_time_text(now));
  screen.set_attr(attr);
  screen.locate(row, col);
}

void Menu::show_prompt(const Prompt& p) { show_status(ctx_, p.column, p.text); }

void Menu::clear_choice_span() {
  set_slot(ctx_, slot::kText);
  ctx_.console.screen().clear_span(kStatusRow, kStatusClearFrom, kStatusClearTo);
}

void Menu::mark(const Mark& m, int slot) {
  set_slot(ctx_, slot);
  ctx_.console.screen().write_at(m.row, m.column, m.text);
  set_slot(ctx_, slot::kText);
}

void Menu::prepare_frame() {
  // A character other than a blank in the top left corner is taken as a frame already standing.
  // Then only its interior and the status line are cleared, which spares drawing the frame again.
  if (ctx_.console.screen().cell(1, 1).ch != ' ') {
    clear_frame_interior(ctx_, 1, 1);
    clear_status(ctx_);
  } else {
    draw_frame(ctx_, 1, 1);
  }
}

void Menu::draw_main_screen() {
  clear_status(ctx_);
  draw_layout(ctx_, kMenuLayout);
  // Must be set before show_clock, which returns without drawing while the flag is off.
  live_clock_ = true;
  show_clock();
}

Step Menu::main_key() {
  const Key key = wait_key();
  const int f = key.function_number();
  const bool accepted = f == 1 || f == 2 || f == 3 || f == 4 || f == 7 || f == 8 || f == 10;
  if (!accepted) {
    error_tone(ctx_);
    return Step::next_key();
  }
  clear_choice_span();
  switch (f) {
    case 1: return on_f1();
    case 2: return on_f2();
    case 3: return on_f3();
    case 4: return on_f4();
    case 7: return on_f7();
    case 8: return on_f8();
    // The check above lets just seven keys through, so the default can only be F10. A key added to
    // that check needs its own case here, or it would leave the suite.
    default: return on_f10();
  }
}

Step Menu::pass(std::string_view name) {
  for (;;) {
    // An empty result means that control could not be passed. The loop then asks for the disk and
    // tries the same name again after any key but Escape, which goes back to the main screen.
    if (auto transfer = pass_control(ctx_, name)) return Step::pass_to(*transfer);
    error_tone(ctx_);
    show_status(ctx_, kProgramDiskColumn, kProgramDiskMessage);
    for (int i = 0; i < kMaxDiscardedKeys && ctx_.console.poll_key(); ++i) {
    }
    const Key key = wait_key();
    clear_status(ctx_);
    if (key.is_char(keys::kEscape)) return Step::main_screen();
  }
}

Step Menu::on_f1() {
  mark(kMarkF1, slot::kHilite);
  return pass("TAVREN");
}

Step Menu::on_f2() {
  mark(kMarkF2, slot::kHilite);
  int letter = 0;
  for (;;) {
    show_prompt(kSelectReport);
    const Key key = wait_key();
    if (key.is_char(keys::kEscape)) return Step::main_screen();
    letter = letter_of(key);
    // A small letter is accepted too: 'b' is 98, and 98 & 95 is 66, which is 'B'. An extended key
    // gives 0 and fails the range check.
    if (letter >= 'A' && letter <= 'C') break;
    error_tone(ctx_);
  }
  clear_choice_span();
  // Cleared for all three reports, so a type from an earlier choice does not remain; only the
  // ancestry prompt sets it to 1, 2 or 3.
  ctx_.block.relative_report_type = 0;
  mark(kReportLetters[letter - 'A'], slot::kHilite);
  switch (letter) {
    case 'A':
      return report_ancestry();
    case 'B':
      return choose_of_two(kSelectGroup, "TAVGROUP", "TAVFFGRP");
    default:
      return choose_of_two(kSelectChart, "TAVCHART", "TAVDESCH");
  }
}

Step Menu::report_ancestry() {
  // Shown once before the loop, since a wrong key only sounds the tone and leaves the prompt
  // standing.
  show_prompt(kSelectRelative);
  for (;;) {
    const Key key = read_one();
    if (key.is_char(keys::kEscape)) return Step::main_screen();
    if (!key.extended && key.code >= '1' && key.code <= '3') {
      ctx_.block.relative_report_type = static_cast<int16_t>(key.code - '0');
      break;
    }
    error_tone(ctx_);
  }
  clear_status(ctx_);
  return pass("TAVRELAT");
}

Step Menu::choose_of_two(const Prompt& prompt, std::string_view first,
                         std::string_view second) {
  for (;;) {
    // Written on every pass, because the status line is cleared after each key, including a wrong
    // one.
    show_prompt(prompt);
    const Key key = read_one();
    clear_status(ctx_);
    if (key.is_char(keys::kEscape)) return Step::main_screen();
    if (key.is_char('1')) return pass(first);
    if (key.is_char('2')) return pass(second);
    error_tone(ctx_);
  }
}

Step Menu::on_f3() {
  mark(kMarkF3, slot::kHilite);
  int letter = 0;
  for (;;) {
    show_prompt(kSelectUtility);
    const Key key = wait_key();
    if (key.is_char(keys::kEscape)) return Step::main_screen();
    // Tested before the letter conversion, which would turn '4' (52) into 20 and have it refused
    // as out of range.
    if (key.is_char('4')) return pass("TAV4PRNT");
    letter = letter_of(key);
    if (letter >= 'A' && letter <= 'E') break;
    error_tone(ctx_);
  }
  clear_choice_span();
  mark(kUtilityLetters[letter - 'A'], slot::kHilite);
  switch (letter) {
    case 'A': return pass("TAVFILES");
    case 'B': return pass("TAVSCRNA");
    case 'C': return pass("TAVPRNTC");
    case 'D': return choose_of_two(kSelectExport, "TAVGEDCM", "TAVEXORG");
    default: return choose_of_two(kSelectValidation, "TAVVALID", "TAVCHECK");
  }
}

Step Menu::on_f10() {
  mark(kMarkF10, slot::kHilite);
  set_slot(ctx_, slot::kText);
  ctx_.console.screen().clear();
  return Step::pass_to(Transfer::leave_suite());
}

}  // namespace tav::tavmenu
