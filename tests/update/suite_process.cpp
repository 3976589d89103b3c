/*
 * Runs the suite executable through fork and execve. Starting writes the key script and passes its
 * path in the environment; waiting reaps the child, then reads its log. Both derive the file names
 * from folder and tag, so they need the same ProcessRun, and overlapping runs in one folder need
 * different tags.
 */
#include "tests/update/suite_process.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace tav::test {
namespace {

std::string read_whole(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

}  // namespace

std::string suite_executable() {
  const std::string exe = TAV_BINARY_DIR "/tavrenna";
  return std::filesystem::exists(exe) ? exe : "";
}

pid_t start_suite_process(const ProcessRun& run) {
  const std::string keys = run.folder + "/keys-" + run.tag;
  const std::string log = run.folder + "/log-" + run.tag;
  {
    // The inner scope closes the stream, so the whole script is written before the child starts.
    std::ofstream out(keys, std::ios::binary | std::ios::trunc);
    out << run.keys;
  }
  // A log left by an earlier run with this tag could otherwise pass for this run's.
  std::filesystem::remove(log);
  std::vector<std::string> env = {"TAVRENNA_KEYS=" + keys, "TAVRENNA_SCREEN_LOG=" + log,
                                  "TAVRENNA_NOW=1992-04-01 10:00:00", "PATH=/usr/bin:/bin"};
  env.insert(env.end(), run.env.begin(), run.env.end());
  const std::string exe = suite_executable();
  const pid_t pid = ::fork();
  if (pid == 0) {
    // Exit status 126 means the folder could not be entered, 127 that execve failed.
    if (::chdir(run.folder.c_str()) != 0) ::_exit(126);
    const int null = ::open("/dev/null", O_RDWR);
    ::dup2(null, 0);
    ::dup2(null, 1);
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    char* argv[] = {const_cast<char*>(exe.c_str()), nullptr};
    ::execve(exe.c_str(), argv, envp.data());
    ::_exit(127);
  }
  return pid;
}

ProcessResult wait_suite_process(pid_t pid, const ProcessRun& run) {
  ProcessResult r;
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  // Death by another signal leaves killed false and exit_status at -1.
  r.killed = WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
  if (WIFEXITED(status)) r.exit_status = WEXITSTATUS(status);
  r.log = read_whole(run.folder + "/log-" + run.tag);
  return r;
}

}  // namespace tav::test
