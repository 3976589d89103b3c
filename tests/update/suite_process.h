// The built executable as a real child process in a folder of its own: a key script, a screen
// log, a fixed clock and extra environment (TAVRENNA_KILL_AT_WRITE=n to be killed with SIGKILL
// at its n-th write). Started and awaited apart, so that two can run at once.
#pragma once

#include <sys/types.h>

#include <string>
#include <vector>

namespace tav::test {

struct ProcessRun {
  std::string folder;            // the current folder of the child
  std::string keys;              // key script text
  std::string tag = "run";       // names the script and log files: keys-<tag>, log-<tag>
  std::vector<std::string> env;  // extra "NAME=value" entries
};

struct ProcessResult {
  bool killed = false;  // ended by SIGKILL
  int exit_status = -1;
  std::string log;  // the screen log
};

// The executable's path; empty when it is not built.
std::string suite_executable();
pid_t start_suite_process(const ProcessRun& run);
ProcessResult wait_suite_process(pid_t pid, const ProcessRun& run);
inline ProcessResult run_suite_process(const ProcessRun& run) {
  return wait_suite_process(start_suite_process(run), run);
}

}  // namespace tav::test
