/*
 * Reads key scripts into lists of steps and writes such lists back as text. Parser walks the text
 * once: run() skips blanks and comments, then token() turns a word, or through quoted() a whole
 * text, into steps. The first bad token ends the parse with a message naming its line, and no
 * steps are returned. key_of_name() gives the key for a word, and it also accepts the numeric
 * forms that key_script_text() writes, so written scripts can be read again.
 */
#include "common/platform/key_script.h"

#include <charconv>

#include "common/platform/cp437.h"

namespace tav {
namespace {

// Names are compared exactly, capitals included.
constexpr struct {
  std::string_view name;
  Key key;
} kNamedKeys[] = {
    {"ESC", char_key(keys::kEscape)},
    {"ENTER", char_key(keys::kEnter)},
    {"TAB", char_key(keys::kTab)},
    {"BS", char_key(keys::kBackspace)},
    {"SPACE", char_key(' ')},
    {"BTAB", ext_key(keys::kShiftTab)},
    {"DEL", ext_key(keys::kDelete)},
    {"HOME", ext_key(keys::kHome)},
    {"END", ext_key(keys::kEnd)},
    {"PGUP", ext_key(keys::kPgUp)},
    {"PGDN", ext_key(keys::kPgDn)},
    {"LEFT", ext_key(keys::kLeft)},
    {"RIGHT", ext_key(keys::kRight)},
    {"UP", ext_key(keys::kUp)},
    {"DOWN", ext_key(keys::kDown)},
    {"CTRL-END", ext_key(keys::kCtrlEnd)},
    {"CTRL-PGUP", ext_key(keys::kCtrlPgUp)},
    {"CTRL-PGDN", ext_key(keys::kCtrlPgDn)},
    {"ALT-F6", ext_key(keys::kAltF6)},
};

std::optional<int> small_number(std::string_view digits, int max) {
  int value = 0;
  if (digits.empty()) return std::nullopt;
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
  // from_chars stops quietly at the first character that is not a digit, so the end is checked to
  // refuse "12x". It also accepts a minus sign, hence the test for negative values.
  if (ec != std::errc() || end != digits.data() + digits.size() || value < 0 || value > max) {
    return std::nullopt;
  }
  return value;
}

bool is_separator(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// Walks the script text token by token, keeping the line for messages.
class Parser {
 public:
  explicit Parser(std::string_view text) : text_(text) {}

  std::optional<std::vector<ScriptStep>> run(std::string* error) {
    std::vector<ScriptStep> steps;
    while (skip_blanks_and_comments()) {
      if (!token(&steps)) {
        // The caller may pass a null `error` when it does not want the message.
        if (error) *error = "key script line " + std::to_string(line_) + ": " + error_;
        return std::nullopt;
      }
    }
    return steps;
  }

 private:
  // False at the end of the text.
  bool skip_blanks_and_comments() {
    while (pos_ < text_.size()) {
      char c = text_[pos_];
      // Line ends are counted only here. A comment stops in front of its line end, and neither a
      // word nor a quoted text can run past one, so each is counted once.
      if (c == '\n') ++line_;
      if (c == '#') {
        while (pos_ < text_.size() && text_[pos_] != '\n') ++pos_;
      } else if (is_separator(c)) {
        ++pos_;
      } else {
        return true;
      }
    }
    return false;
  }

  // Returns false so that callers can record the message and give up in one statement.
  bool fail(std::string message) {
    error_ = std::move(message);
    return false;
  }

  bool token(std::vector<ScriptStep>* steps) {
    // run() calls this only with pos_ on a character that is neither blank nor '#'. After an '@'
    // the text may be at its end, so the position is checked again below.
    bool ahead = text_[pos_] == '@';
    if (ahead) ++pos_;
    if (pos_ < text_.size() && text_[pos_] == '"') return quoted(ahead, steps);
    size_t start = pos_;
    while (pos_ < text_.size() && !is_separator(text_[pos_]) && text_[pos_] != '#') ++pos_;
    std::string_view word = text_.substr(start, pos_ - start);
    // Reached for an '@' followed by a blank, a '#' or the end of the text.
    if (word.empty()) return fail("\"@\" must stand right before a key");
    if (word == "SNAP") {
      if (ahead) return fail("\"@SNAP\": only keys can be typed ahead");
      steps->push_back(ScriptStep{ScriptStep::kSnap, Key{}, false});
      return true;
    }
    std::optional<Key> key = key_of_name(word);
    if (!key) return fail("unknown token \"" + std::string(word) + "\"");
    steps->push_back(ScriptStep{ScriptStep::kKey, *key, ahead});
    return true;
  }

  bool quoted(bool ahead, std::vector<ScriptStep>* steps) {
    ++pos_;  // the opening quote
    std::string utf8;
    for (;;) {
      if (pos_ >= text_.size() || text_[pos_] == '\n')
        return fail("text without its closing quote");
      char c = text_[pos_++];
      if (c == '"') break;
      if (c == '\\') {
        if (pos_ >= text_.size() || (text_[pos_] != '"' && text_[pos_] != '\\')) {
          return fail("only \\\" and \\\\ may follow a backslash in a text");
        }
        // Taking the escaped character here keeps an escaped quote from ending the text: "a\"b"
        // gives a, " and b.
        c = text_[pos_++];
      }
      utf8.push_back(c);
    }
    // Refuses "ab"F1, where two tokens touch; a comment may follow directly.
    if (pos_ < text_.size() && !is_separator(text_[pos_]) && text_[pos_] != '#') {
      return fail("a blank must follow the closing quote");
    }
    // The whole text is converted before any step is added. Each resulting byte becomes a key of
    // its own, and a leading '@' applies to them all.
    std::optional<std::string> bytes = utf8_to_cp437(utf8);
    if (!bytes) return fail("text \"" + utf8 + "\" holds a character outside code page 437");
    for (char b : *bytes) {
      steps->push_back(ScriptStep{ScriptStep::kKey, char_key(static_cast<uint8_t>(b)), ahead});
    }
    return true;
  }

  // Only a view: the caller's text must outlive the parser.
  std::string_view text_;
  size_t pos_ = 0;
  int line_ = 1;
  std::string error_;
};

}  // namespace

std::optional<Key> key_of_name(std::string_view name) {
  for (const auto& k : kNamedKeys) {
    if (k.name == name) return k.key;
  }
  if (name.size() >= 2 && name[0] == 'F') {
    std::optional<int> n = small_number(name.substr(1), 10);
    // F1 to F10 only; the test for '0' refuses spellings such as F01. F11 fails the limit of 10
    // and has to be written by its code, as EXT:133.
    if (n && *n >= 1 && name[1] != '0') return keys::F(*n);
  }
  if (name.size() == 5 && name.substr(0, 4) == "ALT-" && name[4] >= 'A' && name[4] <= 'Z') {
    return ext_key(keys::alt_letter_scan(name[4]));
  }
  // substr(0, 4) on a shorter name just gives the whole name, so no length check is needed. A
  // number above 255 falls through to "no such key".
  if (name.substr(0, 4) == "KEY:") {
    if (std::optional<int> n = small_number(name.substr(4), 255)) {
      return char_key(static_cast<uint8_t>(*n));
    }
  }
  if (name.substr(0, 4) == "EXT:") {
    if (std::optional<int> n = small_number(name.substr(4), 255)) {
      return ext_key(static_cast<uint8_t>(*n));
    }
  }
  return std::nullopt;
}

std::optional<std::vector<ScriptStep>> parse_key_script(std::string_view text, std::string* error) {
  return Parser(text).run(error);
}

std::string key_script_text(const std::vector<ScriptStep>& steps) {
  std::string text;
  for (const ScriptStep& step : steps) {
    if (!text.empty()) text += ' ';
    if (step.kind == ScriptStep::kSnap) {
      text += "SNAP";
      continue;
    }
    // SNAP is written without '@' above because the parser refuses "@SNAP". Keys are written by
    // code, not name: a typed-ahead A becomes @KEY:65.
    if (step.typed_ahead) text += '@';
    text += (step.key.extended ? "EXT:" : "KEY:") + std::to_string(step.key.code);
  }
  return text;
}

}  // namespace tav
