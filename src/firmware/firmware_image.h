#pragma once

#include <cstddef>
#include <cstdint>

#include "common/bytes.h"

namespace kr4 {

// A firmware image file: the magic "kfw", the data bytes, and an XOR checksum byte.
// The whole file is held in memory, so it is at most as large as the file buffer.
constexpr const char* kFirmwareMagic = "kfw";
constexpr std::size_t kFirmwareHeaderSize = 3;
constexpr std::size_t kMinFirmwareImageSize = 5;  // magic, one data byte, checksum
constexpr std::size_t kMaxFirmwareImageSize = 16385;
constexpr std::size_t kFirmwareBlockSize = 128;
constexpr std::uint8_t kFirmwareFiller = 0xFF;

// True when an image of this many bytes holds at least one data byte and fits the buffer.
bool FirmwareImageSizeAcceptable(std::size_t imageSize);

// Number of 128-byte blocks the data of an image takes; 0 for an unacceptable size.
std::size_t FirmwareBlockCount(std::size_t imageSize);

// Data bytes taken from the image once the block with this index has been filled; 0 for an
// unacceptable size.
std::size_t FirmwareDataIndexAfter(std::size_t imageSize, std::size_t blockIndex);

// Payload of request 101 for the block with this index: the block number (8 bits) and the
// block's 128 bytes, filled up with 0xFF behind the last data byte. Throws
// std::out_of_range for an image of unacceptable size or a block index past its data.
Bytes BuildFirmwareBlockPayload(const Bytes& image, std::size_t blockIndex);

// Progress in percent after dataIndex data bytes, counted against the whole file size.
int FirmwareProgress(std::size_t dataIndex, std::size_t imageSize);

}  // namespace kr4
