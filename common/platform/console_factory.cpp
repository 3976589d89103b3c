// Chooses the console backend from the environment.
#include <cstdio>

#include "common/platform/console.h"

namespace tav {

std::unique_ptr<Console> make_console_from_environment() {
  std::fprintf(stderr, "tavrenna: no console backend is available yet\n");
  return nullptr;
}

}  // namespace tav
