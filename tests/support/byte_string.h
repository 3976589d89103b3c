// Byte strings written as lists of numbers, for record and file contents in tests.
#pragma once

#include <initializer_list>
#include <string>

namespace tav::test {

// The bytes 0-255 given, as a string.
inline std::string bytes(std::initializer_list<int> values) {
  std::string out;
  for (int v : values) out.push_back(static_cast<char>(v));
  return out;
}

}  // namespace tav::test
