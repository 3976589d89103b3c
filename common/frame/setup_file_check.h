// The setup programs' check that the configuration file is there before they load or save
// one of its records: while it cannot be opened for reading, line 25 asks for the diskette
// that holds it.
#pragma once

#include "common/frame/program.h"

namespace tav {

// Opens the configuration file (file-name entry 1) for reading and closes it again. While
// that fails, line 25 shows "Place diskette with " + name + " in default drive..." from
// column 14 and one key is read: Escape gives up (false), any other key retries. Line 25 is
// cleared after the prompt.
bool config_file_present(Context& ctx);

}  // namespace tav
