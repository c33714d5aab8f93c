#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "common/bytes.h"

namespace kr4 {

// A configuration file or a firmware image is read whole into a buffer of this size.
inline constexpr std::size_t kFileImageSize = 16385;
// Room for the three-character magic and the checksum byte.
inline constexpr std::size_t kMinimumFileSize = 4;

// Files outside these sizes are refused before they are read.
bool FileSizeAcceptable(std::size_t size);

// XOR of every byte of [begin, end).
std::uint8_t XorChecksum(Bytes::const_iterator begin, Bytes::const_iterator end);

// Both tests are always made; a file of the wrong format is reported as that alone.
struct FileCheck {
  bool formatOk = false;    // the first three bytes are the expected magic
  bool checksumOk = false;  // the last byte is the XOR of every byte before it
  bool Passed() const { return formatOk && checksumOk; }
};

FileCheck CheckFileImage(const Bytes& image, std::string_view magic);

inline constexpr std::string_view kWrongFormatMessage = "Zly format pliku";
inline constexpr std::string_view kChecksumErrorMessage = "Bląd CRC pliku konfiguracji";

}  // namespace kr4
