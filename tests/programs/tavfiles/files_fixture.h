// Runs TAVFILES in-process through the setup programs' fixture (tests/support).
#pragma once

#include "common/frame/program.h"
#include "tests/support/setup_program_fixture.h"

namespace tav::tavfiles {
Transfer run(Context& ctx);
}

namespace tav::test {

class FilesTest : public SetupProgramTest {
 protected:
  FilesTest() : SetupProgramTest(&tavfiles::run) {}
};

}  // namespace tav::test
