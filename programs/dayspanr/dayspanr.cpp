// DAYSPANR, the date calculator. The menu runs it through the command shell (F7); it then
// runs in its own process without the shared state block and draws its screen in the
// suite's built-in colours. With arguments it answers on the command line instead
// (command_line.h).
#include "common/frame/attributes.h"
#include "common/frame/state_block.h"
#include "common/frame/status_line.h"
#include "programs/dayspanr/calculator_screen.h"
#include "programs/dayspanr/command_line.h"

namespace tav::dayspanr {

Transfer run(Context& ctx) {
  // An outside program: started without a block it makes its own rather than starting
  // the initialization program.
  if (ctx.block.empty()) ctx.block = initialized_block(ctx.console.monochrome());
  run_calculator(ctx);
  set_slot(ctx, slot::kText);
  ctx.console.screen().clear();
  return Transfer::leave_suite();
}

}  // namespace tav::dayspanr
