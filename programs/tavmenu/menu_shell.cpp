// F7 runs the outside date calculator through the command shell; F8 gives the user an
// interactive shell with the console suspended, and draws the menu anew afterwards.
#include "common/frame/attributes.h"
#include "common/frame/status_line.h"
#include "programs/tavmenu/menu.h"

namespace tav::tavmenu {

namespace {
// The status a shell gives for a command it cannot find.
constexpr int kCommandNotFound = 127;
}  // namespace

Step Menu::on_f7() {
  set_slot(ctx_, slot::kHilite);
  ctx_.console.screen().locate(kDayspanrRow, kDayspanrColumn);
  ctx_.console.suspend();
  const int status = ctx_.host.run_shell_command(std::string(kDayspanrCommand));
  ctx_.console.resume();
  set_slot(ctx_, slot::kText);
  ctx_.console.screen().clear_span(kDayspanrRow, kDayspanrColumn, 78);
  // A calculator that is not there must not pass for one that ran.
  if (status < 0 || status == kCommandNotFound) error_tone(ctx_);
  return Step::next_key();
}

Step Menu::on_f8() {
  mark(kMarkF8, slot::kHilite);
  Screen& screen = ctx_.console.screen();
  set_slot(ctx_, slot::kText);
  screen.clear();
  screen.write_at(1, 1, kShellLine1);
  screen.write_at(2, 1, kShellLine2);
  // The console leaves a screen of a few short lines standing on the terminal for the shell.
  ctx_.console.suspend();
  const int status = ctx_.host.run_interactive_shell();
  ctx_.console.resume();
  if (status < 0) {
    screen.write_at(4, 1, kShellFailed);
    screen.write_at(5, 1, kShellReturn);
    read_one();
  }
  set_slot(ctx_, slot::kText);
  screen.clear();
  return Step::restart();
}

}  // namespace tav::tavmenu
