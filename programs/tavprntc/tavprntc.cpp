// TAVPRNTC, the printer control setup: edits the printer setup table of the block (control
// sequences, chart symbols, form size, printer type), loads and saves any of the nine
// setups of the configuration file. While this program runs a sequence is held as its full
// place, end mark and the bytes after it included; leaving cuts each at its end mark.
#include <cstdio>
#include <optional>
#include <string>

#include "common/frame/attributes.h"
#include "common/frame/config_file.h"
#include "common/frame/field_editor.h"
#include "common/frame/frame_box.h"
#include "common/frame/layout.h"
#include "common/frame/setup_file_check.h"
#include "common/frame/startup.h"
#include "common/frame/status_line.h"
#include "programs/tavprntc/printer_table.h"
#include "programs/tavprntc/printer_types.h"
#include "programs/tavprntc/prntc_screen.h"

namespace tav::tavprntc {

namespace {

// Pads with blanks on the left, so 7 becomes two blanks and a 7, which field_byte skips on the way
// back. A byte needs at most three characters, and the fourth is for the closing zero.
std::string three_digits(uint8_t value) {
  char text[4];
  std::snprintf(text, sizeof text, "%3u", static_cast<unsigned>(value));
  return text;
}

// The screen serves as the edit buffer: draw_values writes the table out as numbers, and the
// update methods read the fields back into it. The table is held by reference to the context's
// block, so each accepted change is in the block at once and leaving with F9 asks for no
// confirmation.
class PrinterSetupScreen {
 public:
  explicit PrinterSetupScreen(Context& ctx) : ctx_(ctx), table_(ctx.block.printer_setup) {}

  Transfer run();

 private:
  // The cast keeps a byte above 127 from becoming a negative code where char is signed.
  int type_code() { return static_cast<uint8_t>(parameters(table_)[pp::kType]); }
  EditorOptions editor_options() const {
    EditorOptions options;
    options.extra_plain_slot = slot::kFrame;  // the symbol key is no field
    return options;
  }

  void draw_values();
  void write_type_letter(int slot_number);
  void update_table();
  void update_form_size();
  void select_printer();
  std::optional<int> ask_setup_number();
  void load_setup();
  void save_setup();

  Context& ctx_;
  SetupTable& table_;
};

// Takes the code from the table, so a caller that changes the type must first call this with the
// plain slot while the old code is still there. A code outside 1 to 14 draws nothing.
void PrinterSetupScreen::write_type_letter(int slot_number) {
  const int code = type_code();
  if (code < 1 || code > kPrinterTypeCount) return;
  set_slot(ctx_, slot_number);
  ctx_.console.screen().write_at(type_letter_row(code), type_letter_column(code),
                                 std::string(1, kPrinterTypes[code - 1].letter));
  set_slot(ctx_, slot::kText);
}

// Rewrites all values from the table. This also wipes out typing given up with Escape and shows
// what a number was stored as: 300 comes back as 44.
void PrinterSetupScreen::draw_values() {
  const std::string& params = parameters(table_);
  const std::string values[] = {std::to_string(static_cast<uint8_t>(params[pp::kSetup])),
                                three_digits(static_cast<uint8_t>(params[pp::kWidth])),
                                three_digits(static_cast<uint8_t>(params[pp::kLength]))};
  write_values(ctx_, kPrinterLayout, values);
  set_slot(ctx_, slot::kReverse);
  Screen& screen = ctx_.console.screen();
  for (int e = 0; e < 5; ++e) {
    // Only this copy is padded. After a printer has been selected the table holds the bare
    // sequence, and the font byte 15 shows as 15, 255, 0, 0, 0, 0.
    const std::string full = fill_place(table_[e + 1], kSequencePlaces[e]);
    for (int i = 0; i < kSequencePlaces[e]; ++i)
      screen.write_at(kSequenceRows[e], kFirstNumberColumn + kNumberSpacing * i,
                      three_digits(static_cast<uint8_t>(full[i])));
  }
  set_slot(ctx_, slot::kText);
  write_type_letter(slot::kHilite);
}

void PrinterSetupScreen::update_table() {
  show_status(ctx_, kUpdateTable.column, kUpdateTable.text);
  const Key key =
      edit_fields(ctx_, kSequenceArea, kSequenceArea.top, kSequenceArea.left, editor_options());
  // Escape leaves the table as it was; with another closing key all fields are taken, changed or
  // not.
  if (!key.is_char(keys::kEscape)) {
    for (int e = 0; e < 5; ++e) {
      std::string sequence;
      // The place is stored whole, because a zero does not end a sequence: 27, 67, 0, 11 is a
      // valid start. The byte 255 marks the end, and cut_sequences looks for it on leaving.
      for (int i = 0; i < kSequencePlaces[e]; ++i)
        sequence.push_back(static_cast<char>(field_byte(
            read_field(ctx_, kSequenceRows[e], kFirstNumberColumn + kNumberSpacing * i, 3))));
      table_[e + 1] = sequence;
    }
  }
  draw_values();
  clear_status(ctx_);
}

void PrinterSetupScreen::update_form_size() {
  show_status(ctx_, kUpdateForm.column, kUpdateForm.text);
  // One edit runs over both fields of the row, from the first column of the width to the last of
  // the length.
  const Key key = edit_row(ctx_, kFormRow, kWidthColumn, kFormRightColumn, editor_options());
  if (!key.is_char(keys::kEscape)) {
    std::string& params = parameters(table_);
    params[pp::kWidth] = static_cast<char>(field_byte(read_field(ctx_, kFormRow, kWidthColumn, 3)));
    params[pp::kLength] =
        static_cast<char>(field_byte(read_field(ctx_, kFormRow, kLengthColumn, 3)));
  }
  draw_values();
  clear_status(ctx_);
}

void PrinterSetupScreen::select_printer() {
  show_status(ctx_, kSelectPrinter.column, kSelectPrinter.text);
  for (;;) {
    const Key key = read_one_key(ctx_);
    if (key.is_char(keys::kEscape)) break;
    uint8_t c = key.code;
    // Small letters lie 32 above the capitals: 'c' is 99 and becomes 67, 'C', which gives code 3
    // below.
    if (!key.extended && c >= 'a' && c <= 'z') c = static_cast<uint8_t>(c - 32);
    // Extended keys are refused first, since their codes may fall into the range of the letters.
    // The upper bound is 'A' + 14 = 'O', so N is the last letter taken.
    if (key.extended || c < 'A' || c >= 'A' + kPrinterTypeCount) {
      error_tone(ctx_);
      continue;
    }
    // Has to come before the new code is stored, or the old letter would stay highlighted.
    write_type_letter(slot::kText);
    select_printer_type(table_, c - 'A' + 1);
    draw_values();
    break;
  }
  clear_status(ctx_);
}

// Gives no number when the configuration file check fails or the key is not 1 to 9; both callers
// then do nothing but clear the status line.
std::optional<int> PrinterSetupScreen::ask_setup_number() {
  if (!config_file_present(ctx_)) return std::nullopt;
  show_status(ctx_, kEnterSetup.column, kEnterSetup.text);
  const Key key = read_one_key(ctx_);
  if (key.extended || key.code < '1' || key.code > '9') return std::nullopt;
  return key.code - '0';
}

void PrinterSetupScreen::load_setup() {
  if (const std::optional<int> n = ask_setup_number()) {
    const std::string& name = ctx_.block.file_names[fn::kConfig];
    std::optional<ConfigRecord> record;
    // The record is applied to a copy, so one that cannot be applied leaves the table in use
    // unchanged.
    SetupTable loaded = table_;
    if (!read_config_record(ctx_.host, name, setup_record(*n), &record).ok()) {
      show_message(ctx_, kFileErrorColumn, "Error reading from " + name + "...");
    } else if (!record || !apply_setup_record(*record, *n, &loaded)) {
      show_message(ctx_, kNotInitializedColumn,
                   "Table for SETUP " + std::to_string(*n) + "  has not been initialized...");
    } else {
      // The old type's letter loses its highlight while table_ still holds the old code.
      write_type_letter(slot::kText);
      table_ = loaded;
      draw_values();
    }
  }
  clear_status(ctx_);
}

void PrinterSetupScreen::save_setup() {
  if (const std::optional<int> n = ask_setup_number()) {
    const std::string& name = ctx_.block.file_names[fn::kConfig];
    std::string& params = parameters(table_);
    const char previous = params[pp::kSetup];
    // The number is part of the parameters that go into the record, so it is set before the record
    // is made.
    params[pp::kSetup] = static_cast<char>(*n);
    if (!write_config_record(ctx_.host, name, setup_record(*n), make_setup_record(table_)).ok()) {
      params[pp::kSetup] = previous;  // the setup was not saved under the new number
      show_message(ctx_, kFileErrorColumn, "Error writing to " + name + "...");
    }
    draw_values();
  }
  clear_status(ctx_);
}

Transfer PrinterSetupScreen::run() {
  // Called for its effect: missing parameter bytes are added as zeros before anything else uses
  // them.
  parameters(table_);
  clear_frame_interior(ctx_, 1, 1);
  draw_layout(ctx_, kPrinterLayout);
  draw_values();
  for (;;) {
    const Key key = read_one_key(ctx_);
    switch (key.function_number()) {
      case 1:
        update_table();
        break;
      case 2:
        update_form_size();
        break;
      case 3:
        select_printer();
        break;
      case 7:
        load_setup();
        break;
      case 8:
        save_setup();
        break;
      case 9:
        // The one way out of the loop. The full places must be cut here, since the other programs
        // expect sequences without end mark and filling.
        cut_sequences(table_);
        return return_to_menu(ctx_);
      default:
        error_tone(ctx_);
        break;
    }
  }
}

}  // namespace

Transfer run(Context& ctx) {
  // A transfer from the startup check is passed on before the screen is built or the table
  // touched.
  if (auto transfer = startup_check(ctx)) return *transfer;
  PrinterSetupScreen screen(ctx);
  return screen.run();
}

}  // namespace tav::tavprntc
