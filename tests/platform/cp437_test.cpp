/*
 * Checks the code page 437 tables in both directions, first byte by byte and then for whole
 * strings. Control codes come out as the glyphs a PC screen shows, not as control characters. The
 * way back gives no value when a character has no byte or the UTF-8 is malformed.
 */
#include "common/platform/cp437.h"

#include <gtest/gtest.h>

namespace tav {
namespace {

TEST(Cp437, GlyphsOfChosenBytes) {
  struct Case {
    const char* name;
    uint8_t byte;
    char32_t glyph;
  } cases[] = {
      {"zero shows blank", 0, U' '},
      {"smiley", 1, U'☺'},
      {"bell is a bullet", 7, U'•'},
      {"escape is an arrow", 27, U'←'},
      {"last control", 31, U'▼'},
      {"plain letter", 'A', U'A'},
      {"house", 127, U'⌂'},
      {"C cedilla", 128, U'Ç'},
      {"pesetas", 158, U'₧'},
      {"light shade", 176, U'░'},
      {"double corner", 201, U'╔'},
      {"double line", 205, U'═'},
      {"full block", 219, U'█'},
      {"alpha", 224, U'α'},
      {"sharp s", 225, U'ß'},
      {"square", 254, U'■'},
      {"no-break space", 255, U'\u00A0'},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.name);
    EXPECT_EQ(cp437_to_unicode(t.byte), t.glyph);
  }
}

TEST(Cp437, EveryByteComesBack) {
  // Starts at 1 because byte 0 shows as a blank, and a blank comes back as 32.
  for (int b = 1; b < 256; ++b) {
    SCOPED_TRACE(b);
    std::optional<uint8_t> back = unicode_to_cp437(cp437_to_unicode(static_cast<uint8_t>(b)));
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, b);
  }
  EXPECT_EQ(unicode_to_cp437(U' '), 0x20);  // not byte 0, which only shows as a blank
  EXPECT_EQ(unicode_to_cp437(U'β'), 225);   // the usual stand-in for the sharp s
  EXPECT_FALSE(unicode_to_cp437(U'€'));
  EXPECT_FALSE(unicode_to_cp437(U'ł'));
}

TEST(Cp437, RowsToUtf8) {
  EXPECT_EQ(cp437_to_utf8("\xC9\xCD\xBB M\x81ller \x01"), "╔═╗ Müller ☺");
  // The length is given because the text begins with a zero byte, where a plain literal would end.
  EXPECT_EQ(cp437_to_utf8(std::string("\0\x1b", 2)), " ←");
}

// One bad character refuses the whole string. The expected name is split before "ez" because the e
// would otherwise be read as another digit of the hex escape.
TEST(Cp437, Utf8ToBytes) {
  struct Case {
    const char* name;
    std::string utf8;
    std::optional<std::string> want;
  } cases[] = {
      {"ascii", "Smith", "Smith"},
      {"accents", "Müller Ñuñez",
       "M\x81ller \xA5u\xA4"
       "ez"},
      {"box", "╚═╝", "\xC8\xCD\xBC"},
      {"no cp437 byte", "€", std::nullopt},
      {"truncated sequence", "\xC3", std::nullopt},
      {"overlong slash", "\xC0\xAF", std::nullopt},
      {"lone continuation", "\x80", std::nullopt},
      {"surrogate", "\xED\xA0\x80", std::nullopt},
  };
  for (const Case& t : cases) {
    SCOPED_TRACE(t.name);
    EXPECT_EQ(utf8_to_cp437(t.utf8), t.want);
  }
}

}  // namespace
}  // namespace tav
