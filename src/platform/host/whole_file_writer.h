#pragma once

#include <QFileDevice>
#include <QString>
#include <optional>

#include "common/bytes.h"
#include "platform/host/write_result.h"

namespace kr4 {

// Writes the bytes to the file and replaces any old file only once all of them are written,
// so a failure leaves the old file as it was. With permissions, the new file gets exactly
// those; a failure when they cannot be set. Only a regular file is ever replaced, and a
// symbolic link to nothing is not followed.
WriteResult WriteWholeFile(const QString& path, const Bytes& bytes,
                           std::optional<QFileDevice::Permissions> permissions = std::nullopt);

// False for a path that exists and is no regular file; opening a pipe would wait for a writer,
// and replacing a device node would destroy it.
bool IsRegularFileOrAbsent(const QString& path);

}  // namespace kr4
