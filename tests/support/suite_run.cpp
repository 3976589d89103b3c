/*
 * Runs the suite in-process under a scripted console and a fixed clock, and gathers what it left
 * behind. run_suite_with() installs the programs and sets the clock variable before the suite
 * starts, then copies the console's record into the result after run_suite() returns. The result's
 * text methods work on those copies, so they stay usable once the console is gone.
 */
#include "tests/support/suite_run.h"

#include <cstdlib>

#include "app/registry.h"
#include "common/frame/switcher.h"
#include "common/platform/script_console.h"

namespace tav::test {

namespace {

// Sets an environment variable for the life of the object and restores it afterwards.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::string& value) : name_(name) {
    // The value is copied because setenv may invalidate the pointer from getenv. old_ stays empty
    // only when the variable was not set, so the destructor can tell that from a variable set to
    // "".
    if (const char* old = std::getenv(name)) old_ = old;
    setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() {
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  // Only the pointer is kept, so the name must outlive the object, as a string literal does.
  const char* name_;
  std::optional<std::string> old_;
};

// The registry, or the part of it that `only` names (kept alive for the run).
void install_programs(const std::vector<std::string>& only) {
  static std::vector<ProgramEntry> chosen;
  if (only.empty()) {
    install_suite_programs(suite_registry());
    return;
  }
  chosen.clear();
  // The registry is the outer loop, so its order is kept whatever the order of `only`; a name it
  // does not hold adds nothing.
  for (const ProgramEntry& entry : suite_registry())
    for (const std::string& name : only)
      if (name == entry.name) chosen.push_back(entry);
  install_suite_programs(chosen);
}

}  // namespace

std::string SuiteResult::row(int n, int r) const {
  if (snapshots.empty() || r < 1 || r > Screen::kRows) return "";
  const std::string& shot =
      n < 1 || n > static_cast<int>(snapshots.size()) ? snapshots.back() : snapshots[n - 1];
  size_t start = 0;
  // Row r starts after r - 1 line feeds; a snapshot with fewer of them yields an empty row.
  for (int i = 1; i < r && start != std::string::npos; ++i) {
    start = shot.find('\n', start);
    if (start != std::string::npos) ++start;
  }
  if (start == std::string::npos) return "";
  return shot.substr(start, shot.find('\n', start) - start);
}

std::string SuiteResult::text_at(int n, int r, int col, int len) const {
  const std::string line = row(n, r);
  std::string out;
  int column = 0;
  for (size_t i = 0; i < line.size(); ++i) {
    const auto c = static_cast<unsigned char>(line[i]);
    // Continuation bytes leave column unchanged, so they are kept or dropped with their first
    // byte: with col 2 and len 1, a two-byte second character is copied whole.
    if ((c & 0xC0) != 0x80) ++column;  // the first byte of a character
    if (column >= col + len) break;
    if (column >= col) out.push_back(line[i]);
  }
  return out;
}

SuiteResult run_suite_with(const SuiteRun& run) {
  install_programs(run.only);
  ScopedEnv now("TAVRENNA_NOW", run.now);
  ScriptConsole console(run.keys);
  console.set_monochrome(run.monochrome);
  Host fresh_host;
  Host& h = run.host ? *run.host : fresh_host;

  SuiteResult result;
  // The starting block is copied, so the caller's SuiteRun can be used again for another run.
  if (run.block) result.block = *run.block;
  Context ctx{result.block, console, h};
  result.exit_status = run_suite(ctx, run.program);
  result.log = console.log_text();
  result.snapshots = console.snapshots();
  result.tones = console.tone_count();
  result.script_ended = console.ended();
  result.screen = console.screen();
  return result;
}

}  // namespace tav::test
