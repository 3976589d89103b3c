#include "common/frame/frame_box.h"

#include <gtest/gtest.h>

#include <string>

#include "common/frame/status_line.h"
#include "common/platform/script_console.h"

namespace tav {
namespace {

class FrameTest : public ::testing::Test {
 protected:
  SharedState block_ = initialized_block();
  ScriptConsole console_{"\"k\""};
  Host host_;
  Context ctx_{block_, console_, host_};
  Screen& screen() { return console_.screen(); }
};

TEST_F(FrameTest, InnerBoxInItsSlotLeavesTheInside) {
  set_slot(ctx_, slot::kHilite);
  screen().write_at(10, 20, "inside");
  draw_frame(ctx_, 5, 10, slot::kInnerBox);
  const uint8_t box = slot_attribute(block_, slot::kInnerBox);
  struct Case {
    std::string name;
    int row, col, ch;
  } cases[] = {
      {"top-left", 5, 10, 201},     {"top", 5, 11, 205},     {"top end", 5, 78, 205},
      {"top-right", 5, 79, 187},    {"left", 6, 10, 186},    {"right", 23, 79, 186},
      {"bottom-left", 24, 10, 200}, {"bottom", 24, 50, 205}, {"bottom-right", 24, 79, 188},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(screen().cell(c.row, c.col).ch, c.ch);
    EXPECT_EQ(screen().cell(c.row, c.col).attr, box);
  }
  // Column 80 stays free: the right side stands in column 79.
  EXPECT_EQ(screen().cell(5, 80).ch, ' ');
  EXPECT_EQ(screen().cell(5, 9).ch, ' ');
  EXPECT_EQ(screen().text(10, 20, 6), "inside");

  // Takes the same corner as the draw_frame call above, so that it blanks just the cells inside
  // that border.
  clear_frame_interior(ctx_, 5, 10);
  EXPECT_EQ(screen().text(10, 20, 6), "      ");
  EXPECT_EQ(screen().cell(10, 20).attr, slot_attribute(block_, slot::kText));
  EXPECT_EQ(screen().cell(10, 10).ch, 186);
  EXPECT_EQ(screen().cell(10, 79).ch, 186);
  EXPECT_EQ(screen().cell(24, 11).ch, 205);
}

TEST_F(FrameTest, ScreenFrameUsesTheBlocksCharacters) {
  // Only the bottom edge has '=', so the "=+" found in row 24 shows that top and bottom edges use
  // different entries of the string.
  block_.frame_chars = "+-+||+=+";
  draw_frame(ctx_, 1, 1);
  EXPECT_EQ(screen().text(1, 1, 3), "+--");
  EXPECT_EQ(screen().text(24, 78, 2), "=+");
  EXPECT_EQ(screen().cell(1, 1).attr, slot_attribute(block_, slot::kFrame));
}

TEST_F(FrameTest, StatusLineClearsTheWholeLine) {
  // A colour other than slot 1's is current first, so the check proves that show_status picks slot
  // 1 itself.
  set_slot(ctx_, slot::kHilite);
  screen().write_at(25, 1, std::string(80, 'x'));
  show_status(ctx_, 30, "Waiting...");
  // 29 blanks, 10 characters from column 30 and 41 blanks make up the 80 columns, with no x left.
  EXPECT_EQ(screen().row_text(25), std::string(29, ' ') + "Waiting..." + std::string(41, ' '));
  EXPECT_EQ(screen().cell(25, 1).attr, slot_attribute(block_, slot::kText));
  EXPECT_EQ(screen().cell(25, 30).attr, slot_attribute(block_, slot::kText));

  // Waits for the scripted k, returns it and blanks the line again.
  EXPECT_TRUE(show_message(ctx_, 10, "Question?").is_char('k'));
  EXPECT_EQ(screen().row_text(25), std::string(80, ' '));
}

TEST_F(FrameTest, ErrorToneIsLogged) {
  block_.tone_frequency = 20;  // below the lowest: sounded at 37
  error_tone(ctx_);
  EXPECT_EQ(console_.tone_count(), 1);
}

}  // namespace
}  // namespace tav
