/*
 * Translates a host errno into the suite's error number through one switch, in which several host
 * errors can share a number and so cannot be told apart afterwards.
 */
#include "common/platform/status.h"

#include <cerrno>

namespace tav {

int error_number_from_errno(int e) {
  switch (e) {
    case 0:
      return kErrNone;
    case ENOENT:
      return kErrFileNotFound;
    case ENOTDIR:
      return kErrPathNotFound;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return kErrDiskFull;
    case EACCES:
    case EPERM:
    case EROFS:
      return kErrWriteProtected;
    case ENAMETOOLONG:
    case EINVAL:
      return kErrBadFileName;
    case EBUSY:
    case ETXTBSY:
      return kErrFileAlreadyOpen;
    case ENXIO:
    case ENODEV:
      return kErrDeviceUnavailable;
    case EAGAIN:
    case ENOMEDIUM:
    case ETIMEDOUT:
      return kErrDiskNotReady;
    case EISDIR:
    case ELOOP:
    case EBADF:
      return kErrPathFileAccess;  // e.g. writing to a file opened for reading
    case EIO:
    case EPIPE:
    // An errno not listed above becomes a device error, so an unforeseen failure never reads as
    // success.
    default:
      return kErrDeviceIo;
  }
}

}  // namespace tav
