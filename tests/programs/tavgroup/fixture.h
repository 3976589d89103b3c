// TAVGROUP runs in-process on the script console, on the family group fixture at width 132.
#pragma once

#include <string>

#include "tests/support/family_group_fixture.h"

namespace tav::tavgroup::test {

class GroupTest : public tav::test::FamilyGroupTest {
 protected:
  GroupTest() : FamilyGroupTest("TAVGROUP", 132) {}
};

using tav::test::select_one;
using tav::test::select_range;

// F4 to the report file: destination 3 and the file name as offered.
inline std::string to_file() {
  return "F4 \"3\" ENTER ";
}

inline void expect_golden(const std::string& name, const std::string& actual) {
  tav::test::expect_golden("tavgroup", name, actual);
}

}  // namespace tav::tavgroup::test
