/*
 * Sorts the system's last error code into a WriteResult, with one pair of functions for Windows
 * and one for errno systems. The code is per-thread state that later system calls may overwrite,
 * so a caller clears it before a step and reads it right after that step fails.
 */
#include "platform/host/write_result.h"

#ifdef _WIN32
#include <windows.h>
#else
#include <cerrno>
#endif

namespace kr4 {

#ifdef _WIN32

void ForgetSystemError() { ::SetLastError(ERROR_SUCCESS); }

WriteResult LastWriteFailure() {
  switch (::GetLastError()) {
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
      return WriteResult::kDiskFull;
    case ERROR_ACCESS_DENIED:
      return WriteResult::kNoPermission;
    case ERROR_WRITE_PROTECT:
      return WriteResult::kReadOnlyDisk;
    case ERROR_PATH_NOT_FOUND:
      return WriteResult::kNoFolder;
    case ERROR_FILE_TOO_LARGE:
      return WriteResult::kTooLarge;
    case ERROR_CRC:
    case ERROR_WRITE_FAULT:
    case ERROR_IO_DEVICE:
      return WriteResult::kDeviceError;
    default:
      return WriteResult::kFailed;
  }
}

#else

void ForgetSystemError() { errno = 0; }

WriteResult LastWriteFailure() {
  switch (errno) {
    case ENOSPC:
    // A used-up disk quota counts as a full disk, even if the disk itself has room.
    case EDQUOT:
      return WriteResult::kDiskFull;
    case EACCES:
    case EPERM:
      return WriteResult::kNoPermission;
    case EROFS:
      return WriteResult::kReadOnlyDisk;
    case ENOENT:
    case ENOTDIR:
      return WriteResult::kNoFolder;
    case EFBIG:
      return WriteResult::kTooLarge;
    case EIO:
      return WriteResult::kDeviceError;
    // Also taken for 0, when a step failed after ForgetSystemError without setting errno.
    default:
      return WriteResult::kFailed;
  }
}

#endif

}  // namespace kr4
