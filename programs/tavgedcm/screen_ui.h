// The jobs' view of the main screen: line 25, the counters, the keyboard polled between
// records.
#pragma once

#include <array>
#include <string>

#include "common/frame/program.h"
#include "programs/tavgedcm/job_ui.h"

namespace tav::tavgedcm {

class ScreenJobUi : public JobUi {
 public:
  // What `draw_every` holds back: line 25 and the counters (an import changes both at every
  // line), or the counters only (an export changes one at every record; its steps show on
  // line 25 as they begin).
  enum class Held { kStatusAndCounters, kCounters };
  // With `draw_every` above 1, what `held` names is drawn at every n-th change only; a key,
  // a message and flush() draw what is held back, and so does line 25 when it is not held.
  explicit ScreenJobUi(Context& ctx, int draw_every = 1, Held held = Held::kStatusAndCounters)
      : ctx_(ctx), draw_every_(draw_every), held_(held) {}
  void status(std::string_view text) override;
  void count(int type, int value) override;
  bool stop_requested(const std::function<std::string()>& progress) override;
  bool stop_key() override {
    const std::optional<Key> k = ctx_.console.poll_key();
    return k && key_stops(*k, {});
  }
  std::string clock() override;
  Key message_and_key(std::string_view text) override;
  void flush() override;

 private:
  void changed();
  // What a polled key does: everything held is drawn, and `progress` (when given) shown;
  // true when the key was Escape.
  bool key_stops(const Key& k, const std::function<std::string()>& progress);

  Context& ctx_;
  int draw_every_;
  Held held_;
  int changes_ = 0;  // since the last drawing
  std::string status_;
  bool status_held_ = false;
  std::array<int, 10> counts_{};
  std::array<bool, 10> count_held_{};
};

}  // namespace tav::tavgedcm
