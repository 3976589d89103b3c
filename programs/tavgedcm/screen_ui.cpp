/*
 * Passes a job's progress to the main screen, holding changes back so that frequent updates do not
 * each cost a drawing. Status texts and counts are stored and marked as held, and flush() draws
 * what is marked.
 */
#include "programs/tavgedcm/screen_ui.h"

#include "programs/tavgedcm/main_screen.h"

namespace tav::tavgedcm {

void ScreenJobUi::status(std::string_view text) {
  status_ = text;
  status_held_ = true;
  if (held_ == Held::kCounters) {
    flush();
  } else {
    changed();
  }
}

void ScreenJobUi::count(int type, int value) {
  if (type < 0 || type >= static_cast<int>(counts_.size())) return;
  counts_[type] = value;
  count_held_[type] = true;
  changed();
}

void ScreenJobUi::changed() {
  // With draw_every_ at 50, 49 changes wait and the 50th draws; repeated counts of one type show
  // only the latest.
  if (++changes_ >= draw_every_) flush();
}

void ScreenJobUi::flush() {
  changes_ = 0;
  for (size_t t = 0; t < counts_.size(); ++t) {
    if (count_held_[t]) show_counter(ctx_, static_cast<int>(t), counts_[t]);
    count_held_[t] = false;
  }
  if (status_held_) tav::tavgedcm::status(ctx_, status_);
  status_held_ = false;
}

bool ScreenJobUi::stop_requested(const std::function<std::string()>& progress) {
  const std::optional<Key> k = ctx_.console.poll_key();
  return k && key_stops(*k, progress);
}

bool ScreenJobUi::key_stops(const Key& k, const std::function<std::string()>& progress) {
  flush();
  if (k.is_char(keys::kEscape)) return true;
  if (progress) {
    const std::string text = progress();
    if (!text.empty()) status(text);
  }
  // A progress text may just have been held by status(), so a second flush makes it visible at
  // once.
  flush();
  return false;
}

std::string ScreenJobUi::clock() {
  return clock_text(ctx_);
}

Key ScreenJobUi::message_and_key(std::string_view text) {
  // Held text is drawn first, or a later flush would put the older status over the message.
  flush();
  return message(ctx_, text);
}

}  // namespace tav::tavgedcm
