/*
 * Checks parse_key_script(), which turns the text of a key script into a list of steps, or returns
 * nothing and a message with the line number. A step is either a key or a snapshot, and a key
 * marked with "@" is typed ahead. Valid scripts are compared step by step with lists built by
 * key(), ch() and kSnap, malformed ones by their exact message.
 */
#include "common/platform/key_script.h"

#include <gtest/gtest.h>

namespace tav {
namespace {

ScriptStep key(Key k, bool ahead = false) {
  return ScriptStep{ScriptStep::kKey, k, ahead};
}
// Where char is signed, '\xC9' has the value -55; the cast turns it back into the byte 201.
ScriptStep ch(char c, bool ahead = false) {
  return key(char_key(static_cast<uint8_t>(c)), ahead);
}
const ScriptStep kSnap{ScriptStep::kSnap, Key{}, false};

TEST(KeyScript, ValidScripts) {
  struct Case {
    const char* name;
    std::string text;
    // A quoted text gives one step for each character, not for each byte: "ü" and "╔" take two and
    // three bytes in UTF-8 but become the single codes 0x81 and 0xC9. An "@" before a text marks
    // each of its letters. "#" starts a comment even right after a token, but not inside quotes.
    std::vector<ScriptStep> want;
  } cases[] = {
      {"empty", "", {}},
      {"only a comment", "# nothing here\n", {}},
      {"function keys", "F1 F10", {key(keys::F(1)), key(keys::F(10))}},
      {"plain keys", "ESC ENTER TAB BS SPACE", {ch(27), ch(13), ch(9), ch(8), ch(' ')}},
      {"extended keys",
       "BTAB DEL HOME END PGUP PGDN LEFT RIGHT UP DOWN",
       {key(ext_key(15)), key(ext_key(83)), key(ext_key(71)), key(ext_key(79)), key(ext_key(73)),
        key(ext_key(81)), key(ext_key(75)), key(ext_key(77)), key(ext_key(72)), key(ext_key(80))}},
      {"control and alt",
       "CTRL-END CTRL-PGUP CTRL-PGDN ALT-A ALT-Z ALT-F6",
       {key(ext_key(117)), key(ext_key(132)), key(ext_key(118)), key(ext_key(30)), key(ext_key(44)),
        key(ext_key(109))}},
      {"codes",
       "KEY:28 KEY:0 EXT:59 EXT:255",
       {ch(28), ch(0), key(ext_key(59)), key(ext_key(255))}},
      {"text", "\"ab c\"", {ch('a'), ch('b'), ch(' '), ch('c')}},
      {"escapes in text", R"("a\"b\\")", {ch('a'), ch('"'), ch('b'), ch('\\')}},
      {"hash inside text", "\"#1\"", {ch('#'), ch('1')}},
      {"utf-8 text", "\"ü╔\"", {ch('\x81'), ch('\xC9')}},
      {"empty text", "\"\" ENTER", {ch(13)}},
      {"typed ahead",
       "@ESC @\"ab\" @F2",
       {ch(27, true), ch('a', true), ch('b', true), key(keys::F(2), true)}},
      {"snapshots and comments", "SNAP # look\nF1#x\n  SNAP", {kSnap, key(keys::F(1)), kSnap}},
      {"tabs and crlf", "F1\tF2\r\nF3", {key(keys::F(1)), key(keys::F(2)), key(keys::F(3))}},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.name);
    std::string error;
    auto steps = parse_key_script(t.text, &error);
    // Has to stop the test on failure, since the next line dereferences the result.
    ASSERT_TRUE(steps) << error;
    EXPECT_EQ(*steps, t.want);
  }
}

TEST(KeyScript, MalformedScripts) {
  struct Case {
    const char* name;
    std::string text;
    // Lines count from 1, and a text left open is reported on the line where it starts. Names must
    // be in capitals, function keys run from F1 to F10 without leading zeros, and codes must fit
    // in a byte, so 256 is refused. The bad escape case is a raw string and holds a backslash and
    // an "n", while the text across lines holds a real newline.
    std::string error;
  } cases[] = {
      {"unknown word", "F1\nENTR", "key script line 2: unknown token \"ENTR\""},
      {"lower case", "enter", "key script line 1: unknown token \"enter\""},
      {"F0", "F0", "key script line 1: unknown token \"F0\""},
      {"F11", "F11", "key script line 1: unknown token \"F11\""},
      {"F01", "F01", "key script line 1: unknown token \"F01\""},
      {"code too large", "KEY:256", "key script line 1: unknown token \"KEY:256\""},
      {"code not a number", "EXT:x", "key script line 1: unknown token \"EXT:x\""},
      {"alt digit", "ALT-1", "key script line 1: unknown token \"ALT-1\""},
      {"unterminated text", "\"abc", "key script line 1: text without its closing quote"},
      {"text across lines", "\"ab\ncd\"", "key script line 1: text without its closing quote"},
      {"bad escape", R"("a\n")",
       "key script line 1: only \\\" and \\\\ may follow a backslash in a text"},
      {"glued after text", "\"a\"ENTER",
       "key script line 1: a blank must follow the closing quote"},
      {"no cp437 letter", "\"€\"",
       "key script line 1: text \"€\" holds a character outside code page 437"},
      {"lonely at", "@ ESC", "key script line 1: \"@\" must stand right before a key"},
      {"at snap", "@SNAP", "key script line 1: \"@SNAP\": only keys can be typed ahead"},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.name);
    std::string error;
    EXPECT_FALSE(parse_key_script(t.text, &error));
    EXPECT_EQ(error, t.error);
  }
}

}  // namespace
}  // namespace tav
