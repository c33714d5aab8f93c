#pragma once

#include <QString>

namespace kr4 {

// A file's size as the operator reads it: "5 bajtów", "132 bajty", "12 345 bajtów" (thousands
// set apart by a space, whatever the system's language).
QString ImageSizeText(qint64 bytes);

}  // namespace kr4
