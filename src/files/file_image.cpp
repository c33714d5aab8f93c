/*
 * Checks a file image by its size, its leading magic and the XOR checksum in its last byte.
 */
#include "files/file_image.h"

#include <algorithm>
#include <numeric>

namespace kr4 {

bool FileSizeAcceptable(std::size_t size) { return size >= kMinimumFileSize && size <= kFileImageSize; }

std::uint8_t XorChecksum(Bytes::const_iterator begin, Bytes::const_iterator end) {
  return std::accumulate(begin, end, std::uint8_t{0},
                         [](std::uint8_t sum, std::uint8_t byte) { return std::uint8_t(sum ^ byte); });
}

FileCheck CheckFileImage(const Bytes& image, std::string_view magic) {
  FileCheck check;
  check.formatOk =
      image.size() >= magic.size() &&
      std::equal(magic.begin(), magic.end(), image.begin(), [](char expected, std::uint8_t actual) {
        return static_cast<std::uint8_t>(expected) == actual;
      });
  // The emptiness test must come first, because end() - 1 and back() both need at least one byte.
  // For the bytes 1, 2, 3 the sum is 1 ^ 2 = 3, which matches.
  check.checksumOk = !image.empty() && XorChecksum(image.begin(), image.end() - 1) == image.back();
  return check;
}

}  // namespace kr4
