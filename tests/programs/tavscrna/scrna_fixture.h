// Runs TAVSCRNA in-process through the setup programs' fixture (tests/support).
#pragma once

#include "common/frame/program.h"
#include "tests/support/setup_program_fixture.h"

namespace tav::tavscrna {
Transfer run(Context& ctx);
}

namespace tav::test {

class ScreenTest : public SetupProgramTest {
 protected:
  ScreenTest() : SetupProgramTest(&tavscrna::run) {}
};

}  // namespace tav::test
