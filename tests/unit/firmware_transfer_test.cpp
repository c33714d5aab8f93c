/*
 * Drives a firmware transfer against a simulated bootloader and checks the frames written, their
 * times and what the view is told. A run sends the start request, pauses, writes the data in
 * numbered blocks of 128 bytes, each of which needs a lone "!" to be acknowledged, then sends the
 * end request. The bootloader answers from the host's responder, and a test must script its late
 * or missing answers before calling Run. Time is simulated, so pauses and waits are compared to
 * the millisecond.
 */
#include "firmware/firmware_transfer.h"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <utility>

#include "firmware/firmware_image.h"
#include "virtual_link_host.h"

namespace kr4 {
namespace {

using testing::VirtualLinkHost;

// A frame is 0x4D, the request code, the payload length, the payload and the low byte of the sum
// of all before it: 0x4D + 0x64 + 0x01 + 0x42 = 0xF4. The payload here is the letter "B".
const Bytes kStartFrame{0x4D, 0x64, 0x01, 0x42, 0xF4};
// Built the same way with the payload "K": 0x4D + 0x66 + 0x01 + 0x4B = 0xFF.
const Bytes kEndFrame{0x4D, 0x66, 0x01, 0x4B, 0xFF};
// The failure, and what the operator is to do with a controller that may now wait in its
// bootloader.
const char* const kNoAckText =
    "Brak odpowiedzi z KERT, aktualizacja nieudana\n"
    "KR-4 może czekać w programie ładującym: nie wyłączaj go z zasilania i uruchom aktualizację "
    "ponownie (logowanie nie jest potrzebne).";

// An image file of the given number of data bytes; data byte i is i modulo 251, so every
// block differs from its neighbours. The checksum is not looked at by the transfer.
Bytes ImageWithData(std::size_t dataBytes) {
  // Three bytes go before the data and one checksum byte after it, so the file is four bytes
  // longer than the count asked for.
  Bytes image = AsciiBytes("kfw");
  for (std::size_t i = 0; i < dataBytes; ++i) {
    image.push_back(static_cast<std::uint8_t>(i % 251));
  }
  image.push_back(0x00);
  return image;
}

// Keeps what the transfer tells its view, in order within each list, so a test can also assert
// that a box or a beep did not come.
class RecordingView : public FirmwareView {
 public:
  void MarkLoggedOut() override { ++loggedOut; }
  void RestartSent() override { restartSent = true; }
  void Beep() override { ++beeps; }
  void ShowErrorBox(const std::string& text) override { errors.push_back(text); }
  void ShowInfoBox(const std::string& text) override { infos.push_back(text); }
  void ShowProgressBar() override { barShown = true; }
  void SetProgress(int percent) override { progress.push_back(percent); }

  std::vector<std::string> infos;
  std::vector<std::string> errors;
  int beeps = 0;
  int loggedOut = 0;
  bool barShown = false;
  bool restartSent = false;
  std::vector<int> progress;
};

// The controller's bootloader: answers every block with a lone "!" 300 ms after it was
// written, unless told otherwise for a given try of a given block number.
class FakeBootloader {
 public:
  struct Answer {
    std::int64_t delayMs;
    Bytes bytes;  // empty: no answer
  };

  // The responder holds this object's address, so the object must stay where it was built for as
  // long as the host may write frames.
  explicit FakeBootloader(VirtualLinkHost& host) : host_(host) {
    host_.SetResponder([this](const Bytes& frame) { OnFrame(frame); });
  }

  // Tries are counted from 0 for each block separately: {5, 1} is the first resend of block 5. The
  // script is looked up when the block is written, so it has to be in place before that.
  void AnswerTry(int blockNumber, int tryIndex, Answer answer) {
    answers_[{blockNumber, tryIndex}] = std::move(answer);
  }
  void Silence(int blockNumber, int tryIndex) { AnswerTry(blockNumber, tryIndex, {0, {}}); }

  // Payloads of request 101 in the order they were written, resends included.
  const std::vector<Bytes>& Blocks() const { return blocks_; }

 private:
  void OnFrame(const Bytes& frame) {
    if (frame[1] != request::kFirmwareBlock) {
      return;
    }
    // Skips the start byte, code and length in front and the checksum behind. What is left is the
    // block number followed by its data.
    const Bytes payload(frame.begin() + 3, frame.end() - 1);
    blocks_.push_back(payload);
    const int number = payload[0];
    // The map starts a new block's count at 0, so its first write is try 0 and each resend takes
    // the next index.
    const int tryIndex = tries_[number]++;
    Answer answer{300, AsciiBytes("!")};
    if (const auto found = answers_.find({number, tryIndex}); found != answers_.end()) {
      answer = found->second;
    }
    if (!answer.bytes.empty()) {
      host_.ScheduleReceive(answer.delayMs, answer.bytes);
    }
  }

  VirtualLinkHost& host_;
  std::map<std::pair<int, int>, Answer> answers_;
  std::map<int, int> tries_;
  std::vector<Bytes> blocks_;
};

// The order of the members matters: the bootloader and the transfer keep to the host, and the
// transfer to the view, so those are built first and destroyed last.
struct Update {
  VirtualLinkHost host;
  FakeBootloader bootloader{host};
  RecordingView view;
  FirmwareTransfer transfer{host.link(), view};

  std::vector<int> BlockNumbersWritten() const {
    std::vector<int> numbers;
    for (const auto& block : bootloader.Blocks()) {
      numbers.push_back(block[0]);
    }
    return numbers;
  }
  // Compares the whole frame, so a request with the right code but another payload or checksum
  // would not count.
  bool EndRequestSent() const {
    for (const auto& write : host.Writes()) {
      if (write.frame == kEndFrame) {
        return true;
      }
    }
    return false;
  }
};

TEST(FirmwareTransfer, OneFullBlockIsFramedByStartAndEndWithTheFixedPauses) {
  Update update;
  const Bytes image = ImageWithData(128);  // a 132-byte file

  EXPECT_TRUE(update.transfer.Run(image));

  const auto& writes = update.host.Writes();
  ASSERT_EQ(writes.size(), 3U);
  EXPECT_EQ(writes[0].frame, kStartFrame);
  EXPECT_EQ(writes[0].timeMs, 0);
  Bytes block0{0x00};
  block0.insert(block0.end(), image.begin() + 3, image.end() - 1);
  EXPECT_EQ(update.bootloader.Blocks(), std::vector<Bytes>{block0});
  // Three bytes of head, the block number, 128 data bytes and the checksum.
  EXPECT_EQ(writes[1].frame.size(), 133U);
  EXPECT_EQ(writes[1].timeMs, 2000);  // the bootloader's start-up pause
  EXPECT_EQ(writes[2].frame, kEndFrame);
  EXPECT_EQ(writes[2].timeMs, 2300 + 2000);     // acknowledged at 2300, then the pause before "K"
  EXPECT_EQ(update.host.NowMs(), 4300 + 1000);  // the pause before the window closes
  // The three fixed pauses, 2000 + 2000 + 1000. The 300 ms until the acknowledgement are waited
  // for, not slept.
  EXPECT_EQ(update.host.SleptMs(), 5000);

  // Progress is the data sent against the size of the whole file, rounded down: 128 * 100 / 132
  // gives 96. The 100 comes at completion.
  EXPECT_EQ(update.view.progress, (std::vector<int>{96, 100}));
  EXPECT_TRUE(update.view.barShown);
  EXPECT_EQ(update.view.infos, std::vector<std::string>{"Aktualizacja zakonczona"});
  EXPECT_EQ(update.view.beeps, 0);  // the completion box has none
  EXPECT_TRUE(update.view.errors.empty());
  EXPECT_EQ(update.view.loggedOut, 1);
  EXPECT_TRUE(update.view.restartSent);
}

TEST(FirmwareTransfer, TheLastBlockIsFilledUpWith0xFF) {
  Update update;
  const Bytes image = ImageWithData(129);
  EXPECT_TRUE(update.transfer.Run(image));

  ASSERT_EQ(update.bootloader.Blocks().size(), 2U);
  // Data byte 128 stands behind the three leading bytes of the file and is the one byte left for
  // block 1; the other 127 are filling. Progress counts that one byte and not the filling.
  Bytes block1{0x01, image[3 + 128]};
  block1.insert(block1.end(), 127, 0xFF);
  EXPECT_EQ(update.bootloader.Blocks()[1], block1);
  EXPECT_EQ(update.view.progress, (std::vector<int>{96, 96, 100}));  // 12800/133, 12900/133
  EXPECT_TRUE(update.EndRequestSent());
}

TEST(FirmwareTransfer, AFullSizeImageArrivesWholeInBlocksNumberedFromZero) {
  Update update;
  // The largest file taken: 16381 data bytes and 4 others make 16385. The data fill 127 blocks and
  // 125 bytes of the last, which leaves 3 bytes to fill.
  const Bytes image = ImageWithData(16381);
  ASSERT_EQ(image.size(), kMaxFirmwareImageSize);
  EXPECT_TRUE(update.transfer.Run(image));

  Bytes received;
  int expectedNumber = 0;
  for (const auto& block : update.bootloader.Blocks()) {
    EXPECT_EQ(block[0], expectedNumber++);
    received.insert(received.end(), block.begin() + 1, block.end());
  }
  EXPECT_EQ(expectedNumber, 128);
  Bytes expected(image.begin() + 3, image.end() - 1);
  expected.insert(expected.end(), 3, 0xFF);
  EXPECT_EQ(received, expected);
  // One step for each of the 128 blocks and the closing 100.
  EXPECT_EQ(update.view.progress.size(), 129U);
  EXPECT_EQ(update.view.progress[127], 99);  // 16381 * 100 / 16385
  EXPECT_EQ(update.view.progress.back(), 100);
}

TEST(FirmwareTransfer, AResendRepeatsTheSameBlockNumberAndBytesASecondLater) {
  Update update;
  update.bootloader.Silence(1, 0);
  EXPECT_TRUE(update.transfer.Run(ImageWithData(3 * 128)));

  EXPECT_EQ(update.BlockNumbersWritten(), (std::vector<int>{0, 1, 1, 2}));
  EXPECT_EQ(update.bootloader.Blocks()[1], update.bootloader.Blocks()[2]);
  const auto& writes = update.host.Writes();  // B, 0, 1, 1, 2, K
  ASSERT_EQ(writes.size(), 6U);
  // The wait for an answer is ten ticks of 100 ms, and the resend follows at once when it runs
  // out.
  EXPECT_EQ(writes[3].timeMs - writes[2].timeMs, 1000);
  EXPECT_TRUE(update.view.errors.empty());
  EXPECT_TRUE(update.EndRequestSent());
}

TEST(FirmwareTransfer, TwoResendsServeTheWholeTransfer) {
  // One expired wait on block 0 and two on block 5: the third ends the transfer at block 5.
  Update update;
  update.bootloader.Silence(0, 0);
  update.bootloader.Silence(5, 0);
  update.bootloader.Silence(5, 1);
  const Bytes image = ImageWithData(8 * 128);
  EXPECT_FALSE(update.transfer.Run(image));

  EXPECT_EQ(update.BlockNumbersWritten(), (std::vector<int>{0, 0, 1, 2, 3, 4, 5, 5}));
  EXPECT_EQ(update.view.errors, std::vector<std::string>{kNoAckText});
  EXPECT_EQ(update.view.beeps, 1);  // the failure's
  EXPECT_FALSE(update.EndRequestSent());
  EXPECT_TRUE(update.view.infos.empty());
  // One step for each of blocks 0 to 5. Resends add none, and block 5 has its step although it was
  // never acknowledged: 76800 / 1028 gives 74.
  ASSERT_EQ(update.view.progress.size(), 6U);
  EXPECT_EQ(update.view.progress.back(), static_cast<int>(6 * 128 * 100 / image.size()));
  // The start-up pause and the closing one. The pause before the end request is missing because
  // that request is not sent.
  EXPECT_EQ(update.host.SleptMs(), 2000 + 1000);
}

TEST(FirmwareTransfer, AnExclamationMarkAmongOtherBytesIsNoAcknowledgement) {
  Update update;
  // Both answers arrive in time but are not exactly one "!", so each wait runs out. That uses up
  // the two resends, and the third try gets the usual answer.
  update.bootloader.AnswerTry(0, 0, {300, {'!', 0x00}});
  update.bootloader.AnswerTry(0, 1, {300, {'.', '!'}});
  EXPECT_TRUE(update.transfer.Run(ImageWithData(128)));

  EXPECT_EQ(update.BlockNumbersWritten(), (std::vector<int>{0, 0, 0}));
  EXPECT_TRUE(update.view.errors.empty());
  EXPECT_TRUE(update.EndRequestSent());
}

TEST(FirmwareTransfer, AFailureOnTheLastBlockShowsOnlyTheFailureBox) {
  Update update;
  for (int tryIndex = 0; tryIndex < 3; ++tryIndex) {
    // All three waits run out on block 1, so the two resends are spent there and the transfer ends
    // without its end request.
    update.bootloader.Silence(1, tryIndex);
  }
  EXPECT_FALSE(update.transfer.Run(ImageWithData(200)));

  EXPECT_EQ(update.BlockNumbersWritten(), (std::vector<int>{0, 1, 1, 1}));
  EXPECT_EQ(update.view.errors, std::vector<std::string>{kNoAckText});
  EXPECT_TRUE(update.view.infos.empty());
  EXPECT_FALSE(update.EndRequestSent());
  EXPECT_EQ(update.host.Writes().back().frame[1], request::kFirmwareBlock);
  EXPECT_EQ(std::count(update.view.progress.begin(), update.view.progress.end(), 100), 0);
}

TEST(FirmwareTransfer, AnAcknowledgementInThePassWhereTheCountdownRunsOutIsTaken) {
  Update update;
  // Block 1 goes out on a tick, so its tenth tick falls exactly 1000 ms later.
  update.bootloader.AnswerTry(1, 0, {1000, AsciiBytes("!")});
  EXPECT_TRUE(update.transfer.Run(ImageWithData(2 * 128)));
  // No second write of block 1: the answer at the tenth tick was taken before a resend could go
  // out.
  EXPECT_EQ(update.BlockNumbersWritten(), (std::vector<int>{0, 1}));
}

// A "!" carries no block number. An answer that comes after its try's wait, when the block has
// been written again, is the block's own; so is the answer to that second write, which must
// not pass for the next block's acknowledgement.
TEST(FirmwareTransfer, EveryAcknowledgementCountsForTheBlockItAnswers) {
  struct Case {
    const char* what;
    int blocks;
    // Each entry is the block number and try index, then the answer given to that write; writes
    // not listed get the usual "!" after 300 ms.
    std::vector<std::pair<std::pair<int, int>, FakeBootloader::Answer>> answers;
    std::vector<int> written;
    bool delivered;
  };
  // Later than the 1000 ms wait. The block is written again at 1000, this answer comes at 1200 and
  // the second write's own at 1300, when it could be mistaken for the next block's.
  const FakeBootloader::Answer late{1200, AsciiBytes("!")};
  const FakeBootloader::Answer none{0, {}};
  const std::vector<Case> cases{
      {"block 5 answered late, the first answer to block 6 lost: block 6 goes again",
       8,
       {{{5, 0}, late}, {{6, 0}, none}},
       {0, 1, 2, 3, 4, 5, 5, 6, 6, 7},
       true},
      {"block 0 answered late, the last block never: no end request",
       2,
       {{{0, 0}, late}, {{1, 0}, none}, {{1, 1}, none}},
       {0, 0, 1, 1},
       false},
      {"block 0 answered late, its second write not at all: block 1 follows that write's wait",
       2,
       {{{0, 0}, late}, {{0, 1}, none}},
       {0, 0, 1},
       true},
  };
  for (const Case& c : cases) {
    Update update;
    for (const auto& [blockAndTry, answer] : c.answers) {
      update.bootloader.AnswerTry(blockAndTry.first, blockAndTry.second, answer);
    }
    // In the failing case block 0 has used one expired wait and block 1 two, and the third ends
    // the transfer. In the last case the silence after block 0's second write only delays block 1,
    // as the block itself is already acknowledged.
    EXPECT_EQ(update.transfer.Run(ImageWithData(static_cast<std::size_t>(c.blocks) * 128)), c.delivered)
        << c.what;
    EXPECT_EQ(update.BlockNumbersWritten(), c.written) << c.what;
    EXPECT_EQ(update.EndRequestSent(), c.delivered) << c.what;
    EXPECT_EQ(update.view.errors.size(), c.delivered ? 0U : 1U) << c.what;
  }
}

TEST(FirmwareTransfer, AnImageWithoutDataOrTooLargeIsRefusedBeforeAnythingIsSent) {
  // Nothing at all, the four bytes around the data with no data between them, and one byte more
  // than the largest file.
  for (const std::size_t size : {0U, 4U, 16386U}) {
    Update update;
    EXPECT_THROW(update.transfer.Run(Bytes(size, 0x00)), std::invalid_argument) << size;
    EXPECT_TRUE(update.host.Writes().empty());
    // The refusal comes before the view is told anything, so the session is still shown as it was.
    EXPECT_EQ(update.view.loggedOut, 0);
    EXPECT_FALSE(update.view.restartSent);
    EXPECT_TRUE(update.view.progress.empty());
  }
}

}  // namespace
}  // namespace kr4
