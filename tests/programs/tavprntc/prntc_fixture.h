// Runs TAVPRNTC in-process through the setup programs' fixture (tests/support).
#pragma once

#include "common/frame/program.h"
#include "tests/support/setup_program_fixture.h"

namespace tav::tavprntc {
Transfer run(Context& ctx);
}

namespace tav::test {

class PrinterTest : public SetupProgramTest {
 protected:
  PrinterTest() : SetupProgramTest(&tavprntc::run) {}
};

}  // namespace tav::test
