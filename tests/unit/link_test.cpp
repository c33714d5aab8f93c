/*
 * Checks how the link writes a request, waits for its reply, resends and gives up, and how the
 * status poll shares that link. The tests run against a host that records writes with their times
 * and delivers replies at scheduled moments. A test usually sets a responder, starts a wait or
 * lets time run, then reads the recorded writes, the replies handed on and the listener's counts.
 * Countdown and poll both advance in ticks of 100 ms, from which the expected times follow.
 */
#include <gtest/gtest.h>

#include "link/frames.h"
#include "link/port_error.h"
#include "virtual_link_host.h"

namespace kr4 {
namespace {

using testing::VirtualLinkHost;

// The last byte is the sum of the four before it: 0x4D + 0x50 + 0x01 + 0x47 = 0xE5. The second is
// the request code, 80, and the third the payload length.
const Bytes kStatusRequest{0x4D, 0x50, 0x01, 0x47, 0xE5};

// Answers every request of the given code with a reply of the same type after a delay.
void AnswerCode(VirtualLinkHost& host, std::uint8_t code, std::int64_t delayMs, Bytes payload = {}) {
  // The responder runs after this function has returned, so the payload is captured by value; the
  // host is captured by reference and must outlive it.
  host.SetResponder([&host, code, delayMs, payload](const Bytes& frame) {
    if (frame[1] == code) {
      host.ScheduleReceive(delayMs, BuildReplyFrame(code, payload));
    }
  });
}

TEST(Link, ReplyWithinTheFirstCountdownEndsTheWaitAfterOneWrite) {
  VirtualLinkHost host;
  AnswerCode(host, 4, 250, AsciiBytes("1234"));
  EXPECT_EQ(host.link().SendAndWait(4, AsciiBytes("G"), kStandardWait), AsciiBytes("1234"));
  EXPECT_EQ(host.Writes().size(), 1U);
  EXPECT_FALSE(host.link().LinkBusy());
  EXPECT_TRUE(host.NoReplies().empty());
  // The exchange sleeps once for 10 ms; the 250 ms spent waiting for the reply are not slept.
  EXPECT_EQ(host.SleptMs(), 10);
}

TEST(Link, NoReplyMeansFourIdenticalWritesASecondApartThenTheListenerHearsOfIt) {
  VirtualLinkHost host;
  host.poll().SetLoggedIn(true);
  EXPECT_FALSE(host.link().SendAndWait(9, AsciiBytes("555"), kStandardWait));
  ASSERT_EQ(host.Writes().size(), 4U);
  for (std::size_t i = 1; i < 4; ++i) {
    EXPECT_EQ(host.Writes()[i].frame, host.Writes()[0].frame);
    EXPECT_NEAR(host.Writes()[i].timeMs - host.Writes()[i - 1].timeMs, 1000, 100);
  }
  EXPECT_EQ(host.NoReplies(), std::vector<std::uint8_t>{9});
  EXPECT_EQ(host.LoggedOutCount(), 1);
  EXPECT_FALSE(host.poll().LoggedIn());
  EXPECT_FALSE(host.link().LinkBusy());
  // The pause belongs to the exchange, not to the write: four writes still sleep only 10 ms.
  EXPECT_EQ(host.SleptMs(), 10);
}

TEST(Link, LostStatusReplyIsToldLikeAnyOther) {
  VirtualLinkHost host;
  // Nothing here sets the login first, yet the listener still hears of one logout.
  EXPECT_FALSE(host.link().SendAndWait(80, AsciiBytes("G"), kStandardWait));
  EXPECT_EQ(host.Writes().size(), 4U);
  EXPECT_EQ(host.Writes()[0].frame, kStatusRequest);
  EXPECT_EQ(host.NoReplies(), std::vector<std::uint8_t>{80});
  EXPECT_EQ(host.LoggedOutCount(), 1);
}

TEST(Link, ReplyInThePassWhereTheCountdownReachesZeroIsNotResent) {
  VirtualLinkHost host;
  // The tenth tick after the write falls at 1000 ms; the reply is due at the same moment.
  AnswerCode(host, 6, 1000);
  // A wait that looked at the countdown before the received reply would write a second time here.
  EXPECT_TRUE(host.link().SendAndWait(6, AsciiBytes("G"), kStandardWait));
  EXPECT_EQ(host.Writes().size(), 1U);
}

TEST(Link, ReplyOfAnotherTypeIsHandedOnAndTheWaitGoesOn) {
  VirtualLinkHost host;
  host.SetResponder([&host](const Bytes&) {
    host.ScheduleReceive(100, BuildReplyFrame(80, Bytes(12, 0)));
    host.ScheduleReceive(300, BuildReplyFrame(8, AsciiBytes("+48")));
  });
  EXPECT_TRUE(host.link().SendAndWait(8, AsciiBytes("G"), kStandardWait));
  // The awaited reply is handed on as well, after the stray one, so a listener sees both in order
  // of arrival.
  ASSERT_EQ(host.HandedOn().size(), 2U);
  EXPECT_EQ(host.HandedOn()[0].first, 80);
  EXPECT_EQ(host.HandedOn()[1].first, 8);
}

TEST(Link, AwaitedReplyFollowedByAnotherInTheSameReceiveEventEndsTheWait) {
  VirtualLinkHost host;
  host.SetResponder([&host](const Bytes&) {
    // Both frames arrive as one block of bytes. The wait must note that 73 came even though 71 is
    // the last frame handled.
    Bytes both = BuildReplyFrame(73, {0x10, 0x00});
    const Bytes entry = BuildReplyFrame(71, Bytes(8, 0x41));
    both.insert(both.end(), entry.begin(), entry.end());
    host.ScheduleReceive(200, both);
  });
  host.link().SendRequest(73, AsciiBytes("h"));
  EXPECT_TRUE(host.link().WaitForReply(std::chrono::seconds(11), 73));
  EXPECT_EQ(host.Writes().size(), 1U) << "no resend after the header came";
  ASSERT_EQ(host.HandedOn().size(), 2U);
  EXPECT_EQ(host.HandedOn().back().first, 71);
}

TEST(Link, StatusPollRunsEvery15TicksOnlyWhileLoggedInAndEnabled) {
  struct Case {
    bool loggedIn;
    bool pollEnabled;
    bool polls;
  };
  for (const Case c : {Case{true, true, true}, Case{true, false, false}, Case{false, true, false}}) {
    VirtualLinkHost host;
    AnswerCode(host, 80, 50, Bytes(12, 0));
    host.poll().SetLoggedIn(c.loggedIn);
    host.poll().SetPollEnabled(c.pollEnabled);
    host.RunFor(6000);
    if (!c.polls) {
      EXPECT_TRUE(host.Writes().empty());
      continue;
    }
    // Even with the longest gap allowed below, the writes fall at 1500, 3200 and 4900 ms, so three
    // fit into 6000 ms.
    ASSERT_GE(host.Writes().size(), 3U);
    EXPECT_EQ(host.Writes()[0].timeMs, 1500);
    for (std::size_t i = 0; i < host.Writes().size(); ++i) {
      EXPECT_EQ(host.Writes()[i].frame, kStatusRequest);
      if (i > 0) {
        // 1.5 s after the end of the previous exchange, which took one tick and the pause.
        const auto gap = host.Writes()[i].timeMs - host.Writes()[i - 1].timeMs;
        EXPECT_GE(gap, 1500);
        EXPECT_LE(gap, 1700);
      }
    }
  }
}

TEST(Link, TicksKeepCountingDuringTheStatusRequestsOwnWait) {
  VirtualLinkHost host;
  host.poll().SetLoggedIn(true);
  host.poll().SetPollEnabled(true);
  // The poll writes at 1500 ms, resends at about 2500, 3500 and 4500, and gives up at about 5500;
  // the last 100 ms are slack.
  host.RunFor(1500 + 4100);  // no replies: the status wait must resend and give up
  EXPECT_EQ(host.Writes().size(), 4U);
  EXPECT_EQ(host.LoggedOutCount(), 1);
}

TEST(Link, IdleTicksLeaveTheNextWaitItsFullLength) {
  VirtualLinkHost host;
  host.RunFor(500);  // a countdown at zero must not wrap round while nothing waits
  EXPECT_FALSE(host.link().SendAndWait(9, AsciiBytes("555"), kStandardWait));
  ASSERT_EQ(host.Writes().size(), 4U);
  EXPECT_NEAR(host.Writes()[3].timeMs - host.Writes()[0].timeMs, 3000, 300);
}

TEST(Link, NoWaitedRequestStartsInsideAWait) {
  VirtualLinkHost host;
  // Starts as true so that the test also fails if the scheduled call never runs.
  bool couldStartInside = true;
  host.ScheduleCall(200, [&] { couldStartInside = host.link().CanStartWaitedRequest(); });
  AnswerCode(host, 4, 500);
  EXPECT_TRUE(host.link().CanStartWaitedRequest());
  EXPECT_TRUE(host.link().SendAndWait(4, AsciiBytes("G"), kStandardWait));
  EXPECT_FALSE(couldStartInside);
  EXPECT_TRUE(host.link().CanStartWaitedRequest());
}

TEST(Link, StatusRequestIsSkippedWhileAnotherWaitRuns) {
  VirtualLinkHost host;
  host.poll().SetLoggedIn(true);
  host.poll().SetPollEnabled(true);
  // The transfer's request gets its reply late, well past the poll interval.
  AnswerCode(host, 4, 2500);
  // The wait of 3 s outlasts the reply at 2500 ms, so a second write could only be the status
  // request due at 1500 ms.
  EXPECT_TRUE(host.link().SendAndWait(4, AsciiBytes("G"), std::chrono::seconds(3)));
  ASSERT_EQ(host.Writes().size(), 1U);
}

TEST(Link, AClosedPortFailsTheSendWithoutLeavingTheLinkBusy) {
  VirtualLinkHost host;
  host.SetPortOpen(false);
  EXPECT_THROW(host.link().SendAndWait(1, AsciiBytes("5816"), kStandardWait), PortError);
  EXPECT_FALSE(host.link().LinkBusy());
  // The throw must also undo the waiting state, or later waited requests would stay blocked.
  EXPECT_TRUE(host.link().CanStartWaitedRequest());
  EXPECT_EQ(host.link().BytesWritten(), 0U) << "nothing went out";
}

// The count a failure's words rest on: every frame the port took, resends and unwaited
// requests too, and nothing of a frame it refused.
TEST(Link, BytesWrittenCountsEveryFrameThePortTookAndNoneItRefused) {
  VirtualLinkHost host;
  EXPECT_FALSE(host.link().SendAndWait(9, AsciiBytes("555"), kStandardWait));
  host.link().SendRequest(100, {});
  std::uint64_t written = 0;
  for (const auto& write : host.Writes()) written += write.frame.size();
  // Four writes of the 3-byte payload plus 4 bytes of framing, then one frame without payload: 4 *
  // 7 + 4 = 32.
  EXPECT_EQ(written, 4U * 7U + 4U);
  EXPECT_EQ(host.link().BytesWritten(), written);
  host.SetPortOpen(false);
  EXPECT_THROW(host.link().SendRequest(100, {}), PortError);
  EXPECT_EQ(host.link().BytesWritten(), written);
}

TEST(Link, AnyPayloadLengthIsSentOrRefusedWhole) {
  VirtualLinkHost host;
  // 252 is the longest payload accepted and makes a frame of 256 bytes; 253 is refused below
  // before anything is written.
  for (std::size_t length : {0U, 1U, 129U, 252U}) {
    host.link().SendRequest(101, Bytes(length, 0xAA));
    EXPECT_EQ(host.Writes().back().frame.size(), length + 4);
  }
  const auto writes = host.Writes().size();
  EXPECT_THROW(host.link().SendRequest(101, Bytes(253, 0xAA)), FrameTooLong);
  EXPECT_EQ(host.Writes().size(), writes);
  EXPECT_FALSE(host.link().LinkBusy());
}

}  // namespace
}  // namespace kr4
