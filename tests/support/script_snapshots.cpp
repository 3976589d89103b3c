/*
 * Finds one line of the first snapshot by counting line feeds, then cuts it to the part a test
 * compares.
 */
#include "tests/support/script_snapshots.h"

namespace tav::test {

std::string line25_at_first_key(const ScriptConsole& console, int column) {
  if (console.snapshots().empty()) return "<no snapshot>";
  const std::string& snap = console.snapshots()[0];
  size_t start = 0;
  for (int r = 1; r < 25; ++r) start = snap.find('\n', start) + 1;
  std::string s = snap.substr(start, snap.find('\n', start) - start);
  s = s.substr(static_cast<size_t>(column - 1));
  // On an all-blank rest find_last_not_of gives npos, and npos + 1 wraps to 0, so the result is
  // empty.
  return s.substr(0, s.find_last_not_of(' ') + 1);
}

}  // namespace tav::test
