// The parameter string: its fields, the option mask, strings of the wrong length, and the
// two quoted items of TAVCHECK.OPT.
#include "programs/tavcheck/parameters.h"

#include <gtest/gtest.h>

#include <string>

namespace tav::tavcheck::test {
namespace {

// Pins down the fixed-length parameter string and its way to and from its file. Fields are read
// from one text as letters, numbers or the option mask; set_field and toggle change that text, and
// from_text brings input of another length to the fixed one. opt_file_text writes the string as a
// quoted item and read_two_items takes the items apart again. Many expected values follow from the
// default string, so a new default has to be carried into them.
TEST(Parameters, DefaultFields) {
  const Parameters p;
  EXPECT_TRUE(p.ND() && p.MD() && p.AD() && p.OD());
  EXPECT_FALSE(p.SE());
  EXPECT_TRUE(p.SS());
  EXPECT_EQ(p.HIAGE(), 100);
  EXPECT_EQ(p.MDIF(), 50);
  EXPECT_EQ(p.MYA(), 14);
  EXPECT_EQ(p.MOA(), 80);
  EXPECT_EQ(p.field("MEA"), "21");
  EXPECT_EQ(p.PYA(), 13);
  EXPECT_EQ(p.POA(), 65);
  EXPECT_EQ(p.field("PEA"), "22");
  EXPECT_EQ(p.MSC(), 'M');
  EXPECT_EQ(p.FSC(), 'F');
  for (int n = 1; n <= kOptionCount; ++n) EXPECT_TRUE(p.option(n)) << n;
}

// Option n is worth 2 to the power n in the mask: 4095 - 2048 - 2 = 2045 with 11 and 1 off. Option
// 3 alone is 8, padded to four digits.
TEST(Parameters, ToggleWritesFourDigits) {
  Parameters p;
  p.toggle(11);
  p.toggle(1);
  EXPECT_EQ(p.field("MASK"), "2045");
  EXPECT_FALSE(p.option(11));
  EXPECT_FALSE(p.option(1));
  EXPECT_TRUE(p.option(2));
  p.set_field("MASK", "0000");
  p.toggle(3);
  EXPECT_EQ(p.field("MASK"), "0008");
}

TEST(Parameters, StringsOfAnotherLengthAndBlankNumbers) {
  Parameters p = Parameters::from_text("YY");
  EXPECT_EQ(p.text.size(), size_t(kParameterLength));
  EXPECT_EQ(p.HIAGE(), 0);
  EXPECT_EQ(p.mask(), 0);
  EXPECT_EQ(Parameters::from_text(std::string(kDefaultParameters) + "EXTRA").text,
            kDefaultParameters);
  // The age field is three characters wide, so " 9 " reads as 9, and the mask "  12" reads as 12:
  // blanks on either side of a number are accepted.
  p = Parameters::from_text("YYYY X 9 50148021136522MF  12");
  EXPECT_EQ(p.HIAGE(), 9);
  EXPECT_EQ(p.mask(), 12);
}

// Zero means that the key names no option; '0' and 'C' lie just outside the two accepted ranges.
TEST(Parameters, KeysOfTheOptions) {
  const struct {
    int key, option;
  } cases[] = {{'1', 1}, {'9', 9}, {'A', 10}, {'a', 10}, {'B', 11}, {'b', 11}, {'0', 0}, {'C', 0}};
  for (const auto& c : cases) EXPECT_EQ(option_of_key(c.key), c.option) << char(c.key);
}

struct ItemCase {
  const char* name;
  const char* text;
  bool ok;
  const char* first;
  const char* second;
};

TEST(OptFile, TwoQuotedItems) {
  const ItemCase cases[] = {
      {"as written", "\"TAVCHECK\"\r\n\"YYYY X10050148021136522MF4095\"\r\n", true, "TAVCHECK",
       "YYYY X10050148021136522MF4095"},
      {"on one line", "\"TAVCHECK\",\"abc\"", true, "TAVCHECK", "abc"},
      {"unquoted", "TAVCHECK\r\nabc def\r\n", true, "TAVCHECK", "abc def"},
      {"unclosed quote", "\"TAVCHECK\"\r\n\"abc", true, "TAVCHECK", "abc"},
      {"one item", "\"TAVCHECK\"\r\n", false, "", ""},
      {"empty", "", false, "", ""},
  };
  for (const ItemCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::string first, second;
    EXPECT_EQ(read_two_items(c.text, &first, &second), c.ok);
    // After a failed read the outputs are not compared, so the empty strings in those rows are
    // mere fillers.
    if (c.ok) {
      EXPECT_EQ(first, c.first);
      EXPECT_EQ(second, c.second);
    }
  }
}

TEST(OptFile, AQuoteInTheStringIsWrittenAsAnApostrophe) {
  Parameters p;
  // A quote inside the quoted item would end it early and lose "F4095"; the one-character
  // replacement keeps the later fields in place.
  p.set_field("MSC", "\"");
  std::string first, second;
  ASSERT_TRUE(read_two_items(opt_file_text(p), &first, &second));
  EXPECT_EQ(second, "YYYY X10050148021136522'F4095");
}

}  // namespace
}  // namespace tav::tavcheck::test
