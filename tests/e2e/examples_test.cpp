// The key scripts of examples/ run end to end: each in a fresh folder with the database its
// header names, through the real executable on the script console, with a fixed clock. The
// run must end by itself with status 0, and its screen log (its SNAP screens and tones) (and every file the header lists)
// must match the golden copies in tests/golden/examples/.
//
// Header lines of an example (comments at the top of the script):
//   # database: new        an empty database made by tavnewdb (or "demo": the demo family)
//   # copy: X.GED Y.GED     examples/X.GED copied into the folder as Y.GED before the run
//   # files: A.TXT B.GED   files the run writes, compared with tests/golden/examples/<name>.<file>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/report_checks.h"
#include "tests/support/temp_dir.h"

namespace tav {
namespace {

namespace fs = std::filesystem;

const fs::path kExamples = fs::path(TAV_SOURCE_DIR) / "examples";

std::string read_file(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The value of header line "# <key>: value", or empty.
std::string header_value(const std::string& script, const std::string& key) {
  std::istringstream lines(script);
  const std::string prefix = "# " + key + ":";
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind(prefix, 0) == 0) {
      const size_t start = line.find_first_not_of(' ', prefix.size());
      return start == std::string::npos ? "" : line.substr(start);
    }
  }
  return "";
}

std::vector<std::string> words(const std::string& text) {
  std::istringstream in(text);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

// The examples found when the build was configured (example_names.inc is generated).
std::vector<std::string> example_names() {
  std::vector<std::string> names = {
#include "example_names.inc"
  };
  if (names.empty()) names.push_back("none");  // keeps the suite instantiated
  return names;
}

// Runs `command` in the current folder; its exit status, or -1.
int run(const std::string& command) {
  const int status = std::system(command.c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class Example : public testing::TestWithParam<std::string> {};

TEST_P(Example, RunsToItsEndAndMatchesItsGoldenFiles) {
  const std::string name = GetParam();
  const fs::path script = kExamples / (name + ".keys");
  if (!fs::exists(script)) GTEST_SKIP() << "no examples yet";
  const std::string text = read_file(script);
  const std::string bin = TAV_BINARY_DIR;

  test::TempDir dir;
  const std::string database = header_value(text, "database");
  if (database == "new") {
    ASSERT_EQ(run(bin + "/tavnewdb >/dev/null"), 0);
  } else if (database == "demo") {
    ASSERT_EQ(run(bin + "/tavdemo >/dev/null"), 0);
  } else {
    FAIL() << script << ": header line \"# database: new\" or \"# database: demo\" missing";
  }

  const std::vector<std::string> copy = words(header_value(text, "copy"));
  if (copy.size() == 2) fs::copy_file(kExamples / copy[0], dir.file(copy[1]));

  const std::string log = dir.file("screen.log");
  const std::string command = "TAVRENNA_KEYS='" + script.string() + "' TAVRENNA_SCREEN_LOG='" +
                              log + "' TAVRENNA_NOW='1992-04-01 09:30:00' " + bin +
                              "/tavrenna </dev/null >/dev/null 2>&1";
  ASSERT_EQ(run(command), 0) << name;
  test::expect_golden_file("examples", name + ".log", read_file(log));
  for (const std::string& file : words(header_value(text, "files"))) {
    ASSERT_TRUE(dir.exists(file)) << name << " did not write " << file;
    test::expect_golden_file("examples", name + "." + file, dir.read(file));
  }
}

// "new-family" runs as the test Examples/Example.../new_family.
std::string test_name(const testing::TestParamInfo<std::string>& example) {
  std::string id = example.param;
  std::replace_if(id.begin(), id.end(), [](unsigned char c) { return !std::isalnum(c); }, '_');
  return id;
}

INSTANTIATE_TEST_SUITE_P(Examples, Example, testing::ValuesIn(example_names()), test_name);

}  // namespace
}  // namespace tav
