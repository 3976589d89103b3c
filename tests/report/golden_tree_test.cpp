// The golden files in the repository: a failed comparison leaves a ".actual" file beside its
// golden file to read, and such a file must never be committed.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <string>

namespace tav::test {
namespace {

TEST(GoldenTree, NoActualFileIsCommitted) {
  const std::string source = TAV_SOURCE_DIR;
  if (!std::filesystem::exists(source + "/.git")) GTEST_SKIP() << "not a git working copy";
  const std::string command = "git -C '" + source + "' ls-files -- '*.actual' 2>/dev/null";
  FILE* pipe = popen(command.c_str(), "r");
  ASSERT_NE(pipe, nullptr);
  std::string listed;
  std::array<char, 256> buffer{};
  while (fgets(buffer.data(), static_cast<int>(buffer.size()), pipe) != nullptr)
    listed += buffer.data();
  if (pclose(pipe) != 0) GTEST_SKIP() << "git is not available";
  EXPECT_EQ(listed, "") << "remove these with git rm";
}

}  // namespace
}  // namespace tav::test
