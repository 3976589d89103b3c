#include "programs/tavinit/title_screen.h"

#include <chrono>
#include <string_view>
#include <thread>

#include "common/frame/attributes.h"
#include "common/frame/frame_box.h"
#include "common/platform/script_console.h"

namespace tav::tavinit {

namespace {

struct TitleLine {
  int slot;
  int row;
  std::string_view text;
};

constexpr TitleLine kTitleLines[] = {
    {slot::kHilite, 4, "TAVRENNA"},
    {slot::kHilite, 5, "Voziv Set of Programs"},
    {slot::kHilite, 11, "April 1992"},
    {slot::kText, 15, "A set of programs for maintaining files of personal data"},
    {slot::kText, 16, "including FAMILY relationships"},
};

constexpr int kTitlePolls = 5000;
constexpr auto kPollSpacing = std::chrono::microseconds(200);

// The title lines stand at (79 - length) div 2: one column further left than the
// centring of layouts and messages when the length is even ("TAVRENNA" at 35).
int title_column(std::string_view text) {
  return (79 - static_cast<int>(text.size())) / 2;
}

}  // namespace

void show_title_screen(Context& ctx) {
  set_slot(ctx, slot::kText);
  ctx.console.screen().clear();
  draw_frame(ctx, 1, 1);
  for (const TitleLine& line : kTitleLines) {
    set_slot(ctx, line.slot);
    ctx.console.screen().write_at(line.row, title_column(line.text), line.text);
  }
  set_slot(ctx, slot::kText);
}

void wait_on_title(Context& ctx) {
  // A script console has no reader to wait for: no spacing there, so runs stay fast.
  const bool paced = dynamic_cast<const ScriptConsole*>(&ctx.console) == nullptr;
  for (int i = 0; i < kTitlePolls; ++i) {
    if (ctx.console.poll_key()) return;
    if (paced) std::this_thread::sleep_for(kPollSpacing);
  }
}

}  // namespace tav::tavinit
