// F4: the date and time entry, the date format choice and its SAVE in the OTHER record.
// The suite's clock is set through the host, which keeps an offset for this run and never
// changes the host's own clock.
#include <string>

#include "common/frame/attributes.h"
#include "common/frame/config_file.h"
#include "common/frame/field_editor.h"
#include "common/frame/status_line.h"
#include "programs/tavmenu/date_text.h"
#include "programs/tavmenu/menu.h"

namespace tav::tavmenu {

namespace {
constexpr std::string_view kDefaultConfigName = "TAVREN.DAT";
constexpr int kParkRow = 25;
constexpr int kParkColumn = 72;
}  // namespace

// Escape skips both dialogs, '2' opens the format choice and every other key opens the date and
// time entry. All ways meet in end_of_f4, which restores the prompt and the label, so the next key
// can be awaited without drawing the menu again.
Step Menu::on_f4() {
  mark(kMarkF4, slot::kHilite);
  show_prompt(kSelectF4);
  const Key key = wait_key();
  if (!key.is_char(keys::kEscape)) {
    if (key.is_char('2')) {
      date_format_choice();
    } else {
      date_time_entry();
    }
  }
  end_of_f4();
  return Step::next_key();
}

void Menu::end_of_f4() {
  show_prompt(kSelectOption);
  mark(kMarkF4, slot::kText);
  live_clock_ = true;
  show_clock();
}

void Menu::date_time_entry() {
  show_prompt(kEnterDateTime);
  live_clock_ = false;
  // Taken from the screen after the clock is stopped, so it is the very text the user starts
  // editing and a later difference means that the time was changed.
  const std::string time_before = read_field(ctx_, kClockRow, kTimeColumn, kTimeTextWidth);
  EditorOptions options;
  options.menu_mode = true;
  options.idle = [this] { show_clock(); };
  // One area covers both fields: the date takes columns 47 to 56 and the time 65 to 72.
  const EditArea area{kClockRow, kClockRow, kDateColumn, kClockRightColumn};
  for (;;) {
    const Key key = edit_fields(ctx_, area, kClockRow, kDateColumn, options);
    if (key.is_char(keys::kEscape)) return;
    const std::string date = read_field(ctx_, kClockRow, kDateColumn, kDateTextWidth);
    const std::string time = read_field(ctx_, kClockRow, kTimeColumn, kTimeTextWidth);
    // An unchanged time field keeps the running time; only the date is set then.
    std::optional<DateTime> when = parse_date_text(date, date_format_, ctx_.host.now());
    if (when && time != time_before) when = parse_time_text(time, *when);
    // A date that reads as numbers can still be refused by the clock. The loop then edits the same
    // fields again; Escape is the way out without setting anything.
    if (when && ctx_.host.set_clock(*when)) return;
    error_tone(ctx_);
    ctx_.console.screen().locate(kParkRow, kParkColumn);
  }
}

void Menu::set_date_format(int code) {
  date_format_ = code;
  // Stored as the byte value 1 to 3, not as a digit character, the same form in which the block's
  // initial value is set.
  ctx_.block.options[0] = std::string(1, static_cast<char>(code));
}

void Menu::date_format_choice() {
  for (;;) {
    show_prompt(kSelectFormat);
    for (;;) {
      const Key key = wait_key();
      if (key.is_char(keys::kEscape) || key.is_char(keys::kEnter)) return;
      // Keys that are not digits count as 1, and so do 0 and 5 to 9 after the range check: '7'
      // gives 7 and then 1. Only '4' reaches the save.
      int value = !key.extended && key.code >= '0' && key.code <= '9' ? key.code - '0' : 1;
      if (value < 1 || value > 4) value = 1;
      if (value <= 3) {
        set_date_format(value);
        // The format takes effect at once, and the date is redrawn to show it. Leaving with Escape
        // or Enter keeps it for this run without writing it to the file.
        show_clock();
        continue;
      }
      if (save_date_format() == SaveEnd::kEndOfF4) return;
      break;  // the prompt again
    }
  }
}

std::string Menu::config_name() const {
  const std::string& name = ctx_.block.file_names[fn::kConfig];
  return name.empty() ? std::string(kDefaultConfigName) : name;
}

Menu::SaveEnd Menu::save_date_format() {
  const std::string name = config_name();
  for (;;) {
    ConfigFile file;
    // Opening for reading only tests that the file can be reached; the write below goes by name.
    // Any key but Escape tests again, so the disk can be changed in between.
    if (ConfigFile::open(ctx_.host, name, OpenMode::kRead, &file).ok()) break;
    show_status(ctx_, kPlaceDisketteColumn,
                "Place Diskette with " + name + " in the Default Drive...");
    if (wait_key().is_char(keys::kEscape)) return SaveEnd::kBackToChoice;
  }
  const ConfigRecord record = make_other_record(static_cast<uint8_t>(date_format_));
  if (write_config_record(ctx_.host, name, kOtherRecord, record).ok()) return SaveEnd::kEndOfF4;
  show_status(ctx_, kErrorWritingColumn, "ERROR Writing to " + name + "...");
  // Escape means something else here than at the disk prompt: it ends F4, while any other key
  // returns to the format choice, where 4 tries the save again.
  return wait_key().is_char(keys::kEscape) ? SaveEnd::kEndOfF4 : SaveEnd::kBackToChoice;
}

}  // namespace tav::tavmenu
