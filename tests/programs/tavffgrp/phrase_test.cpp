// A phrase against a plain model of it: a 255-column line that each piece is written into
// at its position, the position found by searching the whole line. Random pieces of letters
// and blanks (runs inside them, trailing blanks, overwrites after an early run, the cut at
// column 255) must give the same text and the same length to flow.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

#include "programs/tavffgrp/running_text.h"

namespace tav::tavffgrp::test {
namespace {

struct PlainPhrase {
  std::string text = std::string(kTextWidth, ' ');
  int p = 1;
  bool empty = true;

  static size_t run_at(const std::string& t, size_t from, int n) {
    if (n <= 0) return std::min(from, t.size());
    for (size_t i = from; i + static_cast<size_t>(n) <= t.size(); ++i) {
      if (t.compare(i, static_cast<size_t>(n), std::string(static_cast<size_t>(n), ' ')) == 0)
        return i;
    }
    return t.size();
  }
  void put(const std::string& piece, int gap, int run) {
    const int at = empty ? 1 : p + gap;
    if (at > kTextWidth) return;
    const size_t from = static_cast<size_t>(at - 1);
    text.replace(from, std::min(piece.size(), text.size() - from), piece, 0,
                 std::min(piece.size(), text.size() - from));
    empty = false;
    p = static_cast<int>(run_at(text, from, run)) + 1;
  }
  // Up to the first run of five blanks, or to the last non-blank.
  size_t flow_length() const {
    const size_t last = text.find_last_not_of(' ');
    return std::min(run_at(text, 0, 5), last == std::string::npos ? 0 : last + 1);
  }
};

TEST(Phrase, MatchesThePlainModel) {
  std::mt19937 random(15);
  for (int trial = 0; trial < 2000; ++trial) {
    Phrase phrase;
    PlainPhrase plain;
    const int pieces = 1 + static_cast<int>(random() % 12);
    for (int k = 0; k < pieces; ++k) {
      std::string piece(random() % 60, ' ');
      const unsigned blanks = random() % 60;
      for (char& c : piece) c = random() % 100 < blanks ? ' ' : 'a' + static_cast<char>(k);
      const int gap = static_cast<int>(random() % 3);
      // Half the trials search only for the runs the report uses (two and three blanks).
      const int run = static_cast<int>(trial % 2 == 0 ? random() % 7 : 2 + random() % 2);
      phrase.put(piece, gap, run);
      plain.put(piece, gap, run);
      std::string text(phrase.text());
      text.resize(kTextWidth, ' ');
      ASSERT_EQ(text, plain.text) << "trial " << trial << " piece " << k;
      ASSERT_EQ(phrase.flow_length(), plain.flow_length()) << "trial " << trial << " piece " << k;
    }
    phrase.clear();
    EXPECT_EQ(phrase.text(), "");
  }
}

}  // namespace
}  // namespace tav::tavffgrp::test
