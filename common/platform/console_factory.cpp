// Chooses the console backend from the environment: the script console when TAVRENNA_KEYS
// names a key script (its log in TAVRENNA_SCREEN_LOG), otherwise the terminal.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "common/platform/console.h"
#include "common/platform/script_console.h"
#include "common/platform/terminal_console.h"

namespace tav {

namespace {

std::unique_ptr<Console> make_script_console(const char* keys_path) {
  std::ifstream in(keys_path, std::ios::binary);
  if (!in) {
    std::fprintf(stderr, "tavrenna: cannot read the key script %s\n", keys_path);
    return nullptr;
  }
  std::stringstream text;
  text << in.rdbuf();
  const char* log = std::getenv("TAVRENNA_SCREEN_LOG");
  try {
    auto console = std::make_unique<ScriptConsole>(text.str(), log ? log : "");
    // Started by a suspended script console: its keys not used go back to it.
    if (const char* left = std::getenv("TAVRENNA_KEYS_LEFT"); left && *left)
      console->set_leftover_path(left);
    return console;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "tavrenna: %s: %s\n", keys_path, e.what());
    return nullptr;
  }
}

}  // namespace

std::unique_ptr<Console> make_console_from_environment() {
  const char* keys_path = std::getenv("TAVRENNA_KEYS");
  if (keys_path && *keys_path) return make_script_console(keys_path);
  if (!::isatty(STDIN_FILENO) || !::isatty(STDOUT_FILENO)) {
    std::fprintf(stderr,
                 "tavrenna: needs a terminal on standard input and output "
                 "(or a key script in TAVRENNA_KEYS)\n");
    return nullptr;
  }
  return make_terminal_console();
}

}  // namespace tav
