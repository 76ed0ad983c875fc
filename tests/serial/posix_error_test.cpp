// errno values and the kinds of failure they stand for.
#include "posix_error.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace {

using serial::PortErrorKind;

struct ErrnoCase {
  int error;
  PortErrorKind kind;
};

// EWOULDBLOCK sits beside EBUSY because a non-blocking flock() reports a lock held elsewhere that
// way. The last two rows have no kind of their own and must come out as Other, not as a
// neighbouring kind.
constexpr ErrnoCase kErrnoCases[] = {
    {ENOENT, PortErrorKind::NoSuchDevice},
    {ENOTDIR, PortErrorKind::NoSuchDevice},
    {ENODEV, PortErrorKind::NoSuchDevice},
    {ENXIO, PortErrorKind::NoSuchDevice},
    {EIO, PortErrorKind::NoSuchDevice},
    {EACCES, PortErrorKind::PermissionDenied},
    {EPERM, PortErrorKind::PermissionDenied},
    {EROFS, PortErrorKind::PermissionDenied},
    {EBUSY, PortErrorKind::Busy},
    {EWOULDBLOCK, PortErrorKind::Busy},
    {ENOTTY, PortErrorKind::NotSerialLine},
    {EINVAL, PortErrorKind::UnsupportedSetting},
    {EFAULT, PortErrorKind::Other},
    {ENOMEM, PortErrorKind::Other},
};

TEST(KindOfErrno, SortsTheOpenFailures) {
  for (const ErrnoCase& c : kErrnoCases) {
    SCOPED_TRACE(c.error);
    EXPECT_EQ(serial::KindOfErrno(c.error), c.kind);
  }
}

TEST(ErrnoError, NamesItsSubjectAndTheOsWords) {
  // The expected text is built with OsErrorText() itself, so the check covers the kind and the
  // "subject: words" layout without depending on how the C library words EACCES.
  const serial::PortError error = serial::ErrnoError("/dev/ttyS4", EACCES);
  EXPECT_EQ(error.kind, PortErrorKind::PermissionDenied);
  EXPECT_EQ(error.osText, "/dev/ttyS4: " + serial::OsErrorText(EACCES));
}

}  // namespace
