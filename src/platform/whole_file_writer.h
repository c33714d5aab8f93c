#pragma once

#include <QFileDevice>
#include <QString>
#include <optional>

#include "link/bytes.h"

namespace kr4 {

// Writes the bytes to the file and replaces any old file only once all of them are written,
// so a failure leaves the old file as it was. With permissions, the new file gets exactly
// those; false when they cannot be set. False on any failure.
bool WriteWholeFile(const QString& path, const Bytes& bytes,
                    std::optional<QFileDevice::Permissions> permissions = std::nullopt);

}  // namespace kr4
