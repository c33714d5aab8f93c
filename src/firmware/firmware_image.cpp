/*
 * Works out how the data of a firmware file splits into numbered blocks, builds the payload of
 * each block and turns a count of sent data into a percentage. Block counts and data indexes leave
 * out the header and the checksum. A short last block is padded, so payloads all have the same
 * length.
 */
#include "firmware/firmware_image.h"

#include <algorithm>
#include <stdexcept>

namespace kr4 {

namespace {

constexpr std::size_t kFirmwareChecksumSize = 1;

// The subtraction is unsigned, so a size below 4 would wrap round to a huge number; callers check
// the size first.
std::size_t FirmwareDataSize(std::size_t imageSize) {
  return imageSize - kFirmwareHeaderSize - kFirmwareChecksumSize;
}

}  // namespace

bool FirmwareImageSizeAcceptable(std::size_t imageSize) {
  return imageSize >= kMinFirmwareImageSize && imageSize <= kMaxFirmwareImageSize;
}

std::size_t FirmwareBlockCount(std::size_t imageSize) {
  if (!FirmwareImageSizeAcceptable(imageSize)) {
    return 0;
  }
  // Rounds up: a 261-byte file has 257 data bytes, and (257 + 127) / 128 gives 3 blocks, the last
  // holding one data byte.
  return (FirmwareDataSize(imageSize) + kFirmwareBlockSize - 1) / kFirmwareBlockSize;
}

std::size_t FirmwareDataIndexAfter(std::size_t imageSize, std::size_t blockIndex) {
  if (!FirmwareImageSizeAcceptable(imageSize)) {
    return 0;
  }
  return std::min((blockIndex + 1) * kFirmwareBlockSize, FirmwareDataSize(imageSize));
}

Bytes BuildFirmwareBlockPayload(const Bytes& image, std::size_t blockIndex) {
  if (blockIndex >= FirmwareBlockCount(image.size())) {
    throw std::out_of_range("no firmware block " + std::to_string(blockIndex) + " in an image of " +
                            std::to_string(image.size()) + " bytes");
  }
  const auto first =
      image.begin() + static_cast<std::ptrdiff_t>(kFirmwareHeaderSize + blockIndex * kFirmwareBlockSize);
  const auto last =
      image.begin() +
      static_cast<std::ptrdiff_t>(kFirmwareHeaderSize + FirmwareDataIndexAfter(image.size(), blockIndex));
  Bytes payload;
  payload.reserve(1 + kFirmwareBlockSize);
  // One byte is enough for the index: the largest image has 16381 data bytes in 128 blocks, so it
  // ends at 127.
  payload.push_back(static_cast<std::uint8_t>(blockIndex));
  payload.insert(payload.end(), first, last);
  payload.resize(1 + kFirmwareBlockSize, kFirmwareFiller);
  return payload;
}

int FirmwareProgress(std::size_t dataIndex, std::size_t imageSize) {
  if (imageSize == 0) {
    return 0;
  }
  return static_cast<int>(dataIndex * 100 / imageSize);
}

}  // namespace kr4
