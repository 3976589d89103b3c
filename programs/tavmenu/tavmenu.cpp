// Entry of TAVMENU.
#include "programs/tavmenu/menu.h"

namespace tav::tavmenu {

Transfer run(Context& ctx) {
  Menu menu(ctx);
  return menu.run();
}

}  // namespace tav::tavmenu
