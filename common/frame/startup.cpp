/*
 * Builds the transfers that send a program to initialization or back to the menu; nothing is
 * started here, since the caller must return the Transfer to the switcher.
 */
#include "common/frame/startup.h"

#include "common/frame/attributes.h"
#include "common/frame/frame_box.h"
#include "common/frame/status_line.h"
#include "common/frame/switcher.h"

namespace tav {

namespace {
constexpr int kProgramDiskColumn = 22;
}

std::optional<Transfer> startup_check(const Context& ctx) {
  if (ctx.block.empty()) return Transfer{"TAVINIT"};
  return std::nullopt;
}

Transfer pass_control_with_retry(Context& ctx, std::string_view name) {
  set_slot(ctx, slot::kText);
  for (;;) {
    if (auto transfer = pass_control(ctx, name)) return *transfer;
    // The key is dropped, so even Escape leads to another try.
    show_message(ctx, kProgramDiskColumn, kProgramDiskMessage);
  }
}

Transfer return_to_menu(Context& ctx) {
  return pass_control_with_retry(ctx, "TAVMENU");
}

Transfer redraw_frame_and_return_to_menu(Context& ctx) {
  draw_frame(ctx, 1, 1);
  return return_to_menu(ctx);
}

}  // namespace tav
