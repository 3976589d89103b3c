// A console for the frame's unit tests: keys from a list, tones counted. The end of the list
// ends the run as the script backend does (ScriptEnded), so a test can never hang.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "common/platform/console.h"

namespace tav {

class KeyListConsole : public Console {
 public:
  std::vector<Key> keys;
  size_t next = 0;
  int tones = 0;

  Key read_key(const std::function<void()>& idle) override {
    if (idle) idle();
    if (next >= keys.size()) throw ScriptEnded{};
    return keys[next++];
  }
  std::optional<Key> poll_key() override { return std::nullopt; }
  void tone(int, int) override { ++tones; }
  void suspend() override {}
  void resume() override {}
  bool monochrome() const override { return false; }
};

}  // namespace tav
