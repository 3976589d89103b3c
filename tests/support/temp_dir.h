// A fresh temporary folder that is the current folder for the life of the object, so the
// suite's relative DOS names ("TAVREN.DAT", "C:TAVREN  .NAM") land in it; the previous
// current folder is restored and the folder removed with everything in it afterwards.
#pragma once

#include <string>
#include <string_view>

namespace tav::test {

class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  const std::string& path() const { return path_; }
  // Host path of a file inside the folder.
  std::string file(std::string_view name) const;
  // Writes or reads a whole file inside the folder (binary).
  void write(std::string_view name, std::string_view bytes) const;
  std::string read(std::string_view name) const;
  bool exists(std::string_view name) const;

 private:
  std::string path_;
  std::string previous_;
};

}  // namespace tav::test
