/*
 * Makes a uniquely named folder, enters it, and undoes both on destruction. The current folder
 * belongs to the whole process, so objects that overlap must end in the reverse order of their
 * creation.
 */
#include "tests/support/temp_dir.h"

#include <stdlib.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace tav::test {

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "tavrenna-test-XXXXXX").string();
  // mkdtemp writes the final name over the X's in pattern, which is why path_ is taken from it
  // afterwards.
  if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a temporary folder");
  path_ = pattern;
  previous_ = std::filesystem::current_path().string();
  std::filesystem::current_path(path_);
}

TempDir::~TempDir() {
  std::error_code ec;
  // The folder is left before it is removed, and the error_code overloads keep a failure from
  // throwing out of the destructor.
  std::filesystem::current_path(previous_, ec);
  std::filesystem::remove_all(path_, ec);
}

std::string TempDir::file(std::string_view name) const {
  return path_ + "/" + std::string(name);
}

void TempDir::write(std::string_view name, std::string_view bytes) const {
  std::ofstream out(file(name), std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// A file that cannot be opened reads as "", the same as an empty one; exists() tells a missing
// file apart.
std::string TempDir::read(std::string_view name) const {
  std::ifstream in(file(name), std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

bool TempDir::exists(std::string_view name) const {
  return std::filesystem::exists(file(name));
}

}  // namespace tav::test
