// The key-script language of the script console. A script is tokens separated by blanks or
// line ends; "#" outside a quoted text starts a comment up to the end of the line.
//   "text"                each character typed in turn (\" and \\ escape; UTF-8 letters are
//                         typed as their code page 437 byte)
//   F1..F10 ESC ENTER TAB BTAB BS DEL SPACE HOME END PGUP PGDN LEFT RIGHT UP DOWN
//   CTRL-END CTRL-PGUP CTRL-PGDN ALT-A..ALT-Z ALT-F6     those keys
//   KEY:n  EXT:n          an ordinary key by its code, an extended key by its scan code
//   SNAP                  a snapshot of the screen when the program next reads or polls
//   @ before a key token  typed ahead: a poll sees it (a plain key only reaches a read)
// Anything else is an error that names the line and the token; nothing is guessed.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/platform/keys.h"

namespace tav {

struct ScriptStep {
  enum Kind { kKey, kSnap } kind = kKey;
  Key key;
  bool typed_ahead = false;  // "@": visible to polls
  friend bool operator==(const ScriptStep&, const ScriptStep&) = default;
};

// The steps of a script, or nothing with *error set to a message such as
// "key script line 3: unknown token "ENTR"".
std::optional<std::vector<ScriptStep>> parse_key_script(std::string_view text, std::string* error);

// The script text of `steps` ("KEY:n", "EXT:n", "SNAP", each "@" when typed ahead), which
// parse_key_script reads back as the same steps: the keys handed on to a child program.
std::string key_script_text(const std::vector<ScriptStep>& steps);
template <typename Steps>
std::string key_script_text(const Steps& steps) {
  return key_script_text(std::vector<ScriptStep>(steps.begin(), steps.end()));
}

// The key of a key name ("F1", "ALT-X", "KEY:65"), or nothing.
std::optional<Key> key_of_name(std::string_view name);

}  // namespace tav
