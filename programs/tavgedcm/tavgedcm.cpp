// TAVGEDCM: the main screen and its keys.
#include "common/frame/startup.h"

namespace tav::tavgedcm {

Transfer run(Context& ctx) {
  if (auto t = startup_check(ctx)) return *t;
  return return_to_menu(ctx);
}

}  // namespace tav::tavgedcm
