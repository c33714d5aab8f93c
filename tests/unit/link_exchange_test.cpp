#include <gtest/gtest.h>

#include "link/frames.h"
#include "link/port_error.h"
#include "virtual_link_host.h"

namespace kr4 {
namespace {

using testing::VirtualLinkHost;

// Joins whole frames into one block, so that they reach the link in a single read.
Bytes Concatenated(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// A controller that answers together with other frames in one read, or right after: the
// wait's caller must get the awaited reply, not whichever came last.
TEST(LinkExchange, EveryWaitReturnsItsOwnReplyWhateverComesWithIt) {
  const Bytes status =
      BuildReplyFrame(80, {0x03, 0x02, 0x13, 0x11, 0x04, 0x01, 0x33, 0x01, 0x09, 0x01, 0xC8, 0x00});
  const Bytes entry = BuildReplyFrame(71, Bytes(8, 0x41));
  struct Case {
    const char* what;
    std::uint8_t code;
    Bytes payload;
    // What the controller writes, in reads, once the request has come.
    std::vector<Bytes> reads;
  };
  const Bytes login = BuildReplyFrame(1, {0x54, 0x3A});
  // The first case is spelled out in bytes: after 0x6D come the code and the payload length, so
  // 0x01, 0x02 opens a login reply of two bytes and 0x50, 0x0C a status reply, code 80, of twelve.
  const Case cases[] = {
      {"login then status, one read", 1, {0x54, 0x3A}, {{0x6D, 0x01, 0x02, 0x54, 0x3A, 0xFE, 0x6D, 0x50,
                                                         0x0C, 0x03, 0x02, 0x13, 0x11, 0x04, 0x01, 0x33,
                                                         0x01, 0x09, 0x01, 0xC8, 0x00, 0xFD}}},
      {"status then login, one read", 1, {0x54, 0x3A}, {Concatenated({status, login})}},
      {"login then status, two reads", 1, {0x54, 0x3A}, {login, status}},
      {"logout", 2, AsciiBytes("W"), {Concatenated({status, BuildReplyFrame(2, AsciiBytes("W")), status})}},
      {"new password", 3, {}, {Concatenated({BuildReplyFrame(3, {}), status})}},
      {"parameter read",
       8,
       AsciiBytes("+48601000310"),
       {Concatenated({status, BuildReplyFrame(8, AsciiBytes("+48601000310")), status})}},
      {"history header and entries",
       73,
       {0x10, 0x00},
       {Concatenated({BuildReplyFrame(73, {0x10, 0x00}), entry, entry})}},
      {"erase", 76, AsciiBytes("x"), {Concatenated({status, BuildReplyFrame(76, AsciiBytes("x"))})}},
      {"status with a parameter reply behind it",
       80,
       {0x03, 0x02, 0x13, 0x11, 0x04, 0x01, 0x33, 0x01, 0x09, 0x01, 0xC8, 0x00},
       {Concatenated({status, BuildReplyFrame(4, AsciiBytes("5816"))})}},
  };
  for (const Case& c : cases) {
    VirtualLinkHost host;
    host.SetResponder([&host, &c](const Bytes& frame) {
      // Byte 1 of a request frame is its code as well. Writes with another code get no answer.
      if (frame[1] != c.code) return;
      std::int64_t at = 50;
      for (const Bytes& read : c.reads) host.ScheduleReceive(at += 30, read);
    });
    host.link().SendRequest(c.code, AsciiBytes("G"));
    const std::optional<Bytes> reply = host.link().WaitForReply(kStandardWait, c.code);
    ASSERT_TRUE(reply.has_value()) << c.what;
    EXPECT_EQ(*reply, c.payload) << c.what;
    // A second write would mean that the link passed over the reply and asked again.
    EXPECT_EQ(host.Writes().size(), 1U) << c.what << ": no resend";
  }
}

// A request nobody waits for (restart, counters, clock, history stop), started inside a
// wait or while a reply is handed on, must not replace what the wait resends: it goes out
// once the exchange has ended.
TEST(LinkExchange, ARequestStartedDuringAnExchangeWaitsItsTurn) {
  const Bytes restart = BuildRequestFrame(100, AsciiBytes("B"));
  const Bytes read = BuildRequestFrame(4, AsciiBytes("G"));
  struct Case {
    const char* what;
    bool answered;          // the wait gets its reply at 1500 ms, or never
    bool startInsideReply;  // started while a status reply is handed on, or by a timer
  };
  for (const Case c :
       {Case{"answered, from a timer", true, false}, Case{"silent, from a timer", false, false},
        Case{"answered, from a reply handler", true, true},
        Case{"silent, from a reply handler", false, true}}) {
    VirtualLinkHost host;
    host.poll().SetLoggedIn(true);
    host.SetResponder([&host, c](const Bytes& frame) {
      // The time limit lets only an early write schedule the answer, and the code check leaves the
      // restart request unanswered.
      if (frame[1] == 4 && c.answered && host.NowMs() < 1000) {
        host.ScheduleReceive(1500, BuildReplyFrame(4, AsciiBytes("5816")));
      }
    });
    if (c.startInsideReply) {
      host.ScheduleReceive(200, BuildReplyFrame(80, Bytes(12, 0)));
      // The handler runs while the link is still inside its wait, so this request starts in the
      // middle of handing on a reply.
      host.onReply = [&host](std::uint8_t type, const Bytes&) {
        if (type == 80) host.link().SendRequest(100, AsciiBytes("B"));
      };
    } else {
      host.ScheduleCall(200, [&host] { host.link().SendRequest(100, AsciiBytes("B")); });
    }
    const std::optional<Bytes> reply = host.link().SendAndWait(4, AsciiBytes("G"), kStandardWait);
    EXPECT_EQ(reply.has_value(), c.answered) << c.what;
    const auto& writes = host.Writes();
    // Answered at 1500 ms, the request is written twice: once at the start and once again while
    // waiting. Without an answer it goes out four times before the wait gives up. The restart
    // request adds one write after these in either case.
    const std::size_t readWrites = c.answered ? 2U : 4U;
    ASSERT_EQ(writes.size(), readWrites + 1) << c.what;
    for (std::size_t i = 0; i < readWrites; ++i) {
      // Were the restart request to take the place of the stored frame, a resend would carry code
      // 100 instead of 4.
      EXPECT_EQ(writes[i].frame, read) << c.what << ": write " << i << " is the awaited request";
    }
    EXPECT_EQ(writes.back().frame, restart) << c.what;
    EXPECT_GE(writes.back().timeMs, writes[readWrites - 1].timeMs) << c.what;
    EXPECT_FALSE(host.link().LinkBusy()) << c.what;
  }
}

TEST(LinkExchange, AnInterruptedWaitEndsAtItsNextPassWithoutABoxAndDropsWhatWaitedItsTurn) {
  VirtualLinkHost host;
  host.poll().SetLoggedIn(true);
  host.ScheduleCall(100, [&host] { host.link().SendRequest(81, AsciiBytes("G")); });
  host.ScheduleCall(300, [&host] { host.link().Interrupt(); });
  EXPECT_THROW(host.link().SendAndWait(4, AsciiBytes("G"), kStandardWait), ExchangeInterrupted);
  EXPECT_EQ(host.NowMs(), 300);
  EXPECT_EQ(host.Writes().size(), 1U) << "neither a resend nor the counters request";
  EXPECT_EQ(host.NotSent(), std::vector<std::uint8_t>{81}) << "the dropped request is told";
  EXPECT_TRUE(host.NoReplies().empty());
  EXPECT_EQ(host.LoggedOutCount(), 0);
  EXPECT_FALSE(host.link().LinkBusy());
  EXPECT_TRUE(host.link().CanStartWaitedRequest());
  // The next exchange is not affected.
  host.SetResponder([&host](const Bytes&) { host.ScheduleReceive(50, BuildReplyFrame(6, AsciiBytes("1"))); });
  EXPECT_EQ(host.link().SendAndWait(6, AsciiBytes("G"), kStandardWait), AsciiBytes("1"));
}

// Requests waiting their turn behind a wait whose port then fails all go unwritten, and the
// listener hears each, so that the operator learns the controller did not get them.
TEST(LinkExchange, WaitingRequestsThatCannotGoOutAreTold) {
  VirtualLinkHost host;
  host.SetResponder([&host](const Bytes& frame) {
    if (frame[1] == 4) {
      host.ScheduleReceive(200, BuildReplyFrame(4, AsciiBytes("5816")));
      // The port fails after the read request went out, before its reply is in.
      host.ScheduleCall(100, [&host] { host.SetPortOpen(false); });
    }
  });
  host.ScheduleCall(50, [&host] {
    host.link().SendRequest(100, AsciiBytes("B"));
    host.link().SendRequest(74, Bytes(6, 1));
    host.link().SendRequest(81, AsciiBytes("G"));
  });
  EXPECT_EQ(host.link().SendAndWait(4, AsciiBytes("G"), kStandardWait), AsciiBytes("5816"));
  EXPECT_EQ(host.Writes().size(), 1U);
  EXPECT_EQ(host.NotSent(), (std::vector<std::uint8_t>{100, 74, 81}));
  EXPECT_TRUE(host.link().CanStartWaitedRequest());
}

}  // namespace
}  // namespace kr4
