// The jobs' view of the main screen: line 25, the counters, the keyboard polled between
// records.
#pragma once

#include "common/frame/program.h"
#include "programs/tavgedcm/job_ui.h"

namespace tav::tavgedcm {

class ScreenJobUi : public JobUi {
 public:
  explicit ScreenJobUi(Context& ctx) : ctx_(ctx) {}
  void status(std::string_view text) override;
  void count(int type, int value) override;
  bool stop_requested(const std::function<std::string()>& progress) override;
  std::string clock() override;
  Key message_and_key(std::string_view text) override;

 private:
  Context& ctx_;
};

}  // namespace tav::tavgedcm
