/*
 * Runs a line over a simulated serial link and checks what it does with the frames, silences and
 * port losses that the test schedules. The fixture joins a scripted host, the line, a watcher that
 * records what it is told and a traffic keeper. A test sets its responder or scheduled calls
 * first, then lets simulated time pass by waiting for a reply or by running the host. The outcome
 * is read back from the failure text, the login state, the kept records and the note of a step cut
 * short.
 */
#include "operations/controller_line.h"

#include <gtest/gtest.h>

#include "link/frames.h"
#include "link/port_error.h"
#include "operations/outcome_texts.h"
#include "protocol/protocol.h"
#include "virtual_link_host.h"

namespace kr4 {
namespace {

using testing::VirtualLinkHost;

class RecordingWatcher : public LineWatcher {
 public:
  void Unanswered(std::uint8_t awaited) override { unanswered.push_back(awaited); }
  void PortLost(const std::string& text) override { lost.push_back(text); }
  std::vector<std::uint8_t> unanswered;
  std::vector<std::string> lost;
};

class ControllerLineTest : public ::testing::Test {
 protected:
  // The pointers are handed over in the body, when the watcher and the keeper declared after the
  // line have already been built. Without them the line would run, but these tests would have no
  // reports or records to look at.
  ControllerLineTest() {
    host_.Drive(line_);
    line_.SetWatcher(&watcher_);
    line_.SetTrafficKeeper(&traffic_);
  }

  VirtualLinkHost host_;
  // The clock is fixed, so the stamp of a kept record can be compared exactly: the millisecond 123
  // is expected again in the log test.
  ControllerLine line_{host_, [] { return TimeOfDay{7, 8, 9, 123}; }};
  RecordingWatcher watcher_;
  KeptTraffic traffic_;
};

TEST_F(ControllerLineTest, EachReplyGoesToTheHandlerOfItsTypeAndEveryFrameIsKeptMasked) {
  std::vector<std::uint8_t> parameters;
  std::vector<std::uint8_t> logins;
  line_.HandleReplies(ReplyType::kParameter, [&](std::uint8_t type, const Bytes&) { parameters.push_back(type); });
  line_.HandleReplies(ReplyType::kLogin, [&](std::uint8_t type, const Bytes&) { logins.push_back(type); });
  host_.SetResponder([this](const Bytes& frame) {
    if (frame.at(1) == request::kLogin) {
      host_.ScheduleReceive(20, BuildReplyFrame(request::kLogin, AsciiBytes("T:")));
      host_.ScheduleReceive(30, BuildReplyFrame(4, Bytes{0x32, 0x34, 0x36, 0x38, 0}));
    }
  });
  line_.link().SendRequest(request::kLogin, AsciiBytes("5816"));
  ASSERT_TRUE(line_.link().WaitForReply(kStandardWait, request::kLogin));
  // The wait above is for the login reply, due 20 ms after the request. The parameter reply comes
  // at 30 ms, so the host has to run on before it is handled and kept.
  host_.RunFor(100);

  EXPECT_EQ(logins, std::vector<std::uint8_t>{request::kLogin});
  EXPECT_EQ(parameters, std::vector<std::uint8_t>{4});
  const auto& records = traffic_.Log().Records();
  ASSERT_EQ(records.size(), 3U);
  EXPECT_EQ(records[0].direction, TrafficDirection::kSent);
  // Four payload bytes and the checksum make the five masked places. The checksum is masked too,
  // because it is computed over the payload; code and length stay readable.
  EXPECT_EQ(records[0].bytesHex, "4D 01 04 ** ** ** ** **") << "the access code is never kept";
  EXPECT_EQ(records[2].bytesHex, "6D 04 05 ** ** ** ** ** **") << "nor the SIM PIN";
  EXPECT_EQ(records[0].time.millisecond, 123);
}

TEST_F(ControllerLineTest, AnEntryOfTheLogThatNobodyAskedForIsMarkedIgnored) {
  host_.ScheduleReceive(10, BuildReplyFrame(71, Bytes{24, 0x43, 5, 7, 8, 9, 0xD7, 0x00}));
  host_.RunFor(50);
  ASSERT_EQ(traffic_.Log().Records().size(), 1U);
  EXPECT_TRUE(traffic_.Log().Records()[0].ignored);
}

TEST_F(ControllerLineTest, AnUnansweredRequestIsTheFailureUnlessTheLogoutAtTheEndIsMeant) {
  line_.BeginSession(AsciiBytes("5816"), "KR-4 v 2.0");
  // No responder is set, so the wait runs out and returns false. That one silence sets the failure
  // text, ends the session and tells the watcher which request code went unanswered.
  EXPECT_FALSE(line_.link().SendAndWait(request::kStatus, Bytes{payload::kStatus}, kStandardWait));
  EXPECT_EQ(line_.Failure(), std::optional<std::string>(kNoReplyText));
  EXPECT_FALSE(line_.LoggedIn());
  EXPECT_EQ(watcher_.unanswered, std::vector<std::uint8_t>{request::kStatus});

  ControllerLine quiet(host_, [] { return TimeOfDay{}; });
  host_.Drive(quiet);
  // This has to be set before the request goes out, since the failure is recorded when the wait
  // runs out.
  quiet.SetUnansweredIsFailure(false);
  EXPECT_FALSE(quiet.link().SendAndWait(request::kLogout, Bytes{payload::kLogout}, kStandardWait));
  EXPECT_FALSE(quiet.Failure());
}

TEST_F(ControllerLineTest, ALostPortIsNotedOnceToldWhileTheStepStandsAndEndsTheWait) {
  line_.BeginSession(AsciiBytes("5816"), "");
  std::string toldDuringStep;
  watcher_.lost.clear();
  host_.ScheduleCall(250, [this] {
    host_.SetPortOpen(false);
    line_.PortLost("Utracono połączenie z portem /dev/ttyUSB0");
  });
  {
    ControllerLine::StepUnderWay step(line_, [] { return std::string("Przerwano odczyt konfiguracji przy 35 %."); });
    // The port goes at 250 ms, inside this wait, which then throws instead of returning false as
    // it does for mere silence. The step's text is read before the scope closes, while the step
    // still stands.
    EXPECT_THROW(line_.link().SendAndWait(request::kStatus, Bytes{payload::kStatus}, kStandardWait), PortError);
    toldDuringStep = line_.CutShortText();
  }
  // The first loss stays the failure; a later one does not overwrite it.
  line_.PortLost("a second loss");
  EXPECT_EQ(line_.Failure(), std::optional<std::string>("Utracono połączenie z portem /dev/ttyUSB0"));
  EXPECT_EQ(watcher_.lost.front(), "Utracono połączenie z portem /dev/ttyUSB0");
  EXPECT_FALSE(line_.LoggedIn());
  EXPECT_EQ(toldDuringStep, "Przerwano odczyt konfiguracji przy 35 %.");
  EXPECT_EQ(line_.TakeCutShortText(), "Przerwano odczyt konfiguracji przy 35 %.");
  EXPECT_EQ(line_.TakeCutShortText(), "");
}

// Steps inside steps: the innermost describes, a finished step leaves nothing, and the first
// step left unfinished is the one noted.
TEST_F(ControllerLineTest, TheInnermostUnfinishedStepIsTheOneNoted) {
  {
    ControllerLine::StepUnderWay outer(line_, [] { return std::string("outer"); });
    {
      ControllerLine::StepUnderWay done(line_, [] { return std::string("done"); });
      EXPECT_EQ(line_.CutShortText(), "done");
      done.Finished();
    }
    EXPECT_EQ(line_.CutShortText(), "outer");
    {
      // Leaving the scope without Finished() notes "inner". The outer step is left unfinished a
      // moment later, finds a note already made and keeps it.
      ControllerLine::StepUnderWay inner(line_, [] { return std::string("inner"); });
    }
  }
  EXPECT_EQ(line_.TakeCutShortText(), "inner");

  // A note nobody took (the window told the failure while the step was under way) does not
  // stand for the next work's.
  { ControllerLine::StepUnderWay untaken(line_, [] { return std::string("untaken"); }); }
  {
    ControllerLine::StepUnderWay next(line_, [] { return std::string("next"); });
  }
  EXPECT_EQ(line_.TakeCutShortText(), "next");
}

TEST_F(ControllerLineTest, TheLinksTimeIsItsTicksAndTheWatchRunsAfterEach) {
  int watched = 0;
  line_.OnTick([&] { ++watched; });
  host_.RunFor(1000);
  EXPECT_EQ(line_.LinkTime(), std::chrono::milliseconds(1000));
  // The link ticks every 100 ms, so 1000 ms give ten calls.
  EXPECT_EQ(watched, 10);
}

}  // namespace
}  // namespace kr4
