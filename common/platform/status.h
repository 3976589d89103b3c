// The suite's one error numbering and the small status that file code returns.
// Host errors map into these numbers (status.cpp) so that a program can show "ERR=".
#pragma once

#include <cstdint>
#include <string>

namespace tav {

enum ErrorNumber : int {
  kErrNone = 0,
  kErrFileNotFound = 53,
  kErrFileAlreadyOpen = 55,
  kErrDeviceIo = 57,
  kErrFileAlreadyExists = 58,  // a file that must be new is there already
  kErrDiskFull = 61,
  kErrBadRecordNumber = 63,  // a record the file does not hold
  kErrBadFileName = 64,
  kErrDeviceUnavailable = 68,
  kErrWriteProtected = 70,
  kErrDiskNotReady = 71,
  kErrPathFileAccess = 75,
  kErrPathNotFound = 76,
};

class [[nodiscard]] Status {
 public:
  Status() = default;
  static Status Ok() { return Status(); }
  static Status Error(int number) { return Status(number); }

  bool ok() const { return number_ == kErrNone; }
  int number() const { return number_; }
  explicit operator bool() const { return ok(); }

 private:
  explicit Status(int number) : number_(number) {}
  int number_ = kErrNone;
};

// Maps an errno value of the host to the suite's numbering.
int error_number_from_errno(int e);

}  // namespace tav
