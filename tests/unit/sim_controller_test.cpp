#include <gtest/gtest.h>

#include <chrono>
#include <set>

#include "core/controller.h"
#include "link/frames.h"
#include "sim_wire.h"

namespace kr4::sim {
namespace {

using wire::Exchange;
using wire::FirmwareBlock;
using wire::Reply;
using wire::TakeAllChunks;
using wire::TakeReplies;

TEST(SimController, LoginAnswersByTheAccessCode) {
  struct Case {
    const char* given;
    std::uint8_t expected;
  };
  // A code that is only the beginning of the right one, or the right one with a digit added, is
  // refused, so the whole text has to match.
  const Case cases[] = {{"5816", 'T'}, {"1234", 'N'}, {"581", 'N'}, {"58160", 'N'}, {"", 'N'}};
  for (const Case& c : cases) {
    // A new controller for each case, so that the login accepted in the first row can't make
    // LoggedIn true in the later ones.
    Controller controller(ControllerOptions{.accessCode = "5816", .versionChar = '3'});
    const std::vector<Reply> replies = Exchange(controller, 1, AsciiBytes(c.given));
    ASSERT_EQ(replies.size(), 1U) << c.given;
    EXPECT_EQ(replies[0].type, 1);
    EXPECT_EQ(replies[0].payload, (Bytes{c.expected, '3'})) << c.given;
    EXPECT_EQ(controller.LoggedIn(), c.expected == 'T') << c.given;
  }
}

TEST(SimController, LogoutAndPasswordChangeAreAcknowledged) {
  Controller controller;
  ASSERT_EQ(Exchange(controller, 1, AsciiBytes("5816"))[0].payload[0], 'T');

  const std::vector<Reply> changed = Exchange(controller, 3, AsciiBytes("123456"));
  ASSERT_EQ(changed.size(), 1U);
  EXPECT_EQ(changed[0].type, 3);
  EXPECT_EQ(controller.AccessCode(), "123456");

  const std::vector<Reply> loggedOut = Exchange(controller, 2, AsciiBytes("W"));
  ASSERT_EQ(loggedOut.size(), 1U);
  EXPECT_EQ(loggedOut[0].type, 2);
  EXPECT_FALSE(controller.LoggedIn());

  // After the change the old code must fail and the new one work; logging out doesn't bring the
  // old code back.
  EXPECT_EQ(Exchange(controller, 1, AsciiBytes("5816"))[0].payload[0], 'N');
  EXPECT_EQ(Exchange(controller, 1, AsciiBytes("123456"))[0].payload[0], 'T');
}

// A text as a read reply carries it: Windows-1250 bytes and one zero byte.
Bytes TextReply(const std::string& text) {
  Bytes bytes = AsciiBytes(text);
  bytes.push_back(0);
  return bytes;
}

TEST(SimController, FactoryParametersReadBackInTheirEncodings) {
  Controller controller;
  struct Case {
    std::uint8_t readCode;
    Bytes payload;
  };
  // The octal escapes are single Windows-1250 bytes: \363 is 0xF3 (ó) and \263 is 0xB3 (ł). An
  // octal escape ends after three digits, whereas a hexadecimal one would swallow the letters "ad"
  // that follow in the second text. The last three rows are plain bytes and come back without a
  // closing zero.
  const Case cases[] = {
      {4, TextReply("5816")},
      {6, TextReply("+48501200777")},
      {8, TextReply("")},
      {20, TextReply("Powr\363t zasilania 230V")},
      {36, TextReply("Bateria roz\263adowana")},
      {30, {132, 138}},
      {32, {0}},
      {34, {60}},
  };
  for (const Case& c : cases) {
    const std::vector<Reply> replies = Exchange(controller, c.readCode, AsciiBytes("G"));
    ASSERT_EQ(replies.size(), 1U) << int{c.readCode};
    EXPECT_EQ(replies[0].type, c.readCode);
    EXPECT_EQ(replies[0].payload, c.payload) << int{c.readCode};
  }
}

TEST(SimController, EveryParameterWrittenReadsBackTheSame) {
  Controller controller;
  // Read codes are the even numbers from 4 to 42, and the matching write code is one higher. Codes
  // 4 to 26, 36 and 38 hold text, the others raw bytes.
  for (std::uint8_t readCode = 4; readCode <= 42; readCode += 2) {
    const bool text = readCode <= 26 || readCode == 36 || readCode == 38;
    // The value depends on the code, so an answer from a neighbouring parameter would show: code
    // 30 gets the byte 130, code 16 a text ending in '6'. 0xB3 checks that bytes above 127
    // survive.
    const Bytes value = text ? Bytes{'T', 'x', 0xB3, static_cast<std::uint8_t>('0' + readCode % 10)}
                             : Bytes{static_cast<std::uint8_t>(readCode + 100)};
    const auto writeCode = static_cast<std::uint8_t>(readCode + 1);

    const std::vector<Reply> written = Exchange(controller, writeCode, value);
    ASSERT_EQ(written.size(), 1U) << int{writeCode};
    EXPECT_EQ(written[0].type, writeCode);
    EXPECT_TRUE(written[0].payload.empty());
    EXPECT_EQ(controller.ParameterValue(readCode), value);

    // The zero byte belongs to the reply and not to the stored value, which is why ParameterValue
    // above is compared without it.
    Bytes expected = value;
    if (text) {
      expected.push_back(0);
    }
    const std::vector<Reply> read = Exchange(controller, readCode, AsciiBytes("G"));
    ASSERT_EQ(read.size(), 1U) << int{readCode};
    EXPECT_EQ(read[0].payload, expected) << int{readCode};
  }
}

TEST(SimController, ATextTooLongForOneReplyIsCutToFitWithItsZeroByte) {
  Controller controller;
  // Write code 17 fills the parameter read by code 16. The request may carry 200 bytes, but the
  // reply has to fit kMaxReplyPayload, and its closing zero counts towards that limit.
  Exchange(controller, 17, Bytes(200, 'a'));
  const std::vector<Reply> read = Exchange(controller, 16, AsciiBytes("G"));
  ASSERT_EQ(read.size(), 1U);
  EXPECT_EQ(read[0].payload.size(), kMaxReplyPayload);
  EXPECT_EQ(read[0].payload.back(), 0);
}

TEST(SimController, ParameterAccessorsRefuseCodesThatAreNoReadCodes) {
  Controller controller;
  // 5 is a write code, 44 is the first even number past the last parameter, and 2 is the logout
  // request.
  EXPECT_THROW(controller.ParameterValue(5), std::out_of_range);
  EXPECT_THROW(controller.ParameterValue(44), std::out_of_range);
  EXPECT_THROW(controller.SetParameterValue(2, {}), std::out_of_range);
}

TEST(SimController, RequestsAreFoundInNoiseAndAnySplit) {
  Controller controller;
  Bytes line = {0x00, 0xFF, 'M', 0x01, 0x02, 0x03, 0x04};  // noise holding a false start
  const Bytes broken = [] {
    Bytes frame = BuildRequestFrame(80, AsciiBytes("G"));
    // Raising the last byte by one spoils the frame, so this status request must go unanswered and
    // leave just the two replies expected below.
    ++frame.back();
    return frame;
  }();
  line.insert(line.end(), broken.begin(), broken.end());
  for (const std::uint8_t code : {std::uint8_t{1}, std::uint8_t{4}}) {
    const Bytes frame = BuildRequestFrame(code, code == 1 ? AsciiBytes("5816") : AsciiBytes("G"));
    line.insert(line.end(), frame.begin(), frame.end());
  }
  // One byte per call is the finest split there is, so each request has to be put together across
  // calls.
  for (const std::uint8_t byte : line) {
    controller.Receive({byte});
  }
  const std::vector<Reply> replies = TakeReplies(controller);
  ASSERT_EQ(replies.size(), 2U);
  EXPECT_EQ(replies[0].type, 1);
  EXPECT_EQ(replies[0].payload[0], 'T');
  EXPECT_EQ(replies[1].type, 4);
  EXPECT_FALSE(controller.HasPartialRequest());
}

TEST(SimController, AQuietLineForgetsAFalseStartThatSwallowedARequest) {
  Controller controller;
  // A stray start byte announcing 200 payload bytes holds back the login behind it.
  controller.Receive({'M', 0x07, 200});
  controller.Receive(BuildRequestFrame(1, AsciiBytes("5816")));
  EXPECT_FALSE(controller.HasOutput());
  EXPECT_TRUE(controller.HasPartialRequest());

  // LineQuiet throws away the unfinished request together with the login it had swallowed: the
  // exchange below brings one reply, not two.
  controller.LineQuiet();
  const std::vector<Reply> replies = Exchange(controller, 1, AsciiBytes("5816"));
  ASSERT_EQ(replies.size(), 1U);
  EXPECT_EQ(replies[0].payload[0], 'T');
}

TEST(SimController, StatusReplyHasTwelveBytesAndMovesOn) {
  Controller controller;
  // Sets drop duplicates, so a size of 20 after 20 polls means that no two status payloads were
  // alike. Byte 2 of the payload is the modem stage.
  std::set<Bytes> distinct;
  std::set<std::uint8_t> stages;
  for (int poll = 0; poll < 20; ++poll) {
    const std::vector<Reply> replies = Exchange(controller, 80, AsciiBytes("G"));
    ASSERT_EQ(replies.size(), 1U);
    ASSERT_EQ(replies[0].type, 80);
    ASSERT_EQ(replies[0].payload.size(), 12U);
    distinct.insert(replies[0].payload);
    stages.insert(replies[0].payload[2]);
  }
  EXPECT_EQ(distinct.size(), 20U);
  EXPECT_TRUE(stages.contains(0));
  EXPECT_TRUE(stages.contains(19));
  EXPECT_TRUE(stages.contains(20));
}

TEST(SimController, TemperatureStateFollowsTheStoredLimits) {
  struct Case {
    Bytes limits;
    std::uint8_t state;
  };
  // The first reading is 235, about +7.3 degrees.
  const Case cases[] = {{{132, 138}, 3}, {{136, 150}, 1}, {{100, 134}, 2}};
  // The same first reading is inside 132 to 138 (state 3), below 136 (state 1) and above 134
  // (state 2), so on the scale of the limits it lies between 134 and 136.
  for (const Case& c : cases) {
    Controller controller;
    controller.SetParameterValue(30, c.limits);
    const std::vector<Reply> replies = Exchange(controller, 80, AsciiBytes("G"));
    ASSERT_EQ(replies.size(), 1U);
    // The state takes up the low two bits; the mask keeps the other flags of this byte out of the
    // comparison.
    EXPECT_EQ(replies[0].payload[0] & 0x03, c.state) << int{c.limits[0]} << " " << int{c.limits[1]};
  }
}

TEST(SimController, ZeroingCountersClearsThemWithoutAReply) {
  Controller controller;
  // The counters rise as the status is polled, so enough polls must come first for the clearing to
  // be visible.
  for (int poll = 0; poll < 40; ++poll) {
    Exchange(controller, 80, AsciiBytes("G"));
  }
  ASSERT_GT(controller.Status().SmsUsed(), 0);
  ASSERT_GT(controller.Status().CallsUsed(), 0);

  EXPECT_TRUE(Exchange(controller, 81, AsciiBytes("G")).empty());
  // Bytes 4 and 5 are the used SMS and calls. This poll moves the simulation on as well, yet both
  // must still read 0.
  const Bytes status = Exchange(controller, 80, AsciiBytes("G")).at(0).payload;
  EXPECT_EQ(status[4], 0);
  EXPECT_EQ(status[5], 0);
}

TEST(SimController, ClockSettingIsKeptWithoutAReply) {
  Controller controller;
  const Bytes clock = {24, 3, 5, 7, 8, 9};
  EXPECT_TRUE(Exchange(controller, 74, clock).empty());
  EXPECT_EQ(controller.ClockBytes(), clock);
}

TEST(SimController, GeneratedHistoryHasValidDatesAndVariedEvents) {
  Controller controller(ControllerOptions{.historyEntries = 500});
  std::set<int> events;
  for (const HistoryEntry& entry : controller.History()) {
    // An entry starts with the year counted from 2000, then a byte with the event in its high half
    // and the month in its low half, then day, hour, minute and second. 0x53, for example, is
    // event 5 in March.
    const std::chrono::year_month_day date{std::chrono::year{2000 + entry[0]},
                                           std::chrono::month{entry[1] & 0x0Fu}, std::chrono::day{entry[2]}};
    EXPECT_TRUE(date.ok());
    EXPECT_LT(entry[3], 24);
    EXPECT_LT(entry[4], 60);
    EXPECT_LT(entry[5], 60);
    events.insert(entry[1] >> 4);
  }
  EXPECT_EQ(events, (std::set<int>{4, 5, 6, 7, 8, 9, 10, 11, 12, 13}));
  // Generating the log again gives the same entries, so tests can rely on its content from run to
  // run.
  EXPECT_EQ(GenerateHistory(500), controller.History());
  EXPECT_THROW(GenerateHistory(kMaxHistoryEntries + 1), std::invalid_argument);
}

TEST(SimController, HistoryStreamsHeaderEveryEntryInItsOwnChunkThenTheEnd) {
  Controller controller(ControllerOptions{.historyEntries = 300});
  const std::vector<Reply> replies = Exchange(controller, 73, AsciiBytes("h"));
  // One header, 300 entries and one end reply. The header carries the size in bytes, low byte
  // first: 300 entries of 8 bytes are 2400 = 0x0960, sent as 0x60, 0x09.
  ASSERT_EQ(replies.size(), 302U);
  EXPECT_EQ(replies.front().type, 73);
  EXPECT_EQ(replies.front().payload, (Bytes{0x60, 0x09}));  // 2400 bytes
  for (std::size_t i = 0; i < 300; ++i) {
    EXPECT_EQ(replies[1 + i].type, 71);
    EXPECT_EQ(replies[1 + i].payload, Bytes(controller.History()[i].begin(), controller.History()[i].end()));
  }
  EXPECT_EQ(replies.back().type, 70);
  EXPECT_FALSE(controller.HasOutput());
}

TEST(SimController, StopEndsTheHistoryAfterAtMostTheAllowedEntries) {
  for (const std::size_t allowed : {std::size_t{0}, std::size_t{2}, std::size_t{5}}) {
    // With 50 entries and three sent before the stop, 47 remain, so the setting and not the end of
    // the log limits what follows.
    Controller controller(ControllerOptions{.historyEntries = 50, .entriesAfterStop = allowed});
    controller.Receive(BuildRequestFrame(73, AsciiBytes("h")));
    for (int chunk = 0; chunk < 4; ++chunk) {  // the header and three entries
      controller.TakeChunk();
    }
    controller.Receive(BuildRequestFrame(75, AsciiBytes("x")));
    controller.Receive(BuildRequestFrame(75, AsciiBytes("x")));  // sent again after the next entry
    const std::vector<Reply> rest = TakeReplies(controller);
    // For an allowance of 2 the rest is 71, 71, 75. The repeated stop must not add a second
    // acknowledgement, and the usual end reply 70 doesn't appear.
    ASSERT_EQ(rest.size(), allowed + 1) << allowed;
    for (std::size_t i = 0; i < allowed; ++i) {
      EXPECT_EQ(rest[i].type, 71);
    }
    EXPECT_EQ(rest.back().type, 75);
  }
}

TEST(SimController, StopWithoutATransferIsAcknowledgedAtOnce) {
  Controller controller;
  const std::vector<Reply> replies = Exchange(controller, 75, AsciiBytes("x"));
  ASSERT_EQ(replies.size(), 1U);
  EXPECT_EQ(replies[0].type, 75);
}

TEST(SimController, EraseEmptiesTheLog) {
  Controller controller(ControllerOptions{.historyEntries = 10});
  const std::vector<Reply> erased = Exchange(controller, 76, AsciiBytes("x"));
  ASSERT_EQ(erased.size(), 1U);
  EXPECT_EQ(erased[0].type, 76);
  EXPECT_TRUE(controller.History().empty());

  const std::vector<Reply> history = Exchange(controller, 73, AsciiBytes("h"));
  // An empty log still sends its header, with size 0, and the end reply, so the receiver isn't
  // left waiting.
  ASSERT_EQ(history.size(), 2U);
  EXPECT_EQ(history[0].payload, (Bytes{0, 0}));
  EXPECT_EQ(history[1].type, 70);
}

TEST(SimController, HistoryCanBeSetByATest) {
  Controller controller;
  // An entry set here goes out byte for byte between the header and the end reply, which makes
  // three replies.
  const HistoryEntry entry = {24, 0x53, 5, 7, 8, 9, 0x2C, 0x01};
  controller.SetHistory({entry});
  const std::vector<Reply> replies = Exchange(controller, 73, AsciiBytes("h"));
  ASSERT_EQ(replies.size(), 3U);
  EXPECT_EQ(replies[1].payload, Bytes(entry.begin(), entry.end()));
  EXPECT_THROW(controller.SetHistory(std::vector<HistoryEntry>(kMaxHistoryEntries + 1)),
               std::invalid_argument);
}

// The test framework builds a new fixture for each test, so each one starts with a controller
// outside the bootloader and without a firmware image.
class SimBootloader : public ::testing::Test {
 protected:
  // The chunks written in answer to one request.
  std::vector<Bytes> Send(std::uint8_t code, const Bytes& payload) {
    controller.Receive(BuildRequestFrame(code, payload));
    return TakeAllChunks(controller);
  }

  Controller controller;
  // The acknowledgement must be a chunk of its own holding this one byte. ReplyAssembler::BootAck
  // reports a byte only when it arrives alone, so an '!' joined to other output would be missed.
  const std::vector<Bytes> lonelyAck = {Bytes{'!'}};
};

TEST_F(SimBootloader, BlocksInOrderAreAckedAloneAndTheImageIsKept) {
  EXPECT_TRUE(Send(100, AsciiBytes("B")).empty());
  EXPECT_TRUE(controller.InBootloader());
  EXPECT_EQ(Send(101, FirmwareBlock(0, 0x11)), lonelyAck);
  EXPECT_EQ(Send(101, FirmwareBlock(1, 0x22)), lonelyAck);
  // Blocks are collected apart from the image, which appears only when request 102 ends the
  // update.
  EXPECT_TRUE(controller.FirmwareImage().empty());

  EXPECT_TRUE(Send(102, AsciiBytes("K")).empty());
  EXPECT_FALSE(controller.InBootloader());
  Bytes expected(128, 0x11);
  expected.insert(expected.end(), 128, 0x22);
  EXPECT_EQ(controller.FirmwareImage(), expected);
  EXPECT_EQ(controller.FirmwareUpdates(), 1U);
}

TEST_F(SimBootloader, AResentBlockIsAckedAndTakenOnce) {
  Send(100, AsciiBytes("B"));
  EXPECT_EQ(Send(101, FirmwareBlock(0, 0x11)), lonelyAck);
  // A sender that missed the acknowledgement repeats its block. It is acknowledged again but not
  // stored again, so the image ends at 2 * 128 = 256 bytes and not 384.
  EXPECT_EQ(Send(101, FirmwareBlock(0, 0x11)), lonelyAck);
  EXPECT_EQ(Send(101, FirmwareBlock(1, 0x22)), lonelyAck);
  Send(102, AsciiBytes("K"));
  EXPECT_EQ(controller.FirmwareImage().size(), 256U);
}

TEST_F(SimBootloader, BlocksOutOfOrderOrMalformedAreNotAcked) {
  Send(100, AsciiBytes("B"));
  EXPECT_TRUE(Send(101, FirmwareBlock(1, 0x11)).empty());  // block 0 is due
  EXPECT_EQ(Send(101, FirmwareBlock(0, 0x11)), lonelyAck);
  // Block 1 is due now. Neither the skipped number nor the short block moves the count, so block 1
  // is still accepted at the end.
  EXPECT_TRUE(Send(101, FirmwareBlock(2, 0x22)).empty());
  EXPECT_TRUE(Send(101, Bytes(100, 0x01)).empty());  // short block
  EXPECT_EQ(Send(101, FirmwareBlock(1, 0x22)), lonelyAck);
}

TEST_F(SimBootloader, ARestartFollowedByALoginLeavesTheBootloader) {
  Send(100, AsciiBytes("B"));
  // An ordinary request ends the bootloader without request 102. The update is dropped, so the
  // image stays empty.
  const std::vector<Reply> login = Exchange(controller, 1, AsciiBytes("5816"));
  EXPECT_FALSE(controller.InBootloader());
  ASSERT_EQ(login.size(), 1U);
  EXPECT_EQ(login[0].payload[0], 'T');
  EXPECT_TRUE(Send(101, FirmwareBlock(0, 0x11)).empty());  // blocks outside an update go unanswered
  EXPECT_TRUE(controller.FirmwareImage().empty());
}

TEST_F(SimBootloader, ARestartCutsOffWhatWasStillToBeSentAndRestartsTheModem) {
  for (int poll = 0; poll < 5; ++poll) {
    Exchange(controller, 80, AsciiBytes("G"));
  }
  controller.Receive(BuildRequestFrame(1, AsciiBytes("5816")));
  controller.Receive(BuildRequestFrame(73, AsciiBytes("h")));
  // Takes one chunk and leaves the rest of the answers waiting. Send collects whatever is still
  // there after the restart, so its empty result shows that they were discarded.
  controller.TakeChunk();
  EXPECT_TRUE(Send(100, AsciiBytes("B")).empty());
  EXPECT_FALSE(controller.LoggedIn());
  const std::vector<Reply> status = Exchange(controller, 80, AsciiBytes("G"));
  ASSERT_EQ(status.size(), 1U);
  // The modem stage is 0 after the restart, in spite of the polls made before it.
  EXPECT_EQ(status[0].payload[2], 0);
}

// After an update cut short the controller's firmware is gone: only its bootloader answers,
// a restart begins an update again from block 0, and only a finished update brings back a
// controller that logs in.
TEST(SimWaitingBootloader, AnswersOnlyBlocksUntilAnUpdateEnds) {
  ControllerOptions options;
  options.waitingInBootloader = true;
  Controller controller(options);
  const auto send = [&controller](std::uint8_t code, const Bytes& payload) {
    controller.Receive(BuildRequestFrame(code, payload));
    return TakeAllChunks(controller);
  };
  EXPECT_TRUE(controller.InBootloader());
  EXPECT_TRUE(send(1, AsciiBytes("5816")).empty()) << "a login goes unanswered";
  EXPECT_TRUE(controller.InBootloader());
  EXPECT_EQ(send(101, FirmwareBlock(0, 0x11)), std::vector<Bytes>{Bytes{'!'}});
  EXPECT_TRUE(send(100, AsciiBytes("B")).empty());
  EXPECT_TRUE(send(101, FirmwareBlock(1, 0x22)).empty()) << "the restart began again from block 0";
  EXPECT_EQ(send(101, FirmwareBlock(0, 0x33)), std::vector<Bytes>{Bytes{'!'}});
  send(102, AsciiBytes("K"));
  EXPECT_EQ(controller.FirmwareImage(), Bytes(128, 0x33));
  EXPECT_FALSE(controller.InBootloader());
  const std::vector<Reply> login = Exchange(controller, 1, AsciiBytes("5816"));
  ASSERT_EQ(login.size(), 1U);
  EXPECT_EQ(login[0].payload[0], 'T');
}

}  // namespace
}  // namespace kr4::sim
