// Relationship words: the blood relationship of a person to the base, from the generation
// of their common ancestor (AGL: 0 the base, -1 a parent, ...) and the person's own
// generation (RGL = AGL + DGL), under common-law or civil-law counting of cousins. One
// implementation serves the relative report's RELATION column and the family group reports.
#pragma once

#include <string>

namespace tav::rel {

inline constexpr int kRelationWidth = 12;

// The decimal digits of |n|, without sign or blanks.
std::string num_text(long long n);

// The prefix for k generations: none for 1, "g" for 2, "gg" for 3, "g" + (k - 2) + "g" from 4
// ("g2gSon" is the 2nd great-grandson).
std::string generation_prefix(int k);

// The 12-character relationship word, blank-padded and cut at 12 ("gMother", "Nephew",
// "2C1R"); all blanks for the base. `sex` "M" takes the male word, anything else the female.
std::string relation_name(int AGL, int RGL, char sex, bool civil);

}  // namespace tav::rel
