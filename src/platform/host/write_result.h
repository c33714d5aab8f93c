#pragma once

namespace kr4 {

// How a whole-file write ended: written, refused before anything was written, or failed for
// the reason the system gave.
enum class WriteResult {
  kWritten,
  // The path names a device, a pipe or a folder (or a link to one): it is left alone.
  kNotARegularFile,
  // The path is a symbolic link to nothing: following it would create a file wherever it points.
  kDanglingLink,
  kDiskFull,
  kNoPermission,
  kReadOnlyDisk,
  kNoFolder,  // a folder on the path does not exist
  kTooLarge,  // the file would exceed the size the disk or the system allows
  kDeviceError,
  kFailed,  // for a reason the system did not tell
};

// Forgets the system's last error, so that LastWriteFailure tells only what fails after it.
void ForgetSystemError();

// What the system's last error (errno; on Windows GetLastError) says about a failed write.
WriteResult LastWriteFailure();

}  // namespace kr4
