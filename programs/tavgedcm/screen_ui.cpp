#include "programs/tavgedcm/screen_ui.h"

#include "programs/tavgedcm/main_screen.h"

namespace tav::tavgedcm {

void ScreenJobUi::status(std::string_view text) {
  tav::tavgedcm::status(ctx_, text);
}

void ScreenJobUi::count(int type, int value) {
  show_counter(ctx_, type, value);
}

bool ScreenJobUi::stop_requested(const std::function<std::string()>& progress) {
  const std::optional<Key> k = ctx_.console.poll_key();
  if (!k) return false;
  if (k->is_char(keys::kEscape)) return true;
  if (progress) {
    const std::string text = progress();
    if (!text.empty()) status(text);
  }
  return false;
}

std::string ScreenJobUi::clock() {
  return clock_text(ctx_);
}

Key ScreenJobUi::message_and_key(std::string_view text) {
  return message(ctx_, text);
}

}  // namespace tav::tavgedcm
