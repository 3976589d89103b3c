/*
 * Shows four on/off switches on the status row and lets keys change them while work is in
 * progress. handle_pressed_key polls without waiting and hands a key to handle_key, which stops or
 * opens switch_line; wait_at_error blocks for a key and opens the same line on Escape. The
 * Switches object belongs to the caller and is changed in place, and kStop is passed back for the
 * caller to act on.
 */
#include "programs/tavcheck/run_keys.h"

#include <string>

#include "common/frame/attributes.h"
#include "common/frame/status_line.h"

namespace tav::tavcheck {

namespace {

// Each switch: its key at `key_column`, its label, and its value field (CX, ERX, ECX, EBX).
struct SwitchItem {
  int key_column;
  std::string_view key, label;
  int field_column;
};
constexpr SwitchItem kSwitchItems[] = {
    {3, "F1", "Counter ", 14},
    {17, "F2", "Error Pause ", 32},
    {35, "F3", "Error Echo ", 49},
    {52, "F4", "Error Beep ", 66},
};

void show_switch_line(Context& ctx, const Switches& sw) {
  clear_status(ctx);
  Screen& screen = ctx.console.screen();
  // Same order as kSwitchItems, since one index picks from both.
  const bool values[] = {sw.counter, sw.pause, sw.echo, sw.beep};
  for (size_t k = 0; k < std::size(kSwitchItems); ++k) {
    const SwitchItem& item = kSwitchItems[k];
    set_slot(ctx, slot::kReverse);
    screen.write_at(kStatusRow, item.key_column, item.key);
    set_slot(ctx, slot::kText);
    // The label ends just before its field: "Counter " has 8 characters, so it starts at 14 - 8 =
    // 6.
    screen.write_at(kStatusRow, item.field_column - int(item.label.size()), item.label);
    // The blank in "On " wipes the last letter of an earlier "Off".
    screen.write_at(kStatusRow, item.field_column, values[k] ? "On " : "Off");
  }
  set_slot(ctx, slot::kReverse);
  screen.write_at(kStatusRow, 70, "F5");
  set_slot(ctx, slot::kText);
  screen.write_at(kStatusRow, 73, "Quit");
}

}  // namespace

KeyOutcome switch_line(Context& ctx, Switches& sw) {
  for (;;) {
    show_switch_line(ctx, sw);
    Key key = read_one_key(ctx);
    switch (key.function_number()) {
      case 1:
        sw.counter = !sw.counter;
        break;
      case 2:
        sw.pause = !sw.pause;
        break;
      case 3:
        sw.echo = !sw.echo;
        break;
      case 4:
        sw.beep = !sw.beep;
        break;
      case 5:
        clear_status(ctx);
        return KeyOutcome::kStop;
      default:
        clear_status(ctx);
        return KeyOutcome::kGoOn;
    }
  }
}

KeyOutcome handle_pressed_key(Context& ctx, Switches& sw, bool escape_stops) {
  const std::optional<Key> key = ctx.console.poll_key();
  return key ? handle_key(ctx, sw, *key, escape_stops) : KeyOutcome::kGoOn;
}

// The key that opens the line is used up: F1 pressed during a run only shows the switches, and a
// second F1 toggles Counter.
KeyOutcome handle_key(Context& ctx, Switches& sw, Key key, bool escape_stops) {
  if (key.is_char(keys::kEscape) && (escape_stops || sw.all_on())) return KeyOutcome::kStop;
  return switch_line(ctx, sw);
}

KeyOutcome wait_at_error(Context& ctx, Switches& sw) {
  Screen& screen = ctx.console.screen();
  set_slot(ctx, slot::kText);
  screen.write_at(kStatusRow, 1, " Waiting ");
  Key key = read_one_key(ctx);
  // Escape opens the line here even with all four switches on, so stopping takes F5.
  if (key.is_char(keys::kEscape)) return switch_line(ctx, sw);
  return KeyOutcome::kGoOn;
}

}  // namespace tav::tavcheck
