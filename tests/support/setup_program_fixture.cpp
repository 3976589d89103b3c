/*
 * Runs a setup program on a recording console, and checks a screen against a model painted from a
 * list of items. Each run() replaces the console, so screens recorded by an earlier run are gone.
 * expect_screen() paints blanks, frame, items and raw cells in that order, and a later layer
 * overwrites an earlier one.
 */
#include "tests/support/setup_program_fixture.h"

#include "common/frame/frame_box.h"

namespace tav::test {

std::string SetupProgramTest::run(std::string_view script) {
  console = std::make_unique<RecordingConsole>(script);
  Context ctx{block, *console, host};
  draw_frame(ctx, 1, 1);
  try {
    return program_(ctx).program;
  } catch (const ScriptEnded&) {
    return "(script ended)";
  }
}

void expect_screen(const Screen& s, const SharedState& block, const std::vector<Item>& items,
                   const std::vector<RawCell>& raw) {
  // Index 0 is unused in both directions, so the model takes the 1-based rows and columns of the
  // screen directly.
  std::vector<std::string> chars(26, std::string(81, ' '));
  std::vector<std::vector<uint8_t>> attrs(26, std::vector<uint8_t>(81, slot_attribute(block, 1)));
  auto put = [&](int slot, int row, int col, const std::string& text) {
    for (size_t i = 0; i < text.size(); ++i) {
      chars[row][col + i] = text[i];
      attrs[row][col + i] = slot_attribute(block, slot);
    }
  };
  // 1 + 77 + 1 characters end at column 79; column 80 stays blank in slot 1.
  put(11, 1, 1, "\xC9" + std::string(77, '\xCD') + "\xBB");
  for (int row = 2; row <= 23; ++row) {
    put(11, row, 1, "\xBA");
    put(11, row, 79, "\xBA");
  }
  put(11, 24, 1, "\xC8" + std::string(77, '\xCD') + "\xBC");
  for (const Item& item : items) put(item.slot, item.row, item.col, item.text);
  for (const RawCell& c : raw) {
    chars[c.row][c.col] = static_cast<char>(c.ch);
    attrs[c.row][c.col] = c.attr;
  }
  int wrong = 0;
  for (int row = 1; row <= 24; ++row) {
    EXPECT_EQ(s.row_text(row), chars[row].substr(1)) << "row " << row;
    for (int col = 1; col <= 80; ++col) {
      // wrong++ is reached only on a mismatch, so at most five attribute differences are reported
      // per screen.
      if (s.cell(row, col).attr != attrs[row][col] && wrong++ < 5)
        ADD_FAILURE() << "attribute at row " << row << " column " << col;
    }
  }
}

}  // namespace tav::test
