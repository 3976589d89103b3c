// The transfer file being written: lines are collected in memory and handed to the host file
// in large pieces. The first write error is kept and every later line is dropped, so a job
// checks the status between records and reports the error once.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "common/platform/host.h"

namespace tav::tavgedcm {

class GedWriter {
 public:
  // `file` may be null (the text is only collected, for tests). With `utf8` set, the code
  // page 437 text of every line is written as UTF-8.
  explicit GedWriter(HostFile* file, bool utf8 = false) : file_(file), utf8_(utf8) {}

  // Level, one space, `text`, CR LF.
  void line(int level, std::string_view text);
  // Text that already holds its line ends.
  void raw(std::string_view text);
  // Writes what is collected; the first error of the job.
  Status flush();
  const Status& status() const { return status_; }
  // Everything written so far when there is no file (tests).
  const std::string& collected() const { return all_; }

 private:
  HostFile* file_;
  bool utf8_;
  std::string pending_;
  std::string all_;
  Status status_;
};

}  // namespace tav::tavgedcm
