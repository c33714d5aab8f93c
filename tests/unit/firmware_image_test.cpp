/*
 * Checks how a firmware file is cut into numbered blocks of 128 data bytes. Four bytes of the file
 * are not data: three at the front and the checksum at the end.
 */
#include "firmware/firmware_image.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace kr4 {
namespace {

TEST(FirmwareImage, SizesFromOneDataByteToAFullBufferAreAccepted) {
  struct Case {
    std::size_t size;
    bool acceptable;
    std::size_t blocks;
  };
  // Size less four gives the data: 132 holds 128 bytes, one block; 133 holds 129, two blocks;
  // 16385 holds 16381, which needs 128. A refused size counts zero blocks.
  for (const Case c : {Case{0, false, 0}, Case{4, false, 0}, Case{5, true, 1}, Case{132, true, 1},
                       Case{133, true, 2}, Case{16385, true, 128}, Case{16386, false, 0}}) {
    EXPECT_EQ(FirmwareImageSizeAcceptable(c.size), c.acceptable) << c.size;
    EXPECT_EQ(FirmwareBlockCount(c.size), c.blocks) << c.size;
  }
}

TEST(FirmwareImage, TheOnlyDataByteIsFollowedBy127Fillers) {
  const Bytes image{'k', 'f', 'w', 0x5A, 0x00};
  Bytes expected{0x00, 0x5A};
  expected.insert(expected.end(), 127, 0xFF);
  EXPECT_EQ(BuildFirmwareBlockPayload(image, 0), expected);
  // The index stops at the end of the data, so it is 1 here and not 128.
  EXPECT_EQ(FirmwareDataIndexAfter(image.size(), 0), 1U);
}

TEST(FirmwareImage, TheLastBlockOfAFullImageHoldsItsLast125DataBytes) {
  Bytes image(kMaxFirmwareImageSize, 0x11);
  image[kMaxFirmwareImageSize - 2] = 0x22;  // the last data byte
  image[kMaxFirmwareImageSize - 1] = 0x33;  // the checksum, never sent
  const Bytes payload = BuildFirmwareBlockPayload(image, 127);
  ASSERT_EQ(payload.size(), 129U);
  EXPECT_EQ(payload[0], 127);
  // Block 127 starts at data byte 127 * 128 = 16256. The last data byte, 16380, is 124 further on,
  // and the block number in front moves it to 125.
  EXPECT_EQ(payload[125], 0x22);
  EXPECT_EQ(Bytes(payload.begin() + 126, payload.end()), Bytes(3, 0xFF));
  EXPECT_EQ(FirmwareDataIndexAfter(image.size(), 127), 16381U);
}

TEST(FirmwareImage, BlocksOutsideTheImageAreRefused) {
  // 132 bytes make block 0 only, so block 1 is the first one outside.
  EXPECT_THROW(BuildFirmwareBlockPayload(Bytes(132, 0x00), 1), std::out_of_range);
  EXPECT_THROW(BuildFirmwareBlockPayload(Bytes(4, 0x00), 0), std::out_of_range);
  EXPECT_THROW(BuildFirmwareBlockPayload(Bytes(16386, 0x00), 0), std::out_of_range);
}

TEST(FirmwareImage, ProgressCountsTheWholeFile) {
  // Data bytes sent * 100 / file size, rounded down: 12800 / 132 gives 96. The four bytes that are
  // not data keep the result below 100 even after the last block.
  EXPECT_EQ(FirmwareProgress(128, 132), 96);
  EXPECT_EQ(FirmwareProgress(1, 5), 20);
  EXPECT_EQ(FirmwareProgress(16381, 16385), 99);
}

}  // namespace
}  // namespace kr4
