#pragma once

#include <QString>
#include <string_view>

namespace kr4 {

// The core's texts are UTF-8; the widgets take QString.
inline QString FromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace kr4
