#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <cstddef>
#include <string_view>

#include "common/bytes.h"
#include "files/file_image.h"
#include "firmware/firmware_image.h"

namespace kr4::testing {

// An image file holding dataBytes data bytes behind the magic, with a correct checksum.
// Data byte i is i modulo 251, so no block repeats its neighbour.
inline Bytes FirmwareImageWithData(std::size_t dataBytes, std::string_view magic = kFirmwareMagic) {
  Bytes image(magic.begin(), magic.end());
  for (std::size_t i = 0; i < dataBytes; ++i) {
    image.push_back(static_cast<std::uint8_t>(i % 251));
  }
  image.push_back(XorChecksum(image.begin(), image.end()));
  return image;
}

// What the bootloader must end up holding: the data bytes, filled with 0xFF to whole blocks.
inline Bytes PaddedFirmwareData(const Bytes& image) {
  Bytes data(image.begin() + static_cast<std::ptrdiff_t>(kFirmwareHeaderSize), image.end() - 1);
  const std::size_t blocks = (data.size() + kFirmwareBlockSize - 1) / kFirmwareBlockSize;
  data.resize(blocks * kFirmwareBlockSize, kFirmwareFiller);
  return data;
}

inline bool WriteBytesToFile(const QString& path, const Bytes& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) &&
         file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size())) ==
             static_cast<qint64>(bytes.size());
}

}  // namespace kr4::testing
