// The chart options in option string 11 and the printer line set.
#include <gtest/gtest.h>

#include "common/frame/state_block.h"
#include "common/platform/script_console.h"
#include "programs/tavdesch/chart_options.h"
#include "programs/tavdesch/chart_pass.h"

namespace tav::tavdesch {
namespace {

// Checks how chart options pass through the shared block, which typed letters and widths take
// effect, and which characters complete a printer line set. A stored width comes back as typed,
// even 300; the limit shows when usable_width is asked for the width to draw with.
TEST(ChartOptions, InitialStringAndRoundTrip) {
  SharedState block = initialized_block(false);
  ScriptConsole console("");
  Context ctx{block, console, host()};
  ChartOptions o = load_chart_options(ctx);
  EXPECT_EQ(option_letters(o), "YNYYYNYY");
  EXPECT_EQ(o.DW, 15);
  o.DW = 300;
  o.BD = false;
  store_chart_options(ctx, o);
  const ChartOptions back = load_chart_options(ctx);
  EXPECT_EQ(back.DW, 300);
  EXPECT_EQ(option_letters(back), "YNYYYNNY");
  EXPECT_EQ(usable_width(back), kMaxDataWidth);
}

// Lower-case 'y' is refused just like 'x', so the second letter stays N. Only the 'N' for index 2
// is taken, turning YNYYYNYY into YNNYYNYY.
TEST(ChartOptions, OnlyYAndNAreTaken) {
  ChartOptions o;
  take_letter(&o, 0, 'x');
  take_letter(&o, 1, 'y');
  take_letter(&o, 2, 'N');
  EXPECT_EQ(option_letters(o), "YNNYYNYY");
}

// Widths are held to 1 through 55: 0 and -4 give 1, and 56 gives 55.
TEST(ChartOptions, UsableWidth) {
  struct Case {
    const char* name;
    int dw;
    int usable;
  } cases[] = {{"typed", 15, 15}, {"zero", 0, 1}, {"negative", -4, 1}, {"largest", 55, 55},
               {"too wide", 56, 55}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ChartOptions o;
    o.DW = c.dw;
    EXPECT_EQ(usable_width(o), c.usable);
  }
}

TEST(BoxLines, PrinterSetsFollowTheFirstSymbol) {
  struct Case {
    const char* name;
    std::string symbols;
    std::string last_four;
  } cases[] = {
      {"dash", "-+!+++", "++++"},
      {"code 246", "\xF6+!+++", "++++"},
      {"code 241", "\xF1+!+++", "\xF3\xF4\xF2\xF7"},
      {"code 205", "\xCD+!+++", "\xCB\xCC\xBB\xBC"},
      {"other", "=+!+++", "\xC2\xC3\xBF\xD9"},
  };
  // The six given symbols must come back unchanged in front. The rows differ only in the first
  // symbol, so it alone decides the last four.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const BoxLines l = printer_lines(c.symbols);
    EXPECT_EQ(std::string(l.begin(), l.begin() + 6), c.symbols);
    EXPECT_EQ(std::string(l.begin() + 6, l.end()), c.last_four);
  }
}

}  // namespace
}  // namespace tav::tavdesch
