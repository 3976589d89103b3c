// The character sets of transfer files and their conversion to code page 437, the suite's
// one text encoding. The import converts every line before any field is cut to its width;
// a character that code page 437 lacks becomes its plain letter (ł to l, ő to ö) or "?".
#pragma once

#include <string>
#include <string_view>

namespace tav::tavgedcm {

enum class Charset {
  kCp437,  // IBMPC, and the files the PAF dialects write (no CHAR line): taken as they are
  kUtf8,
  kAnsel,
  kCp1252,  // ANSI, WINDOWS
  kAscii,
  kMacRoman,
};

// The character set a header "CHAR" value names; unknown names keep `fallback`.
Charset charset_from_name(std::string_view name, Charset fallback);

// Line text in `from` as code page 437. Bytes that are not valid in `from` become "?".
std::string to_cp437(std::string_view text, Charset from);

// One Unicode character as code page 437 text: itself, its plain form, or "?".
std::string cp437_for(char32_t c);

}  // namespace tav::tavgedcm
