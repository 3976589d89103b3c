/*
 * Runs ScriptConsole, a Console that takes its keys from a key script and records its screen as
 * text. read_key() takes the next key, while poll_key() gives out only one marked with "@"; both
 * first take the snapshots that stand before it. When the script is used up, read_key() logs a
 * last snapshot and throws ScriptEnded, so the program being driven comes to an end. suspend()
 * hands the remaining steps to a child through files named in the environment, and resume() takes
 * back what the child left.
 */
#include "common/platform/script_console.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <stdexcept>

#include "tests/platform/platform_test_util.h"

namespace tav {
namespace {

// A logged row is 80 blanks and a newline, 81 characters, which is also the row length behind the
// substr() offsets below.
std::string blank_rows(int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += std::string(80, ' ') + "\n";
  return out;
}

TEST(ScriptConsole, KeysWithoutAtReachOnlyReads) {
  ScriptConsole c("ENTER @ESC F1");
  EXPECT_EQ(c.poll_key(), std::nullopt);  // ENTER waits for a read
  EXPECT_EQ(c.poll_key(), std::nullopt);  // and is not consumed by polls
  EXPECT_EQ(c.read_key(), char_key(13));
  EXPECT_EQ(c.poll_key(), char_key(27));  // typed ahead
  EXPECT_EQ(c.poll_key(), std::nullopt);
  EXPECT_EQ(c.read_key(), keys::F(1));
}

TEST(ScriptConsole, ReadsTakeTypedAheadKeysToo) {
  ScriptConsole c("@\"y\"");
  EXPECT_EQ(c.read_key(), char_key('y'));
}

TEST(ScriptConsole, EndOfScriptWritesALastSnapshotAndThrows) {
  ScriptConsole c("\"a\"");
  c.screen().write_at(1, 1, "\xC9\xCD Tavrenna");
  EXPECT_EQ(c.read_key(), char_key('a'));
  EXPECT_THROW(c.read_key(), ScriptEnded);
  EXPECT_TRUE(c.ended());
  // The box bytes C9 and CD are logged as UTF-8, so the padding counts cells, not bytes: 2 + 1 + 8
  // cells of text and 69 blanks make 80.
  std::string first = std::string("╔═ Tavrenna") + std::string(69, ' ') + "\n";
  EXPECT_EQ(c.log_text(), "--- end ---\n" + first + blank_rows(24));
  EXPECT_THROW(c.read_key(), ScriptEnded);  // once ended, always ended; logged once
  EXPECT_EQ(c.snapshots().size(), 1u);
  EXPECT_EQ(c.poll_key(), std::nullopt);
}

TEST(ScriptConsole, SnapIsTakenAtTheNextReadOrPoll) {
  ScriptConsole c("\"x\" SNAP SNAP ENTER SNAP @ESC");
  EXPECT_EQ(c.read_key(), char_key('x'));
  c.screen().write_at(25, 1, "typed x");
  EXPECT_EQ(c.read_key(), char_key(13));  // both snapshots now, showing "typed x"
  ASSERT_EQ(c.snapshots().size(), 2u);
  // Row 25 starts after 24 rows of 81 characters. Such offsets hold only while the rows before it
  // are plain ASCII, with one byte to a cell.
  EXPECT_EQ(c.snapshots()[0].substr(24 * 81, 7), "typed x");
  c.screen().write_at(25, 1, "running");
  // A poll that gives out a key also takes the snapshot standing before it.
  EXPECT_EQ(c.poll_key(), char_key(27));
  ASSERT_EQ(c.snapshots().size(), 3u);
  EXPECT_EQ(c.snapshots()[2].substr(24 * 81, 7), "running");
  EXPECT_NE(c.log_text().find("--- snapshot 3 ---\n"), std::string::npos);
}

TEST(ScriptConsole, IdleRunsBeforeEachRead) {
  ScriptConsole c("SNAP F1 F2");
  int calls = 0;
  auto idle = [&] { c.screen().write_at(18, 65, std::to_string(++calls)); };
  EXPECT_EQ(c.read_key(idle), keys::F(1));
  // Row 18, column 65 lies at 17 * 81 + 64. Finding "1" there shows that the idle function ran
  // before the snapshot was taken.
  EXPECT_EQ(c.snapshots()[0].substr(17 * 81 + 64, 1), "1");  // the clock was drawn first
  EXPECT_EQ(c.read_key(idle), keys::F(2));
  EXPECT_EQ(calls, 2);
}

TEST(ScriptConsole, TonesAreLogged) {
  ScriptConsole c("SNAP");
  c.tone(63, 2);
  c.tone(37, 1);
  // SNAP is the only step, so this read takes the snapshot, finds no key after it and ends the
  // script.
  EXPECT_THROW(c.read_key(), ScriptEnded);
  EXPECT_EQ(c.tone_count(), 2);
  // Each tone logs the 5 characters "TONE" and newline, without pitch or length, so the snapshot
  // heading starts at 10.
  EXPECT_EQ(c.log_text().substr(0, 10), "TONE\nTONE\n");
  EXPECT_EQ(c.log_text().substr(10, 19), "--- snapshot 1 ---\n");
}

TEST(ScriptConsole, LogFileHoldsTheSameText) {
  testing::TempDir d;
  {
    ScriptConsole c("SNAP ENTER", d.file("screen.log"));
    // Control codes in ASCII, but in code page 437 these bytes are the characters "☺" and "⌂",
    // which the log must show.
    c.screen().write_at(2, 3, "\x01\x7f");
    c.tone(63, 2);
    EXPECT_EQ(c.read_key(), char_key(13));
    EXPECT_THROW(c.read_key(), ScriptEnded);
    // The console is still open here, so the file has to be up to date after each entry and not
    // only once it is closed.
    EXPECT_EQ(d.read("screen.log"), c.log_text());
  }
  std::string log = d.read("screen.log");
  EXPECT_NE(log.find("\n  ☺⌂"), std::string::npos);
  const size_t end = log.rfind("--- end ---\n");
  ASSERT_NE(end, std::string::npos);
  // One newline for the heading and 25 for the rows.
  EXPECT_EQ(std::count(log.begin() + static_cast<long>(end), log.end(), '\n'), 26);
}

TEST(ScriptConsole, MalformedScriptsAndLogsAreRefused) {
  EXPECT_THROW(ScriptConsole("F1 ENTR"), std::invalid_argument);
  EXPECT_THROW(ScriptConsole("F1", "/no/such/folder/screen.log"), std::runtime_error);
}

TEST(ScriptConsole, MoreKeysCanBeAdded) {
  ScriptConsole c("F1");
  c.add_keys("@\"q\"");
  EXPECT_EQ(c.read_key(), keys::F(1));
  EXPECT_EQ(c.poll_key(), char_key('q'));
  EXPECT_EQ(c.steps_left(), 0u);
}

TEST(ScriptConsole, MonochromeFromTheEnvironment) {
  {
    testing::ScopedEnv mono("TAVRENNA_MONO", "1");
    EXPECT_TRUE(ScriptConsole("").monochrome());
  }
  {
    testing::ScopedEnv mono("TAVRENNA_MONO", std::nullopt);
    EXPECT_FALSE(ScriptConsole("").monochrome());
  }
}

TEST(ConsoleFactory, ScriptFromTheEnvironment) {
  testing::TempDir d;
  d.write("keys", "F10\n");
  testing::ScopedEnv keys("TAVRENNA_KEYS", d.file("keys"));
  testing::ScopedEnv log("TAVRENNA_SCREEN_LOG", d.file("log"));
  std::unique_ptr<Console> c = make_console_from_environment();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->read_key(), keys::F(10));
  EXPECT_THROW(c->read_key(), ScriptEnded);
  c.reset();
  EXPECT_EQ(d.read("log").substr(0, 12), "--- end ---\n");

  d.write("keys", "F10 BOGUS\n");
  // The constructor throws on a malformed script, whereas the factory reports it, like a missing
  // file, with a null pointer.
  EXPECT_EQ(make_console_from_environment(), nullptr);
  // Nested over the earlier setting of the same variable. Destruction in reverse order brings back
  // the first value and then the original one.
  testing::ScopedEnv missing("TAVRENNA_KEYS", d.file("missing"));
  EXPECT_EQ(make_console_from_environment(), nullptr);
}

}  // namespace
}  // namespace tav

namespace tav {
namespace {

// A program that waits for a key by polling would never see a plain key; the run still ends.
TEST(ScriptConsole, EndlessPollingEndsTheRun) {
  ScriptConsole c("ENTER");
  long polls = 0;
  EXPECT_THROW(
      {
        for (;;) {
          ++polls;
          (void)c.poll_key();
        }
      },
      ScriptEnded);
  // The counter goes up before the call, so it includes the poll that throws: the permitted number
  // come back empty and the next one ends the run.
  EXPECT_EQ(polls, ScriptConsole::kMaxPollsWithoutRead + 1);
  EXPECT_TRUE(c.ended());
}

// Polls that found nothing let the next ones pass unasked; keys added to the script end
// that at once, and the polls not made are not counted against the limit.
TEST(ScriptConsole, AddedKeysReachTheNextPoll) {
  ScriptConsole c("ENTER");
  for (int i = 0; i < 10; ++i) EXPECT_EQ(c.poll_key(), std::nullopt);
  // New keys go behind those still waiting, so ENTER blocks the way to ESC until a read takes it.
  c.add_keys("@ESC");
  EXPECT_EQ(c.poll_key(), std::nullopt);  // ENTER still waits for a read
  EXPECT_EQ(c.read_key(), char_key(13));
  EXPECT_EQ(c.poll_key(), char_key(27));
  c.add_keys("ENTER");
  long polls = 0;
  EXPECT_THROW(
      {
        for (;;) {
          ++polls;
          (void)c.poll_key();
        }
      },
      ScriptEnded);
  EXPECT_EQ(polls, ScriptConsole::kMaxPollsWithoutRead);  // one poll came before the keys
}

TEST(ScriptConsole, KeyScriptTextReadsBackAsTheSameSteps) {
  std::string error;
  const auto steps = parse_key_script("F1 \"a\" SNAP @ESC ALT-X KEY:200 @F10", &error);
  ASSERT_TRUE(steps) << error;
  const auto again = parse_key_script(key_script_text(*steps), &error);
  ASSERT_TRUE(again) << error;
  // Steps are compared, not text, because one key can be written in several ways, such as "a" and
  // KEY:97.
  EXPECT_EQ(*again, *steps);
}

// A program started while the console is suspended (the date calculator through the
// menu's shell) goes on with the script's keys and hands back the ones it did not use.
TEST(ScriptConsole, AChildRunWhileSuspendedGoesOnWithTheScript) {
  testing::ScopedEnv keys("TAVRENNA_KEYS", "parent.keys");
  testing::ScopedEnv left("TAVRENNA_KEYS_LEFT", std::nullopt);
  testing::ScopedEnv log("TAVRENNA_SCREEN_LOG", "parent.log");
  ScriptConsole parent("KEY:65 SNAP @KEY:66 KEY:67 KEY:68");
  EXPECT_EQ(parent.read_key().code, 65);
  parent.suspend();
  // Copied into a string, since resume() changes the environment again and the pointer from
  // getenv() may not outlast that.
  const std::string child_keys = getenv("TAVRENNA_KEYS");
  ASSERT_NE(child_keys, "parent.keys");
  {
    // What the child's make_console_from_environment builds.
    std::string script;
    std::FILE* f = std::fopen(child_keys.c_str(), "rb");
    ASSERT_NE(f, nullptr);
    for (int c; (c = std::fgetc(f)) != EOF;) script.push_back(static_cast<char>(c));
    std::fclose(f);
    // KEY:65 is already used, so the child gets the rest, including the snapshot that the parent
    // had not yet reached.
    EXPECT_EQ(script, "SNAP @KEY:66 KEY:67 KEY:68");
    ScriptConsole child(script, getenv("TAVRENNA_SCREEN_LOG"));
    child.set_leftover_path(getenv("TAVRENNA_KEYS_LEFT"));
    child.screen().write_at(1, 1, "child");
    // Takes the waiting SNAP first, so the snapshot shows the "child" just drawn. The block then
    // ends the child before the parent resumes, as a finished process would.
    EXPECT_EQ(child.read_key().code, 66);
    child.tone(440, 2);
    EXPECT_EQ(child.read_key().code, 67);
  }
  parent.resume();
  EXPECT_STREQ(getenv("TAVRENNA_KEYS"), "parent.keys") << "the environment is put back";
  EXPECT_EQ(getenv("TAVRENNA_KEYS_LEFT"), nullptr);
  EXPECT_EQ(parent.read_key().code, 68) << "the child used 66 and 67";
  // The parent itself took no snapshot and sounded no tone; both come from what the child logged.
  ASSERT_EQ(parent.snapshots().size(), 1u);
  EXPECT_EQ(parent.snapshots()[0].substr(0, 5), "child");
  EXPECT_EQ(parent.tone_count(), 1);
  EXPECT_EQ(parent.log_text().substr(0, 19), "--- snapshot 1 ---\n");
  EXPECT_FALSE(std::filesystem::exists(child_keys)) << "the hand-over files are removed";
}

TEST(ScriptConsole, AChildThatIsNoScriptConsoleLeavesTheKeys) {
  ScriptConsole parent("KEY:65 KEY:66");
  parent.suspend();
  parent.resume();
  // Nothing used the handed-over script between the two calls, so the parent must go on with its
  // own next key as if it had not been suspended.
  EXPECT_EQ(parent.read_key().code, 65);
  EXPECT_EQ(parent.steps_left(), 1u);
}

}  // namespace
}  // namespace tav
