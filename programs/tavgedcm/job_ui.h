// What a long export or import job needs of the screen: line 25, the counters beside the
// transfer types, and the keyboard between records. The program's screens implement it;
// tests and benchmarks run the jobs with the silent form, which never stops a job.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "common/platform/keys.h"

namespace tav::tavgedcm {

// The counter rows: transfer types 0 to 8, and 9 for the unprocessed lines.
inline constexpr int kTypeNames = 0, kTypePlaces = 1, kTypeFamilies = 2, kTypeNotes = 8,
                     kTypeUnprocessed = 9;
// The transfer mask: bits 0, 1 and 7 switch types 1, 2 and 8.
inline constexpr int kMaskPlaces = 1, kMaskFamilies = 2, kMaskNotes = 128;
inline constexpr int kInitialMask = kMaskPlaces | kMaskFamilies | kMaskNotes;

class JobUi {
 public:
  virtual ~JobUi() = default;
  // Line 25.
  virtual void status(std::string_view /*text*/) {}
  // The counter of a type changed.
  virtual void count(int /*type*/, int /*value*/) {}
  // Between records: when a key is waiting it is read and `progress` (made only then; an
  // empty function shows nothing) is shown; true when that key was Escape.
  virtual bool stop_requested(const std::function<std::string()>& /*progress*/) { return false; }
  // stop_requested() without a progress text: the import's poll before every line (a
  // screen makes it without the function).
  virtual bool stop_key() { return stop_requested({}); }
  // The time of day for the start and finish messages ("14:05:09").
  virtual std::string clock() { return std::string(); }
  // A message on line 25 and a wait for a key; the key.
  virtual Key message_and_key(std::string_view /*text*/) { return char_key(13); }
  // Shows what a screen holds back of line 25 and the counters (at the end of each step).
  virtual void flush() {}
};

}  // namespace tav::tavgedcm
