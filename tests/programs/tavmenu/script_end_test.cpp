// A key script may end after any key: the menu then ends with the script, whatever it was
// doing, and never hangs or fails.
#include <filesystem>
#include <string>
#include <vector>

#include "tests/programs/tavmenu/menu_fixture.h"

namespace tav::test {
namespace {

struct Walk {
  const char* name;
  std::vector<const char*> keys;
};

TEST_F(MenuTest, TheScriptMayEndAfterAnyKey) {
  const Walk walks[] = {
      {"sub-menus and refusals",
       {"F5",    "\"x\"", "F2",  "\"d\"", "F1",    "\"a\"", "\"0\"", "ESC", "F2",
        "\"b\"", "\"3\"", "ESC", "F3",    "\"z\"", "\"e\"", "\"9\"", "ESC", "F3",
        "\"d\"", "ESC",   "F7",  "F8",    "F1",    "ESC",   "F10"}},
      {"date and time entry",
       {"F4", "\"1\"", "\"02-30-2026\"", "TAB", "\"25:00:00\"", "BS", "LEFT", "DEL", "ENTER",
        "\"12-31-1999\"", "TAB", "\"23:59:59\"", "ENTER", "F4", "\"1\"", "ESC", "F10"}},
      {"date formats and SAVE",
       {"F4", "\"2\"", "\"3\"", "\"7\"", "\"2\"", "\"4\"", "ESC", "F4", "\"2\"", "\"4\"", "F4",
        "ESC", "F10"}},
  };
  for (const Walk& w : walks) {
    for (size_t n = 0; n <= w.keys.size(); ++n) {
      std::string script;
      for (size_t i = 0; i < n; ++i) script += std::string(w.keys[i]) + " ";
      SCOPED_TRACE(std::string(w.name) + ": " + script);
      // Every other run has no configuration file: SAVE then asks for the diskette.
      if (n % 2 == 0) {
        std::filesystem::remove(dir.file("TAVREN.DAT"));
      } else {
        dir.write("TAVREN.DAT", "");
      }
      block = initialized_block(false);
      const std::string end = run_menu(script);
      if (n < w.keys.size()) {
        EXPECT_EQ(end, "(script ended)");
      }
      EXPECT_EQ(console->steps_left(), 0u);
    }
  }
}

}  // namespace
}  // namespace tav::test
