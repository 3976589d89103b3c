// Starting other programs: an interactive shell, a command line through /bin/sh (only for
// the date calculator), and outside programs with an argument list, never through a shell.
// Children get the default signal dispositions back; the suite ignores Ctrl+C and
// Ctrl+Backslash while it waits so that they reach only the child.
#include <fcntl.h>
#include <limits.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#include "common/platform/concat.h"
#include "common/platform/host_internal.h"

extern char** environ;

namespace tav {
namespace host_internal {
namespace {

// environ with `extra` ("NAME=value") added, replacing entries of the same names.
std::vector<std::string> merged_environment(const std::vector<std::string>& extra) {
  std::vector<std::string> out;
  for (char** e = environ; e && *e; ++e) {
    std::string entry = *e;
    std::string name = entry.substr(0, entry.find('='));
    bool replaced = false;
    for (const std::string& x : extra) {
      if (x.substr(0, x.find('=')) == name) replaced = true;
    }
    if (!replaced) out.push_back(std::move(entry));
  }
  out.insert(out.end(), extra.begin(), extra.end());
  return out;
}

std::vector<char*> c_strings(std::vector<std::string>& v) {
  std::vector<char*> out;
  for (std::string& s : v) out.push_back(s.data());
  out.push_back(nullptr);
  return out;
}

// Runs in the child between fork and exec: only async-signal-safe calls.
[[noreturn]] void child_exec(char** argv, char** envp, bool search_path, int in, int out, int err,
                             int report_fd) {
  for (int sig : {SIGPIPE, SIGINT, SIGQUIT, SIGTERM, SIGHUP, SIGTSTP, SIGCHLD}) {
    ::signal(sig, SIG_DFL);
  }
  sigset_t none;
  sigemptyset(&none);
  ::sigprocmask(SIG_SETMASK, &none, nullptr);
  if (in >= 0) ::dup2(in, 0);
  if (out >= 0) ::dup2(out, 1);
  if (err >= 0) ::dup2(err, 2);
  if (search_path) {
    ::execvpe(argv[0], argv, envp);
  } else {
    ::execve(argv[0], argv, envp);
  }
  int e = errno;
  ssize_t ignored = ::write(report_fd, &e, sizeof e);
  (void)ignored;
  ::_exit(127);
}

}  // namespace

pid_t spawn(const std::vector<std::string>& argv, const std::vector<std::string>& env,
            bool search_path, int stdin_fd, int stdout_fd, int stderr_fd) {
  if (argv.empty() || argv[0].empty()) {
    errno = ENOENT;
    return -1;
  }
  // With SIGCHLD ignored (inherited so) the child's status could not be waited for.
  struct sigaction chld {};
  if (::sigaction(SIGCHLD, nullptr, &chld) == 0 && chld.sa_handler == SIG_IGN) {
    ::signal(SIGCHLD, SIG_DFL);
  }
  std::vector<std::string> args = argv;
  std::vector<std::string> envs = merged_environment(env);
  std::vector<char*> c_args = c_strings(args), c_env = c_strings(envs);
  // The exec error, if any, comes back through a pipe that closes on a successful exec.
  int report[2];
  if (::pipe2(report, O_CLOEXEC) != 0) return -1;
  pid_t pid = ::fork();
  if (pid < 0) {
    int e = errno;
    ::close(report[0]);
    ::close(report[1]);
    errno = e;
    return -1;
  }
  if (pid == 0) {
    child_exec(c_args.data(), c_env.data(), search_path, stdin_fd, stdout_fd, stderr_fd, report[1]);
  }
  ::close(report[1]);
  int child_errno = 0;
  ssize_t n;
  do {
    n = ::read(report[0], &child_errno, sizeof child_errno);
  } while (n < 0 && errno == EINTR);
  ::close(report[0]);
  if (n == static_cast<ssize_t>(sizeof child_errno)) {
    (void)wait_child(pid);
    errno = child_errno;
    return -1;
  }
  return pid;
}

int wait_child(pid_t pid) {
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) return -1;
  }
  if (WIFEXITED(status)) return WEXITSTATUS(status);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return -1;
}

}  // namespace host_internal

namespace {

// Runs a child in the foreground with Ctrl+C and Ctrl+\ reaching only the child.
int run_foreground(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                   bool search_path) {
  struct sigaction ignore {
  }, old_int{}, old_quit{};
  ignore.sa_handler = SIG_IGN;
  sigemptyset(&ignore.sa_mask);
  ::sigaction(SIGINT, &ignore, &old_int);
  ::sigaction(SIGQUIT, &ignore, &old_quit);
  pid_t pid = host_internal::spawn(argv, env, search_path, -1, -1, -1);
  int status = pid < 0 ? -1 : host_internal::wait_child(pid);
  ::sigaction(SIGINT, &old_int, nullptr);
  ::sigaction(SIGQUIT, &old_quit, nullptr);
  return status;
}

bool is_executable_file(const std::string& path) {
  struct stat st;
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && ::access(path.c_str(), X_OK) == 0;
}

std::string own_folder() {
  char buf[PATH_MAX];
  ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return "";
  std::string path(buf, static_cast<size_t>(n));
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? "" : path.substr(0, slash);
}

}  // namespace

namespace {

// Read by the interactive shell at its start: the screen says "enter the command EXIT", so
// EXIT in capitals leaves the shell as exit does. Bash reads it instead of ~/.bashrc, which
// it therefore reads first; POSIX shells (dash, ksh, sh) find it through ENV.
constexpr char kShellStartup[] =
    "if [ -n \"$BASH_VERSION\" ] && [ -f \"$HOME/.bashrc\" ]; then . \"$HOME/.bashrc\"; fi\n"
    "EXIT() { exit \"$@\"; }\n";

// A fresh file holding kShellStartup; empty when none can be made.
std::string write_shell_startup() {
  const char* tmp = std::getenv("TMPDIR");
  std::string path = std::string(tmp && *tmp ? tmp : "/tmp") + "/tavrenna-shell-XXXXXX";
  const int fd = ::mkstemp(path.data());
  if (fd < 0) return "";
  const size_t length = sizeof kShellStartup - 1;
  const bool written = ::write(fd, kShellStartup, length) == static_cast<ssize_t>(length);
  ::close(fd);
  if (!written) {
    ::unlink(path.c_str());
    return "";
  }
  return path;
}

}  // namespace

int Host::run_interactive_shell() {
  const char* shell = std::getenv("SHELL");
  std::string path = shell && *shell ? shell : "/bin/sh";
  const std::string startup = write_shell_startup();
  std::vector<std::string> argv{path};
  std::vector<std::string> env;
  if (!startup.empty()) {
    const std::string base = path.substr(path.rfind('/') + 1);
    if (base == "bash") argv.insert(argv.end(), {"--rcfile", startup});
    env.push_back("ENV=" + startup);
  }
  argv.push_back("-i");  // interactive even when its input is not a terminal
  const int status = run_foreground(argv, env, false);
  if (!startup.empty()) ::unlink(startup.c_str());
  return status;
}

// The suite's own folder goes first on the shell's PATH: the date calculator is a link
// beside the executable, wherever the suite was started from.
int Host::run_shell_command(const std::string& command_line) {
  std::vector<std::string> env;
  if (std::string own = own_folder(); !own.empty()) {
    const char* path = std::getenv("PATH");
    const bool more = path != nullptr && *path != 0;
    env.push_back(concat("PATH=", own, more ? ":" : "", more ? path : ""));
  }
  return run_foreground({"/bin/sh", "-c", command_line}, env, false);
}

std::optional<std::string> Host::find_program(std::string_view name) const {
  std::string lower;
  for (char c : name) {
    if (c == ' ') continue;
    if (c == '/' || c == '\\' || c == '\0') return std::nullopt;  // a name, never a path
    lower.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  }
  if (lower.empty() || lower == "." || lower == "..") return std::nullopt;
  std::vector<std::string> folders;
  if (std::string own = own_folder(); !own.empty()) folders.push_back(own);
  const char* path = std::getenv("PATH");
  std::string list = path ? path : "/usr/local/bin:/usr/bin:/bin";
  size_t start = 0;
  while (start <= list.size()) {
    size_t colon = list.find(':', start);
    if (colon == std::string::npos) colon = list.size();
    std::string folder = list.substr(start, colon - start);
    folders.push_back(folder.empty() ? "." : folder);
    start = colon + 1;
  }
  for (const std::string& folder : folders) {
    std::string candidate = folder + "/" + lower;
    if (is_executable_file(candidate)) return candidate;
  }
  return std::nullopt;
}

int Host::run_program(const std::string& path, const std::vector<std::string>& args,
                      const std::vector<std::string>& env) {
  std::vector<std::string> argv{path};
  argv.insert(argv.end(), args.begin(), args.end());
  return run_foreground(argv, env, false);
}

}  // namespace tav
