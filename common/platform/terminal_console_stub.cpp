// Stand-in until the terminal backend lands.
#include <cstdio>

#include "common/platform/console.h"

namespace tav {
std::unique_ptr<Console> make_terminal_console() {
  std::fprintf(stderr, "tavrenna: the terminal console is not built yet\n");
  return nullptr;
}
}  // namespace tav
