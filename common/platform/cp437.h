// Code page 437, the character set of the suite's screens and files: the glyph of every
// byte (0-31 and 127 as the PC draws them, box drawing, blocks, accented letters) and the
// way back from a Unicode character to its byte, for typed letters and key scripts.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tav {

// The glyph that the PC shows for `byte` (0 shows as a blank).
char32_t cp437_to_unicode(uint8_t byte);
// The byte whose glyph is `c`; nothing when code page 437 has no such character.
std::optional<uint8_t> unicode_to_cp437(char32_t c);

// Appends `c` encoded as UTF-8.
void append_utf8(std::string& out, char32_t c);
// Each byte of `bytes` as its glyph in UTF-8 (a screen row for the screen log).
std::string cp437_to_utf8(std::string_view bytes);

// Decodes the UTF-8 character at text[*pos] and moves *pos past it. A malformed or
// truncated sequence gives nothing and moves *pos one byte on.
std::optional<char32_t> next_utf8(std::string_view text, size_t* pos);
// UTF-8 text as code page 437 bytes; nothing when a character is malformed or has no byte.
std::optional<std::string> utf8_to_cp437(std::string_view text);

}  // namespace tav
