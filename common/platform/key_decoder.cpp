/*
 * Decodes terminal input by eating a byte buffer from its front and queueing the keys found, so a
 * sequence split over several feed() calls still comes out as one key. feed() appends and runs
 * drain(), which calls decode() until the buffer is empty or its start is still ambiguous.
 * decode() looks at the first byte and hands over to the escape, UTF-8 or plain path; a key, or
 * swallowed bytes that give none, lets the loop go on, while kIncomplete leaves the buffer
 * untouched. expire() runs the same loop with `complete` set, which makes each path settle on an
 * answer instead of waiting. next() only takes from the queue.
 */
#include "common/platform/key_decoder.h"

#include "common/platform/cp437.h"

namespace tav {
namespace {

constexpr char kEsc = '\x1b';

// xterm modifier parameter: 2 Shift, 3 Alt, 5 Ctrl (and their sums plus one).
struct Mods {
  bool shift = false, alt = false, ctrl = false;
};
// The parameter is one more than a bit mask: 6 gives bits 5, so Shift (1) and Ctrl (4). 0 and 1
// mean no modifiers, and bits above 4 are ignored.
Mods mods_of(int param) {
  Mods m;
  if (param >= 2) {
    int bits = param - 1;
    m.shift = bits & 1;
    m.alt = bits & 2;
    m.ctrl = bits & 4;
  }
  return m;
}

// The PC scan code of function key n (1-12) with its modifiers.
uint8_t function_scan(int n, Mods m) {
  // F11 and F12 do not follow on from the codes of F1-F10, so they have tables of their own. When
  // several modifiers are held, Alt wins over Ctrl and Ctrl over Shift, here and below.
  if (n >= 11) {
    static constexpr uint8_t kF11[] = {133, 135, 137, 139};  // plain, shift, ctrl, alt
    static constexpr uint8_t kF12[] = {134, 136, 138, 140};
    int k = m.alt ? 3 : m.ctrl ? 2 : m.shift ? 1 : 0;
    return n == 11 ? kF11[k] : kF12[k];
  }
  // Each base is one less than the code of F1 in that form: plain F1 is 58 + 1 = 59, Ctrl+F3 is 93
  // + 3 = 96.
  int base = m.alt ? 103 : m.ctrl ? 93 : m.shift ? 83 : 58;
  return static_cast<uint8_t>(base + n);
}

// Cursor and editing keys: plain scan code and Ctrl form (0: none).
struct EditKey {
  uint8_t plain, ctrl;
};
constexpr EditKey kHomeKey{keys::kHome, 119}, kEndKey{keys::kEnd, keys::kCtrlEnd},
    kPgUpKey{keys::kPgUp, keys::kCtrlPgUp}, kPgDnKey{keys::kPgDn, keys::kCtrlPgDn},
    kUpKey{keys::kUp, 141}, kDownKey{keys::kDown, 145}, kLeftKey{keys::kLeft, 115},
    kRightKey{keys::kRight, 116}, kInsKey{keys::kInsert, 146}, kDelKey{keys::kDelete, 147};

// Only Ctrl changes these keys; with Shift or Alt the plain code is returned, as it is when the
// Ctrl form is 0.
Key edit_key(EditKey k, Mods m) {
  return ext_key(m.ctrl && k.ctrl ? k.ctrl : k.plain);
}

// The key of a letter-final sequence (CSI A, SS3 P, ...); false when unknown.
bool letter_final(char final, Mods m, Key* key) {
  switch (final) {
    case 'A':
      *key = edit_key(kUpKey, m);
      return true;
    case 'B':
      *key = edit_key(kDownKey, m);
      return true;
    case 'C':
      *key = edit_key(kRightKey, m);
      return true;
    case 'D':
      *key = edit_key(kLeftKey, m);
      return true;
    case 'H':
      *key = edit_key(kHomeKey, m);
      return true;
    case 'F':
      *key = edit_key(kEndKey, m);
      return true;
    // The sequence already means Shift+Tab, so the modifiers are not looked at.
    case 'Z':
      *key = ext_key(keys::kShiftTab);
      return true;
    case 'P':
      *key = ext_key(function_scan(1, m));
      return true;
    case 'Q':
      *key = ext_key(function_scan(2, m));
      return true;
    case 'R':
      *key = ext_key(function_scan(3, m));
      return true;
    case 'S':
      *key = ext_key(function_scan(4, m));
      return true;
    default:
      return false;
  }
}

// The key of "CSI n ~"; false when unknown.
bool tilde_final(int n, Mods m, Key* key) {
  // The numbers have gaps (16 and 22 are not used), so the function key is looked up rather than
  // computed: 15 is F5 but 17 is F6.
  static constexpr struct {
    int n, fkey;
  } kFunctions[] = {{11, 1}, {12, 2}, {13, 3}, {14, 4},  {15, 5},  {17, 6},
                    {18, 7}, {19, 8}, {20, 9}, {21, 10}, {23, 11}, {24, 12}};
  for (const auto& f : kFunctions) {
    if (f.n == n) {
      *key = ext_key(function_scan(f.fkey, m));
      return true;
    }
  }
  switch (n) {
    case 1:
    case 7:
      *key = edit_key(kHomeKey, m);
      return true;
    case 4:
    case 8:
      *key = edit_key(kEndKey, m);
      return true;
    case 2:
      *key = edit_key(kInsKey, m);
      return true;
    case 3:
      *key = edit_key(kDelKey, m);
      return true;
    case 5:
      *key = edit_key(kPgUpKey, m);
      return true;
    case 6:
      *key = edit_key(kPgDnKey, m);
      return true;
    default:
      return false;
  }
}

// Ordinary bytes: the Backspace key sends 127 (or 8), Enter a carriage return or line feed.
Key plain_key(uint8_t b) {
  if (b == 127) return char_key(keys::kBackspace);
  if (b == '\n') return char_key(keys::kEnter);
  return char_key(b);
}

}  // namespace

void KeyDecoder::feed(std::string_view bytes) {
  buffer_.append(bytes);
  drain(false);
}

std::optional<Key> KeyDecoder::next() {
  if (keys_.empty()) return std::nullopt;
  Key k = keys_.front();
  keys_.pop_front();
  return k;
}

void KeyDecoder::expire() {
  drain(true);
}

// Every result but kIncomplete must have removed at least one byte, or this loop would not end.
// With `complete` set no decoder returns kIncomplete, so the buffer is emptied.
void KeyDecoder::drain(bool complete) {
  while (!buffer_.empty()) {
    Key key;
    Result r = decode(complete, &key);
    if (r == Result::kIncomplete) return;
    if (r == Result::kKey) keys_.push_back(key);
  }
}

// Needs a non-empty buffer, which drain() checks before each call.
KeyDecoder::Result KeyDecoder::decode(bool complete, Key* key) {
  uint8_t b = static_cast<uint8_t>(buffer_[0]);
  if (b == static_cast<uint8_t>(kEsc)) return decode_escape(complete, key);
  if (b >= 0x80) return decode_utf8(complete, key);
  buffer_.erase(0, 1);
  *key = plain_key(b);
  return Result::kKey;
}

KeyDecoder::Result KeyDecoder::decode_escape(bool complete, Key* key) {
  auto lone_escape = [&] {
    buffer_.erase(0, 1);
    *key = char_key(keys::kEscape);
    return Result::kKey;
  };
  // A single ESC may be the Escape key or the start of a sequence; only the passing of time, given
  // as `complete`, decides.
  if (buffer_.size() < 2) return complete ? lone_escape() : Result::kIncomplete;
  char c = buffer_[1];
  if (c == '[') return decode_csi(2, false, complete, key);
  // This test must come before the one for letters: ESC O P is F1, and only an ESC O with nothing
  // after it by the deadline is Alt+Shift+O.
  if (c == 'O') {
    if (buffer_.size() < 3) {
      if (!complete) return Result::kIncomplete;
      buffer_.erase(0, 2);  // Alt+Shift+O
      *key = ext_key(keys::alt_letter_scan('O'));
      return Result::kKey;
    }
    char final = buffer_[2];
    buffer_.erase(0, 3);
    return letter_final(final, Mods{}, key) ? Result::kKey : Result::kNone;
  }
  if (c == kEsc && buffer_.size() >= 3 && buffer_[2] == '[') {
    return decode_csi(3, true, complete, key);  // Alt pressed with a cursor or function key
  }
  // ESC ESC may yet become ESC ESC [, so a third byte is awaited. If that is not '[', the first
  // ESC is Escape and the second is decoded afresh with what follows.
  if (c == kEsc && buffer_.size() < 3 && !complete) return Result::kIncomplete;
  if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z')) {
    buffer_.erase(0, 2);
    *key = ext_key(keys::alt_letter_scan(c));
    return Result::kKey;
  }
  return lone_escape();  // Escape, then the next byte on its own
}

// A control sequence: ESC [ parameters (0x30-0x3F) intermediates (0x20-0x2F) final.
KeyDecoder::Result KeyDecoder::decode_csi(size_t start, bool alt, bool complete, Key* key) {
  size_t i = start;
  // The Linux console sends F1-F5 as ESC [ [ A ... ESC [ [ E.
  if (i < buffer_.size() && buffer_[i] == '[') {
    // When time runs out after ESC [ [, just the ESC is removed; the brackets stay in the buffer
    // and are decoded next as typed characters.
    if (i + 1 >= buffer_.size()) {
      if (!complete) return Result::kIncomplete;
      buffer_.erase(0, 1);
      *key = char_key(keys::kEscape);
      return Result::kKey;
    }
    char f = buffer_[i + 1];
    buffer_.erase(0, i + 2);
    // The letters count up from F1: 'C' gives 'C' - 'A' + 1 = 3, F3.
    if (f < 'A' || f > 'E') return Result::kNone;
    *key = ext_key(function_scan(f - 'A' + 1, Mods{false, alt, false}));
    return Result::kKey;
  }
  std::string params;
  while (i < buffer_.size() && buffer_[i] >= 0x20 && buffer_[i] <= 0x3F) {
    params.push_back(buffer_[i++]);
  }
  if (i >= buffer_.size()) {
    // The limit of 32 parameter bytes keeps a stream without a final byte from holding back input
    // for as long as bytes keep coming.
    if (!complete && i - start < 32) return Result::kIncomplete;
    buffer_.erase(0, 1);  // not a sequence after all: Escape, then the bytes as typed
    *key = char_key(keys::kEscape);
    return Result::kKey;
  }
  char final = buffer_[i];
  buffer_.erase(0, i + 1);
  if (final < 0x40 || final > 0x7E) return Result::kNone;
  // The defaults stand for absent parameters; a modifier of 1 means none. ESC [ 1 ; 5 C gives
  // first 1 and second 5, which is Ctrl+Right, code 116.
  int first = 0, second = 1;
  size_t semi = params.find(';');
  for (char p : params.substr(0, semi)) {
    if (p < '0' || p > '9') return Result::kNone;
    first = first * 10 + (p - '0');
    // Stopping above 999 keeps the number far from overflowing an int, however many digits come.
    if (first > 999) return Result::kNone;
  }
  if (semi != std::string::npos) {
    second = 0;
    for (char p : params.substr(semi + 1)) {
      // A second semicolon ends up here too, so sequences with three or more parameters give no
      // key.
      if (p < '0' || p > '9') return Result::kNone;
      second = second * 10 + (p - '0');
      if (second > 999) return Result::kNone;
    }
  }
  Mods m = mods_of(second);
  if (alt) m.alt = true;
  // `first` picks the key only for '~'; for a letter it is parsed but has no effect.
  bool known = final == '~' ? tilde_final(first, m, key) : letter_final(final, m, key);
  return known ? Result::kKey : Result::kNone;
}

KeyDecoder::Result KeyDecoder::decode_utf8(bool complete, Key* key) {
  uint8_t lead = static_cast<uint8_t>(buffer_[0]);
  // The lead byte tells the length of the character. A stray continuation byte (0x80-0xBF) counts
  // as 1 and so is never waited on.
  size_t need = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
  if (buffer_.size() < need && !complete) {
    // Wait for the rest only while what came so far can still be a character.
    bool continuing = true;
    // E2 82 waits for its third byte, but E2 41 goes straight on to decoding, since 41 cannot
    // continue a character.
    for (size_t k = 1; k < buffer_.size(); ++k) {
      continuing = continuing && (static_cast<uint8_t>(buffer_[k]) & 0xC0) == 0x80;
    }
    if (continuing && need > 1) return Result::kIncomplete;
  }
  size_t pos = 0;
  std::optional<char32_t> c = next_utf8(buffer_, &pos);
  buffer_.erase(0, pos);
  if (!c) return Result::kNone;
  std::optional<uint8_t> b = unicode_to_cp437(*c);
  if (!b) return Result::kNone;  // a letter code page 437 cannot hold is dropped
  *key = char_key(*b);
  return Result::kKey;
}

}  // namespace tav
