/*
 * Chooses the relationship word by cases on the two generation numbers, from direct lines through
 * siblings and their descendants to aunts and uncles, with cousins as the remainder. The order
 * counts, as later tests rely on earlier ones having returned.
 */
#include "common/relatives/relation_name.h"

#include <algorithm>
#include <cstdlib>

#include "common/platform/concat.h"

namespace tav::rel {

std::string num_text(long long n) {
  // Negated as unsigned, because -n would overflow for the lowest long long.
  const unsigned long long magnitude =
      n < 0 ? 0ULL - static_cast<unsigned long long>(n) : static_cast<unsigned long long>(n);
  return std::to_string(magnitude);
}

std::string generation_prefix(int k) {
  if (k <= 1) return "";
  if (k == 2) return "g";
  if (k == 3) return "gg";
  return concat("g", num_text(k - 2), "g");
}

namespace {

std::string word_of(int AGL, int RGL, bool male, bool civil) {
  const int DGL = RGL - AGL;
  if (AGL == 0) {
    if (RGL == 0) return "";
    return generation_prefix(RGL) + (male ? "Son" : "Daughter");
  }
  if (DGL == 0) return generation_prefix(-AGL) + (male ? "Father" : "Mother");
  if (AGL == -1) {
    if (RGL <= 0) return male ? "Brother" : "Sister";
    return generation_prefix(RGL) + (male ? "Nephew" : "Niece");
  }
  if (DGL <= 1) return generation_prefix(-AGL - 1) + (male ? "Uncle" : "Aunt");
  // Cousins: degree n from the shorter line, removal m from the difference in generations.
  const int n = std::min(-AGL, DGL) - 1;
  // For AGL -2 and DGL 3, n is 1 and m is 1, which gives "1C1R", or "2Cousin" under civil law.
  const int m = std::abs(RGL);
  if (civil) return num_text(2LL * n + m - 1) + "Cousin";
  if (m == 0) return n == 1 ? "Cousin" : num_text(n) + "Cousin";
  return num_text(n) + "C" + num_text(m) + "R";
}

}  // namespace

std::string relation_name(int AGL, int RGL, char sex, bool civil) {
  std::string word = word_of(AGL, RGL, sex == 'M', civil);
  word.resize(kRelationWidth, ' ');
  return word;
}

}  // namespace tav::rel
