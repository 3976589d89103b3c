/*
 * Feeds raw terminal bytes to a KeyDecoder and checks the PC keys that come out, which are either
 * characters of code page 437 or extended scan codes. Bytes enter through feed(), and next() gives
 * keys until it returns nothing. An unfinished sequence stays inside the decoder between calls,
 * until more bytes complete it or expire() declares that none will come. The large table decodes
 * each input in one piece, while the later tests split sequences or leave out the expiry.
 */
#include "common/platform/key_decoder.h"

#include <gtest/gtest.h>

#include <vector>

namespace tav {
namespace {

// Uses a new decoder for each call, so no bytes carry over between cases. Expiry has to come after
// the feed and before the keys are drained, or an unfinished prefix would yield nothing.
std::vector<Key> decode(std::string_view bytes, bool expire = true) {
  KeyDecoder d;
  d.feed(bytes);
  if (expire) d.expire();
  std::vector<Key> out;
  while (std::optional<Key> k = d.next()) out.push_back(*k);
  return out;
}

Key ch(uint8_t c) {
  return char_key(c);
}
Key ext(uint8_t s) {
  return ext_key(s);
}

// After a semicolon 2 means Shift, 3 Alt and 5 Ctrl, and each has its own block of scan codes. F6
// is number 17 in these sequences and plain scan code 64, and with Alt it becomes 104 + 5 = 109.
// An Escape in front of a key also means Alt.
TEST(KeyDecoder, Sequences) {
  struct Case {
    const char* name;
    // In the case with the digit 5 the Escape stands in a literal of its own, because a hex escape
    // takes in the hex digits that follow it.
    std::string bytes;
    std::vector<Key> want;
  } cases[] = {
      {"letters", "aZ1", {ch('a'), ch('Z'), ch('1')}},
      {"enter as CR", "\r", {ch(13)}},
      {"enter as LF", "\n", {ch(13)}},
      {"backspace as DEL", "\x7f", {ch(8)}},
      {"backspace as BS", "\x08", {ch(8)}},
      {"tab", "\t", {ch(9)}},
      {"lone escape", "\x1b", {ch(27)}},
      {"two escapes", "\x1b\x1b", {ch(27), ch(27)}},
      {"F1 SS3", "\x1bOP", {ext(59)}},
      {"F4 SS3", "\x1bOS", {ext(62)}},
      {"F1 vt", "\x1b[11~", {ext(59)}},
      {"F1 xterm CSI", "\x1b[P", {ext(59)}},
      {"F5", "\x1b[15~", {ext(63)}},
      {"F6", "\x1b[17~", {ext(64)}},
      {"F9", "\x1b[20~", {ext(67)}},
      {"F10", "\x1b[21~", {ext(68)}},
      {"F1 linux console", "\x1b[[A", {ext(59)}},
      {"F5 linux console", "\x1b[[E", {ext(63)}},
      {"shift+tab", "\x1b[Z", {ext(15)}},
      {"arrows CSI", "\x1b[A\x1b[B\x1b[C\x1b[D", {ext(72), ext(80), ext(77), ext(75)}},
      {"arrows SS3", "\x1bOA\x1bOD", {ext(72), ext(75)}},
      {"home end CSI", "\x1b[H\x1b[F", {ext(71), ext(79)}},
      {"home end SS3", "\x1bOH\x1bOF", {ext(71), ext(79)}},
      {"home end vt", "\x1b[1~\x1b[4~\x1b[7~\x1b[8~", {ext(71), ext(79), ext(71), ext(79)}},
      {"insert delete", "\x1b[2~\x1b[3~", {ext(82), ext(83)}},
      {"page keys", "\x1b[5~\x1b[6~", {ext(73), ext(81)}},
      {"ctrl+end", "\x1b[1;5F", {ext(117)}},
      {"ctrl+page up", "\x1b[5;5~", {ext(132)}},
      {"ctrl+page down", "\x1b[6;5~", {ext(118)}},
      {"alt+F6 xterm", "\x1b[17;3~", {ext(109)}},
      {"alt+F6 as escape prefix", "\x1b\x1b[17~", {ext(109)}},
      {"shift+F1", "\x1b[1;2P", {ext(84)}},
      {"ctrl+F10", "\x1b[21;5~", {ext(103)}},
      {"alt+letters", "\x1bx\x1bQ", {ext(45), ext(16)}},
      {"escape then digit",
       "\x1b"
       "5",
       {ch(27), ch('5')}},
      {"utf-8 letters", "ü\xc3\x91", {ch(0x81), ch(0xA5)}},
      {"utf-8 box", "╬", {ch(0xCE)}},
      {"no cp437 byte is dropped", "€x", {ch('x')}},
      {"malformed utf-8 is dropped", "\xff\xc3x", {ch('x')}},
      {"unknown csi is swallowed", "\x1b[?1;2cA", {ch('A')}},
      {"focus report swallowed", "\x1b[I\x1b[Oq", {ch('q')}},
      {"unknown ss3 swallowed", "\x1bOzq", {ch('q')}},
      {"escape before bracket at expiry", "\x1b[", {ch(27), ch('[')}},
  };
  // Unknown but complete sequences must vanish whole, or their parameters would appear as typed
  // text: "\x1b[?1;2cA" leaves just the "A".
  for (const Case& t : cases) {
    SCOPED_TRACE(t.name);
    EXPECT_EQ(decode(t.bytes), t.want);
  }
}

TEST(KeyDecoder, IncompleteSequencesWaitForMoreBytes) {
  KeyDecoder d;
  d.feed("\x1b");
  EXPECT_EQ(d.next(), std::nullopt);
  // pending() tells the caller that bytes are waiting and that a time limit for them makes sense.
  EXPECT_TRUE(d.pending());
  d.feed("[1");
  EXPECT_EQ(d.next(), std::nullopt);
  // The three feeds together make "\x1b[17~", which is F6.
  d.feed("7~");
  EXPECT_EQ(d.next(), ext(64));
  EXPECT_FALSE(d.pending());

  d.feed("\xc3");  // half a letter
  EXPECT_EQ(d.next(), std::nullopt);
  // C3 A9 is "é" in UTF-8, which code page 437 holds at 0x82.
  d.feed("\xa9");
  EXPECT_EQ(d.next(), ch(0x82));

  d.feed("\x1b");
  d.expire();  // the Escape delay passed: it was the Escape key
  EXPECT_EQ(d.next(), ch(27));
  EXPECT_FALSE(d.pending());
}

TEST(KeyDecoder, NothingPendingWithoutExpiry) {
  EXPECT_EQ(decode("\x1b", false), std::vector<Key>{});
  // A complete sequence needs no expiry.
  EXPECT_EQ(decode("\x1bOP", false), std::vector<Key>{ext(59)});
}

}  // namespace
}  // namespace tav
