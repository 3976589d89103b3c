// TAVFFGRP runs in-process on the script console, on the family group fixture at width 80.
#pragma once

#include <string>

#include "tests/support/family_group_fixture.h"

namespace tav::tavffgrp::test {

class FreeFormTest : public tav::test::FamilyGroupTest {
 protected:
  FreeFormTest() : FamilyGroupTest("TAVFFGRP", 80) {}
};

using tav::test::select_one;
using tav::test::select_range;

// Destination 3 (the report file) and the file name as offered.
inline std::string to_file() {
  return "\"3\" ENTER ";
}

inline void expect_golden(const std::string& name, const std::string& actual) {
  tav::test::expect_golden("tavffgrp", name, actual);
}

}  // namespace tav::tavffgrp::test
