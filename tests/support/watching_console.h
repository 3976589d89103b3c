// A script console that notes, whenever a key is asked for, line 25 and what a file holds
// on disk at that moment: what a user who closed the terminal at that prompt keeps.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "common/platform/script_console.h"
#include "tests/support/temp_dir.h"

namespace tav::test {

class WatchingConsole : public ScriptConsole {
 public:
  WatchingConsole(std::string_view script, const TempDir& dir, std::string file)
      : ScriptConsole(script), dir_(dir), file_(std::move(file)) {}

  struct Seen {
    std::string line25;
    std::string file;  // empty when the file is not there
  };
  Key read_key(const std::function<void()>& idle = {}) override {
    seen.push_back({screen().row_text(25), dir_.exists(file_) ? dir_.read(file_) : ""});
    return ScriptConsole::read_key(idle);
  }
  // What the file held whenever line 25 held `text`.
  std::vector<std::string> files_at(std::string_view text) const {
    std::vector<std::string> out;
    for (const Seen& s : seen)
      if (s.line25.find(text) != std::string::npos) out.push_back(s.file);
    return out;
  }
  std::vector<Seen> seen;

 private:
  const TempDir& dir_;
  std::string file_;
};

}  // namespace tav::test
