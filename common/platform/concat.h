// Text built from pieces by appending them in turn. The suite writes `concat("F", number)`
// rather than `"F" + std::to_string(n)`: that operator+ inserts at the front of its right
// operand, which GCC 12's -O3 inlining reports as an overlapping copy (-Wrestrict).
#pragma once

#include <string>
#include <string_view>

namespace tav {

template <typename... Pieces>
std::string concat(const Pieces&... pieces) {
  std::string out;
  (out.append(std::string_view(pieces)), ...);
  return out;
}

}  // namespace tav
