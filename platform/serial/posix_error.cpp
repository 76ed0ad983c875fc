#include "posix_error.h"

#include <cerrno>
#include <system_error>

namespace serial {

std::string OsErrorText(int error) {
  return std::error_code(error, std::generic_category()).message();
}

PortErrorKind KindOfErrno(int error) {
  switch (error) {
    case ENOENT:
    case ENOTDIR:
    case ENODEV:
    case ENXIO:
    case EIO:  // a ttyS node whose UART is not there answers its open with EIO
      return PortErrorKind::NoSuchDevice;
    case EACCES:
    case EPERM:
    case EROFS:
      return PortErrorKind::PermissionDenied;
    case EBUSY:
    case EWOULDBLOCK:  // a lock that another program holds
      return PortErrorKind::Busy;
    case ENOTTY:
      return PortErrorKind::NotSerialLine;
    case EINVAL:
      return PortErrorKind::UnsupportedSetting;
    default:
      return PortErrorKind::Other;
  }
}

PortError ErrnoError(std::string_view subject, int error) {
  return PortError{KindOfErrno(error), std::string(subject) + ": " + OsErrorText(error), {}};
}

}  // namespace serial
