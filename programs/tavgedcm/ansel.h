// ANSEL (ANSI Z39.47, with the GEDCOM additions): the character set of older transfer files.
// Its diacritics are separate bytes written before the letter they belong to; decoding puts
// them after it and composes the pair where Unicode has one character for it.
#pragma once

#include <string>
#include <string_view>

namespace tav::tavgedcm {

// ANSEL bytes as Unicode text; undefined bytes become "?".
std::u32string decode_ansel(std::string_view text);

}  // namespace tav::tavgedcm
