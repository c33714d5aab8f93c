/*
 * Switches on one or more faults in a simulated controller, sends it request frames and compares
 * what it hands back with the answers a fault-free controller gives. Requests go in through
 * Receive, and output is drained either as raw chunks by Chunks or as parsed frames by
 * wire::Exchange. Controller state such as LoggedIn, ParameterValue and History is read where the
 * bytes alone can't show what the fault did. A controller counts its answers and keeps its login
 * from one request to the next, so the order of requests within a test matters.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "core/controller.h"
#include "link/frames.h"
#include "sim_wire.h"

namespace kr4::sim {
namespace {

using wire::Exchange;
using wire::FirmwareBlock;
using wire::ParseReplies;
using wire::Reply;
using wire::TakeAllChunks;

// Options other than the faults keep their defaults, so the password is the "5816" that the tests
// log in with.
Controller WithFaults(const Faults& faults) { return Controller(ControllerOptions{.faults = faults}); }

// Returns the chunks unparsed, unlike Exchange. The tests need that for a bare '!', which is no
// frame, and for frames damaged on purpose, which ParseReplies would report as failures.
std::vector<Bytes> Chunks(Controller& controller, std::uint8_t code, const Bytes& payload) {
  controller.Receive(BuildRequestFrame(code, payload));
  return TakeAllChunks(controller);
}

TEST(SimFaults, SilentControllerTakesNoNoticeOfAnything) {
  Controller controller = WithFaults({.silent = true});
  EXPECT_TRUE(Chunks(controller, 1, AsciiBytes("5816")).empty());
  EXPECT_TRUE(Chunks(controller, 5, AsciiBytes("1111")).empty());
  EXPECT_FALSE(controller.LoggedIn());
  // Code 5 writes the value that code 4 reads. Finding "5816" here instead of "1111" shows that
  // the write was ignored and not merely left unanswered.
  EXPECT_EQ(controller.ParameterValue(4), AsciiBytes("5816"));
}

TEST(SimFaults, DropsOnlyTheNthAnswer) {
  Controller controller = WithFaults({.dropReply = 2});
  // The login takes number 1 in the count, so the count runs over answers of different types and
  // the first status answer is number 2.
  EXPECT_EQ(Exchange(controller, 1, AsciiBytes("5816")).size(), 1U);
  EXPECT_TRUE(Exchange(controller, 80, AsciiBytes("G")).empty());
  // The resend is answered like the first request would have been.
  EXPECT_EQ(Exchange(controller, 80, AsciiBytes("G")).size(), 1U);
  // A further request shows that the fault is spent after one drop and does not strike at every
  // second answer.
  EXPECT_EQ(Exchange(controller, 80, AsciiBytes("G")).size(), 1U);
}

TEST(SimFaults, DroppedAnswerCanBeABootloaderAck) {
  Controller controller = WithFaults({.dropReply = 1});
  Chunks(controller, 100, AsciiBytes("B"));
  // The count of one is still unused after request 100, so the drop falls on the acknowledgement
  // of the first firmware block.
  EXPECT_TRUE(Chunks(controller, 101, FirmwareBlock(0, 0x11)).empty());
  // Sending block 0 again must work, because a sender that missed the '!' can only repeat the
  // block.
  EXPECT_EQ(Chunks(controller, 101, FirmwareBlock(0, 0x11)), std::vector<Bytes>{Bytes{'!'}});
}

TEST(SimFaults, DroppedHistoryEntryLeavesTheOthers) {
  // The fault counts frames, not requests. One history request yields header (1), entry 1 (2),
  // entry 2 (3), entry 3 (4) and end (5), so dropping number 3 removes entry 2 and leaves four.
  Controller controller(ControllerOptions{.historyEntries = 3, .faults = {.dropReply = 3}});
  const std::vector<Reply> replies = Exchange(controller, 73, AsciiBytes("h"));
  ASSERT_EQ(replies.size(), 4U);  // header, entries 1 and 3, end
  EXPECT_EQ(replies[1].payload, Bytes(controller.History()[0].begin(), controller.History()[0].end()));
  EXPECT_EQ(replies[2].payload, Bytes(controller.History()[2].begin(), controller.History()[2].end()));
  EXPECT_EQ(replies[3].type, 70);
}

TEST(SimFaults, BadChecksumIsOneOffOnEveryReplyFrame) {
  Controller controller = WithFaults({.badChecksum = true});
  for (const std::uint8_t code : {std::uint8_t{1}, std::uint8_t{80}}) {
    // Code 1 needs the right password to log in before the status request with "G" follows on the
    // same controller.
    const std::vector<Bytes> chunks = Chunks(controller, code, AsciiBytes(code == 1 ? "5816" : "G"));
    ASSERT_EQ(chunks.size(), 1U);
    Bytes frame = chunks[0];
    ASSERT_EQ(frame[1], code);
    // The sent checksum is one higher than the computed one. The subtraction is done in int, so
    // the cast back to eight bits is needed when a sum of 0xFF was sent as 0x00: 0 - 1 becomes
    // 0xFF again.
    EXPECT_EQ(static_cast<std::uint8_t>(frame.back() - 1), FrameChecksum(frame.begin(), frame.end() - 1));
  }
}

TEST(SimFaults, GarbageWithoutAStartByteComesBeforeEachFrameInTheSameChunk) {
  Controller controller = WithFaults({.leadingGarbage = true});
  const std::vector<Bytes> chunks = Chunks(controller, 1, AsciiBytes("5816"));
  ASSERT_EQ(chunks.size(), 1U);
  // The garbage holds no start byte, so the first one found begins the real frame. If none were
  // found, the parsed range would be empty and the size check below would fail.
  const auto start = std::find(chunks[0].begin(), chunks[0].end(), kReplyStart);
  ASSERT_NE(start, chunks[0].begin());
  const std::vector<Reply> replies = ParseReplies(Bytes(start, chunks[0].end()));
  ASSERT_EQ(replies.size(), 1U);
  EXPECT_EQ(replies[0].payload[0], 'T');
}

TEST(SimFaults, RefusedPasswordEvenWhenItIsRight) {
  Controller controller = WithFaults({.refusePassword = true});
  const std::vector<Reply> replies = Exchange(controller, 1, AsciiBytes("5816"));
  ASSERT_EQ(replies.size(), 1U);
  // A refusal starts with 'N' where an accepted login starts with 'T'; the shape of the reply is
  // otherwise that of a normal answer.
  EXPECT_EQ(replies[0].payload, (Bytes{'N', ':'}));
  EXPECT_FALSE(controller.LoggedIn());
}

// The write is acknowledged as any other, and only the chosen row is stored otherwise.
TEST(SimFaults, MisstoredParameterIsAcknowledgedAndStoredWithItsLastBitFlipped) {
  struct Case {
    unsigned row;
    Bytes written;
    Bytes stored;
  };
  // The flip touches the lowest bit of the last byte only: '0' (0x30) becomes '1' (0x31), 140
  // becomes 141 and 1 becomes 0. An empty write has no byte to flip, so "?" is stored instead.
  const Case cases[] = {
      {3, AsciiBytes("+48600100200"), AsciiBytes("+48600100201")},
      {3, {}, AsciiBytes("?")},
      {14, {120, 140}, {120, 141}},
      {19, {1}, {0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    Controller controller = WithFaults({.misstoreParameter = c.row});
    // A row owns two neighbouring codes, an even one to read and the odd one after it to write.
    // Row 3 gives 8 and 9, row 19 gives 40 and 41, and adding 2 to either reaches the next row.
    const auto readCode = static_cast<std::uint8_t>(2 + 2 * c.row);
    const auto writeCode = static_cast<std::uint8_t>(readCode + 1);
    const std::vector<Reply> acknowledgement = Exchange(controller, writeCode, c.written);
    ASSERT_EQ(acknowledgement.size(), 1U);
    EXPECT_EQ(acknowledgement[0].type, writeCode);
    EXPECT_EQ(controller.ParameterValue(readCode), c.stored);
    // Its neighbours keep what they are sent.
    Exchange(controller, static_cast<std::uint8_t>(writeCode + 2), {7});
    EXPECT_EQ(controller.ParameterValue(static_cast<std::uint8_t>(readCode + 2)), Bytes{7});
  }
}

TEST(SimFaults, SplitRepliesComeOneByteAChunk) {
  Controller controller = WithFaults({.splitReplies = true});
  // Both requests are received before anything is drained, so the joined bytes also prove that two
  // split answers keep their order and do not interleave.
  controller.Receive(BuildRequestFrame(1, AsciiBytes("5816")));
  controller.Receive(BuildRequestFrame(2, AsciiBytes("W")));
  const std::vector<Bytes> chunks = TakeAllChunks(controller);
  Bytes joined;
  for (const Bytes& chunk : chunks) {
    EXPECT_EQ(chunk.size(), 1U);
    joined.insert(joined.end(), chunk.begin(), chunk.end());
  }
  // The login reply has 3 + 2 + 1 = 6 bytes and the empty logout reply 4, so ten one-byte chunks
  // are expected.
  Bytes expected = BuildReplyFrame(1, {'T', ':'});
  const Bytes logout = BuildReplyFrame(2, {});
  expected.insert(expected.end(), logout.begin(), logout.end());
  EXPECT_EQ(joined, expected);
}

TEST(SimFaults, BackToBackJoinsAReplyWithTheNextOrWithACopyOfItself) {
  // Three requests are used because an odd number covers both cases: answers 1 and 80 share a
  // chunk, while answer 4 has no successor and is paired with a copy of itself. Draining must wait
  // until all three are in, or the first answer would have no partner.
  Controller controller = WithFaults({.backToBack = true});
  controller.Receive(BuildRequestFrame(1, AsciiBytes("5816")));
  controller.Receive(BuildRequestFrame(80, AsciiBytes("G")));
  controller.Receive(BuildRequestFrame(4, AsciiBytes("G")));
  const std::vector<Bytes> chunks = TakeAllChunks(controller);
  ASSERT_EQ(chunks.size(), 2U);
  const std::vector<Reply> first = ParseReplies(chunks[0]);
  ASSERT_EQ(first.size(), 2U);
  EXPECT_EQ(first[0].type, 1);
  EXPECT_EQ(first[1].type, 80);
  const std::vector<Reply> second = ParseReplies(chunks[1]);
  ASSERT_EQ(second.size(), 2U);
  EXPECT_EQ(second[0].type, 4);
  EXPECT_EQ(second[1].type, 4);
  EXPECT_EQ(second[0].payload, second[1].payload);
}

TEST(SimFaults, BootloaderAcksStayAloneWhateverShapesTheFrames) {
  Controller controller = WithFaults({.badChecksum = true, .leadingGarbage = true, .backToBack = true});
  Chunks(controller, 100, AsciiBytes("B"));
  // The acknowledgement is one bare byte without a checksum. Raising it by one, putting garbage
  // before it or doubling it would each make this comparison fail.
  EXPECT_EQ(Chunks(controller, 101, FirmwareBlock(0, 0x11)), std::vector<Bytes>{Bytes{'!'}});
}

TEST(SimFaults, FaultsCanBeSwitchedWhileRunning) {
  Controller controller;
  controller.SetFaults({.refusePassword = true, .pace = true});
  EXPECT_TRUE(controller.CurrentFaults().pace);
  EXPECT_EQ(Exchange(controller, 1, AsciiBytes("5816")).at(0).payload[0], 'N');
  // SetFaults replaces the whole set, so an empty one clears refusePassword as well as pace. The
  // earlier refusal leaves no trace: the same password now succeeds.
  controller.SetFaults({});
  EXPECT_EQ(Exchange(controller, 1, AsciiBytes("5816")).at(0).payload[0], 'T');
}

}  // namespace
}  // namespace kr4::sim
