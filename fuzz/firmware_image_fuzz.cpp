// Arbitrary bytes as a firmware image: the size test and every block built from it. Each
// block is numbered, carries exactly the image's data bytes in order, and is filled up with
// 0xFF; no block exists past the data.

#include <cstddef>
#include <cstdint>
#include <stdexcept>

#include "firmware/firmware_image.h"
#include "fuzz_check.h"

namespace {

bool ThrowsOutOfRange(const kr4::Bytes& image, std::size_t blockIndex) {
  try {
    kr4::BuildFirmwareBlockPayload(image, blockIndex);
  } catch (const std::out_of_range&) {
    return true;
  }
  return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const kr4::Bytes image(data, data + size);
  const bool acceptable = kr4::FirmwareImageSizeAcceptable(size);
  FUZZ_CHECK(acceptable == (size >= 5 && size <= 16385));
  if (!acceptable) {
    FUZZ_CHECK(kr4::FirmwareBlockCount(size) == 0);
    FUZZ_CHECK(ThrowsOutOfRange(image, 0));
    return 0;
  }

  const std::size_t dataSize = size - 4;  // without the magic and the checksum
  const std::size_t blockCount = kr4::FirmwareBlockCount(size);
  FUZZ_CHECK(blockCount == (dataSize + 127) / 128);
  std::size_t dataIndex = 0;
  for (std::size_t block = 0; block < blockCount; ++block) {
    const kr4::Bytes payload = kr4::BuildFirmwareBlockPayload(image, block);
    FUZZ_CHECK(payload.size() == 129);
    FUZZ_CHECK(payload[0] == static_cast<std::uint8_t>(block));
    for (std::size_t i = 1; i < payload.size(); ++i) {
      if (dataIndex < dataSize) {
        FUZZ_CHECK(payload[i] == image[3 + dataIndex]);
        ++dataIndex;
      } else {
        FUZZ_CHECK(payload[i] == 0xFF);
      }
    }
    FUZZ_CHECK(kr4::FirmwareDataIndexAfter(size, block) == dataIndex);
    const int progress = kr4::FirmwareProgress(dataIndex, size);
    FUZZ_CHECK(progress >= 0 && progress < 100);
  }
  FUZZ_CHECK(dataIndex == dataSize);
  FUZZ_CHECK(ThrowsOutOfRange(image, blockCount));
  return 0;
}
