// The Soundex code of a surname: the first letter and up to three digits of the sounds that
// follow it, so that names spelt differently but spoken alike ("Smith", "Smyth") share a code.
// The data validation compares the codes of father and child; the data-entry program's
// find falls back to them when no surname matches exactly.
#pragma once

#include <string>
#include <string_view>

namespace tav::db {

// The four-character Soundex code of a surname field ("Smith" "S530"; no letter: "0000").
// Leading characters that are not letters are skipped; the code stops at the first
// character after them that is not a letter.
std::string soundex(std::string_view surname);

}  // namespace tav::db
