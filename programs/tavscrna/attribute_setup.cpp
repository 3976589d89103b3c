/*
 * Lets the user edit the screen's attribute bytes and the tone, one key at a time. run() draws the
 * screen and then turns each key into a change of the edit state, a change of slot, a loaded set
 * or a tone adjustment. Edits go from the edit state into work_ and from there to the sample on
 * the screen, and entering a slot reads the sample back, so a sample must be drawn before its slot
 * is entered. end() checks the working set, puts it into the block and, if asked, has it written
 * to the configuration file.
 */
#include "programs/tavscrna/attribute_setup.h"

#include <cstdio>
#include <optional>
#include <string>

#include "common/frame/attributes.h"
#include "common/frame/config_file.h"
#include "common/frame/frame_box.h"
#include "common/frame/setup_file_check.h"
#include "common/frame/startup.h"
#include "common/frame/status_line.h"

namespace tav::tavscrna {

namespace {

// Turns the cursor keys that arrive as plain control codes into their extended forms. run()
// answers a plain key other than Escape with the error tone, so without this step those codes
// would be refused.
Key normalised(Key key) {
  if (key.extended) return key;
  switch (key.code) {
    case keys::kCursorRight:
      return ext_key(keys::kRight);
    case keys::kCursorLeft:
      return ext_key(keys::kLeft);
    case 30:
      return ext_key(keys::kUp);
    case 31:
      return ext_key(keys::kDown);
    default:
      return key;
  }
}

}  // namespace

// The text and frame attributes are remembered apart from work_ because end() compares them with
// the final ones to decide whether the whole screen must be cleared.
AttributeSetup::AttributeSetup(Context& ctx) : ctx_(ctx) {
  for (int k = 0; k < kSlotCount; ++k) work_[k] = slot_attribute(ctx.block, k);
  start_text_ = work_[slot::kText];
  start_frame_ = work_[slot::kFrame];
  exponent_ = tone_exponent_of(ctx.block.tone_frequency);
}

// The cell written here is more than a display: enter_slot() takes the slot's attribute back from
// it.
void AttributeSetup::draw_sample(int k) {
  Screen& screen = ctx_.console.screen();
  screen.set_attr(work_[k]);
  screen.write_at(slot_row(k), kSampleColumn, "X");
  set_slot(ctx_, slot::kText);
}

void AttributeSetup::draw_samples_and_swatches() {
  Screen& screen = ctx_.console.screen();
  for (int k = 0; k < kSlotCount; ++k) draw_sample(k);
  for (int c = 0; c < 16; ++c)
    screen.put(kForegroundSwatchRow, colour_column(c), Cell{kFullBlock, static_cast<uint8_t>(c)});
  // The background is the colour times 16, so colour 3 gives 48. It stops at 7 because the next
  // bit, 128, is blink.
  for (int c = 0; c < 8; ++c)
    screen.put(kBackgroundSwatchRow, colour_column(c), Cell{' ', static_cast<uint8_t>(16 * c)});
}

void AttributeSetup::draw_tone_values() {
  char frequency[8];
  std::snprintf(frequency, sizeof frequency, "%5d", ctx_.block.tone_frequency);
  set_slot(ctx_, slot::kNumericField);
  Screen& screen = ctx_.console.screen();
  screen.write_at(kFrequencyRow, kToneValueColumn, frequency);
  // One digit is enough, as adjust_tone() steps the duration round within 1 to 5.
  screen.write_at(kDurationRow, kToneValueColumn,
                  std::to_string(ctx_.block.tone_duration).substr(0, 1));
  set_slot(ctx_, slot::kText);
}

// Column 4 of slot k's row: the current-slot arrow, a ">" mark, or a blank.
void AttributeSetup::write_column4(int k) {
  Screen& screen = ctx_.console.screen();
  // The arrow wins over a ">" mark on the same row; the mark stays in marked_ and shows again when
  // the slot is left.
  if (k == current_) {
    set_slot(ctx_, slot::kHilite);
    screen.put(slot_row(k), kMarkerColumn, Cell{kSlotArrow, screen.attr()});
  } else {
    set_slot(ctx_, slot::kText);
    screen.write_at(slot_row(k), kMarkerColumn, marked_[k] ? ">" : " ");
  }
  set_slot(ctx_, slot::kText);
}

void AttributeSetup::draw_markers() {
  Screen& screen = ctx_.console.screen();
  // Everything is first put back to its plain look and the chosen items are then highlighted on
  // top, so no earlier choice has to be remembered.
  set_slot(ctx_, slot::kText);
  screen.clear_span(kForegroundMarkerRow, colour_column(0), colour_column(15));
  screen.clear_span(kBackgroundMarkerRow, colour_column(0), colour_column(7));
  screen.write_at(kBlinkRow, kBlinkYesColumn, "Y");
  screen.write_at(kBlinkRow, kBlinkNoColumn, "N");
  screen.write_at(kForegroundLabelRow, kModeColumn, "Foreground");
  screen.write_at(kBackgroundLabelRow, kModeColumn, "Background");

  set_slot(ctx_, slot::kHilite);
  const uint8_t hilite = screen.attr();
  screen.put(kForegroundMarkerRow, colour_column(foreground_), Cell{kColourArrow, hilite});
  screen.put(kBackgroundMarkerRow, colour_column(background_), Cell{kColourArrow, hilite});
  if (foreground_mode_) {
    screen.write_at(kForegroundLabelRow, kModeColumn, "Foreground");
  } else {
    screen.write_at(kBackgroundLabelRow, kModeColumn, "Background");
  }
  if (blink_) {
    screen.put(kBlinkRow, kBlinkYesColumn, Cell{'Y', static_cast<uint8_t>(hilite | 0x80)});
  } else {
    screen.write_at(kBlinkRow, kBlinkNoColumn, "N");
  }
  set_slot(ctx_, slot::kText);
  write_column4(current_);
}

// Makes slot k current and takes its edit state from its sample.
void AttributeSetup::enter_slot(int k) {
  // current_ must change before the old row is rewritten, or write_column4() would draw the arrow
  // there again.
  const int previous = current_;
  current_ = k;
  write_column4(previous);
  // Splits the byte into its parts: 158 gives foreground 14, background 30 / 16 = 1 and blink on.
  // stored_ keeps the whole byte for Escape.
  const uint8_t a = ctx_.console.screen().cell(slot_row(k), kSampleColumn).attr;
  stored_ = a;
  foreground_ = a % 16;
  background_ = (a % 128) / 16;
  blink_ = a >= 128;
  draw_markers();
}

// Joins the parts again, the reverse of enter_slot(): 14 + 16 * 1 + 128 = 158. stored_ is left
// alone, so Escape undoes all changes made since the slot was entered, not just the last.
void AttributeSetup::apply_edit_state() {
  work_[current_] = static_cast<uint8_t>(foreground_ + 16 * background_ + (blink_ ? 128 : 0));
  draw_sample(current_);
  draw_markers();
}

void AttributeSetup::draw_start_screen() {
  clear_frame_interior(ctx_, 1, 1);
  draw_layout(ctx_, kAttributeLayout);
  draw_tone_values();
  refresh();
}

// Returns to slot 0 in foreground mode. The samples come before enter_slot(), which reads one of
// them.
void AttributeSetup::refresh() {
  clear_status(ctx_);
  draw_layout(ctx_, kKeyLegend);
  draw_samples_and_swatches();
  foreground_mode_ = true;
  enter_slot(0);
}

// Changes only the working set and the marks. The callers in run() follow it with refresh(), which
// redraws the samples and takes a new stored_, so Escape does not bring back the set from before.
void AttributeSetup::load_set(const AttributeSet& set) {
  work_ = set;
  marked_.reset();
  for (int k = 0; k < kSlotCount; ++k) write_column4(k);
}

void AttributeSetup::load_saved() {
  if (!config_file_present(ctx_)) return;
  const std::string& name = ctx_.block.file_names[fn::kConfig];
  std::optional<ConfigRecord> record;
  if (!read_config_record(ctx_.host, name, kScreenRecord, &record).ok()) {
    error_tone(ctx_);
    show_message(ctx_, kReadErrorColumn, "Error reading from " + name + "...");
    return;
  }
  if (!record || !record->has_id(screen_layout::kIdField, screen_layout::kId)) {
    error_tone(ctx_);
    return;
  }
  const std::string bytes = record->get(screen_layout::kAttributes);
  AttributeSet set{};
  // The attributes lie at the even offsets of the field; slot 3, for example, comes from byte 6.
  // The set is loaded only after the record has passed its checks, so a failure leaves the working
  // set as it was.
  for (int k = 0; k < kSlotCount; ++k) set[k] = static_cast<uint8_t>(bytes[2 * k]);
  load_set(set);
}

// Works directly on the block, so no key here takes a change back; Escape, Enter and F9 all just
// leave. Both values wrap round at their ends: F3 at duration 1 gives 5, and F4 at 5 gives 1.
void AttributeSetup::adjust_tone() {
  clear_status(ctx_);
  draw_layout(ctx_, kToneLegend);
  SharedState& block = ctx_.block;
  for (;;) {
    const Key key = read_one_key(ctx_);
    if (key.is_char(keys::kEscape) || key.is_char(keys::kEnter) || key == keys::F(9)) return;
    switch (key.function_number()) {
      case 1:
        exponent_ = exponent_ <= screen_layout::kLowestExponent ? screen_layout::kHighestExponent
                                                                : exponent_ - 1;
        break;
      case 2:
        exponent_ = exponent_ >= screen_layout::kHighestExponent ? screen_layout::kLowestExponent
                                                                 : exponent_ + 1;
        break;
      case 3:
        block.tone_duration =
            static_cast<int16_t>(block.tone_duration <= 1 ? 5 : block.tone_duration - 1);
        break;
      case 4:
        block.tone_duration =
            static_cast<int16_t>(block.tone_duration >= 5 ? 1 : block.tone_duration + 1);
        break;
      default:
        error_tone(ctx_);  // so that the user hears the tone as it is now
        continue;
    }
    block.tone_frequency = static_cast<int16_t>(tone_frequency_of(exponent_));
    draw_tone_values();
  }
}

// Builds the record from the block and not from work_, so end() must copy the working set there
// first. False makes end() ask its question again.
bool AttributeSetup::save_permanent() {
  const std::string& name = ctx_.block.file_names[fn::kConfig];
  if (!write_config_record(ctx_.host, name, kScreenRecord, make_screen_record(ctx_.block)).ok()) {
    error_tone(ctx_);
    show_message(ctx_, kWriteErrorColumn, "Error writing to " + name + "...");
    return false;
  }
  return true;
}

AttributeSetup::EndResult AttributeSetup::end() {
  apply_edit_state();
  marked_.reset();
  const int current = current_;
  // No row equals -1, so write_column4() shows the marks on every row, even the one being edited.
  current_ = -1;  // no arrow while the pairs are checked
  for (const SlotPair& p : kDistinctPairs)
    if (work_[p.a] == work_[p.b]) marked_[p.a] = marked_[p.b] = true;
  for (int k = 0; k < kSlotCount; ++k) write_column4(k);
  current_ = current;
  if (marked_.any()) {
    show_message(ctx_, kMustDiffer.column, kMustDiffer.text);
    return EndResult::kEdit;
  }
  // Unlike the pairs above, this match is only a warning: Escape goes back to editing and another
  // key carries on.
  if (work_[slot::kField] == work_[slot::kUpperField]) {
    marked_[slot::kField] = marked_[slot::kUpperField] = true;
    current_ = -1;
    write_column4(slot::kField);
    write_column4(slot::kUpperField);
    current_ = current;
    if (show_message(ctx_, kUpperWarning.column, kUpperWarning.text).is_char(keys::kEscape))
      return EndResult::kEdit;
  }
  for (;;) {
    const Key key = show_message(ctx_, kTemporaryOrPermanent.column, kTemporaryOrPermanent.text);
    if (key.is_char(keys::kEscape)) return EndResult::kEdit;
    // Done before the test for "2" because both answers need it: a temporary choice ends here, and
    // a permanent one is saved from the block.
    set_slot_attributes(ctx_.block, work_);
    if (!key.is_char('2')) break;
    if (!config_file_present(ctx_)) continue;
    if (save_permanent()) break;
  }
  set_slot(ctx_, slot::kText);
  if (work_[slot::kText] != start_text_ || work_[slot::kFrame] != start_frame_) {
    ctx_.console.screen().clear();  // the menu draws the frame again in the new colours
  } else {
    clear_status(ctx_);
  }
  return EndResult::kLeave;
}

Transfer AttributeSetup::run() {
  draw_start_screen();
  for (;;) {
    const Key key = normalised(read_one_key(ctx_));
    if (key.is_char(keys::kEscape)) {
      // The sample is redrawn before the slot is entered again, since enter_slot() would otherwise
      // read the edited attribute back from the screen.
      work_[current_] = stored_;
      draw_sample(current_);
      enter_slot(current_);
      continue;
    }
    if (!key.extended) {
      error_tone(ctx_);
      continue;
    }
    switch (key.code) {
      case keys::kUp:
      case keys::kDown:
        // Adding kSlotCount - 1 steps back without a negative remainder: from slot 0 of twelve, 11
        // % 12 gives 11, the last slot. The + 16 and + 8 for the colours below serve the same end.
        enter_slot(key.code == keys::kUp ? (current_ + kSlotCount - 1) % kSlotCount
                                         : (current_ + 1) % kSlotCount);
        break;
      case keys::kLeft:
      case keys::kRight: {
        const int step = key.code == keys::kRight ? 1 : -1;
        if (foreground_mode_) {
          foreground_ = (foreground_ + step + 16) % 16;
        } else {
          background_ = (background_ + step + 8) % 8;
        }
        apply_edit_state();
        break;
      }
      case keys::kAltF6:
        load_set(kAltSet);
        refresh();
        break;
      default:
        switch (key.function_number()) {
          case 1:
            foreground_mode_ = !foreground_mode_;
            draw_markers();
            break;
          case 3:
            blink_ = !blink_;
            apply_edit_state();
            break;
          case 5:
            load_set(kMonoSet);
            refresh();
            break;
          case 6:
            load_set(kColorSet);
            refresh();
            break;
          case 7:
            load_saved();
            refresh();
            break;
          case 8:
            adjust_tone();
            refresh();
            break;
          case 9:
            // After kEdit the refresh clears the message but not the ">" marks, which stay until
            // the next end() or load_set().
            if (end() == EndResult::kLeave) return return_to_menu(ctx_);
            refresh();
            break;
          default:
            error_tone(ctx_);
            break;
        }
    }
  }
}

}  // namespace tav::tavscrna
