// Turns the bytes a terminal sends into the suite's keys: xterm and VT sequences for the
// function and cursor keys (with Shift, Alt and Ctrl forms), Alt+letter as Escape and the
// letter, UTF-8 letters as their code page 437 byte. Sequences it does not know are
// swallowed whole, never passed on as keys. A lone Escape stays pending until more bytes
// come or the caller says the short Escape delay has passed (expire()).
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <string_view>

#include "common/platform/keys.h"

namespace tav {

class KeyDecoder {
 public:
  // How long a lone Escape waits for the rest of a sequence.
  static constexpr int kEscapeDelayMs = 25;

  void feed(std::string_view bytes);
  // The next decoded key, or nothing (none yet, or an incomplete sequence is pending).
  std::optional<Key> next();
  // True while bytes wait that may start a longer sequence.
  bool pending() const { return !buffer_.empty(); }
  // The Escape delay has passed: what is pending is taken as it stands (ESC is Escape).
  void expire();

 private:
  enum class Result { kKey, kNone, kIncomplete };
  // Decodes one key from the front of buffer_, removing the bytes it used.
  Result decode(bool complete, Key* key);
  Result decode_escape(bool complete, Key* key);
  Result decode_csi(size_t start, bool alt, bool complete, Key* key);
  Result decode_utf8(bool complete, Key* key);
  void drain(bool complete);

  std::string buffer_;
  std::deque<Key> keys_;
};

}  // namespace tav
