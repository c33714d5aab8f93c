/*
 * Drives PacedLine with times chosen by the tests, so deadlines can be checked to the nanosecond
 * without waiting. Received hands in request bytes with their arrival time, Step moves the line on
 * to a given time, and NextDeadline tells when the next Step is due. Answers from the Controller
 * pass through a writer into FarEnd, which stores them and can accept less than it is offered.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "core/controller.h"
#include "core/paced_line.h"
#include "link/frames.h"
#include "sim_wire.h"

namespace kr4::sim {
namespace {

using namespace std::chrono_literals;
using Clock = PacedLine::Clock;

// 4800 baud, 8N1.
constexpr std::chrono::nanoseconds kByteTime{10'000'000'000LL / 4800};
// An arbitrary origin: the tests only use distances from it.
const Clock::time_point kStart{};

// Eight bytes: start, code, length, four payload bytes and checksum. At ten bits a byte and 4800
// baud they need about 16.7 ms on the line.
const Bytes kLogin = BuildRequestFrame(1, AsciiBytes("5816"));

LineSettings Paced() {
  LineSettings settings;
  settings.pace = true;
  return settings;
}

// What the far end has been given, and a limit on how much one write may hand over.
struct FarEnd {
  Bytes received;
  std::size_t takesAtMost = SIZE_MAX;

  // The returned function holds a pointer to this object, so a FarEnd has to outlive the line that
  // writes to it and must not be moved. The tests declare it before the PacedLine for that reason.
  PacedLine::Writer Writer() {
    return [this](const Bytes& bytes) {
      // The count returned tells the line how much was accepted; the rest stays unwritten and is
      // offered again.
      const std::size_t taken = std::min(bytes.size(), takesAtMost);
      received.insert(received.end(), bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(taken));
      return taken;
    };
  }
};

TEST(PacedLine, PacedRequestArrivesWithItsLastByteAndTheAnswerGoesOutByteByByte) {
  Controller controller;
  FarEnd farEnd;
  PacedLine line(controller, Paced(), farEnd.Writer(), kStart);
  line.Received(kLogin, kStart);
  const Clock::time_point arrived = kStart + kByteTime * static_cast<long long>(kLogin.size());

  // One nanosecond before the eighth byte is complete, the controller must not have seen the
  // request.
  line.Step(arrived - 1ns);
  EXPECT_FALSE(controller.LoggedIn()) << "the request is still on the line";
  EXPECT_EQ(line.NextDeadline(), arrived);

  line.Step(arrived);
  ASSERT_TRUE(controller.LoggedIn());
  EXPECT_TRUE(farEnd.received.empty()) << "the first answer byte needs its own time on the line";
  EXPECT_EQ(line.NextDeadline(), arrived + kByteTime);

  // The loop runs until no deadline is left. Each round looks just before and exactly at the end
  // of a byte time, so byte number n must appear at n byte times after the request arrived,
  // neither sooner nor later.
  for (int byte = 1; line.NextDeadline(); ++byte) {
    line.Step(arrived + kByteTime * byte - 1ns);
    EXPECT_EQ(farEnd.received.size(), static_cast<std::size_t>(byte - 1));
    line.Step(arrived + kByteTime * byte);
    ASSERT_EQ(farEnd.received.size(), static_cast<std::size_t>(byte));
  }
  const std::vector<wire::Reply> replies = wire::ParseReplies(farEnd.received);
  ASSERT_EQ(replies.size(), 1U);
  EXPECT_EQ(replies[0].type, 1);
}

TEST(PacedLine, TheAnswerKeepsWireTimeWhenTheLoopWakesLate) {
  Controller controller;
  FarEnd farEnd;
  PacedLine line(controller, Paced(), farEnd.Writer(), kStart);
  line.Received(kLogin, kStart);
  const Clock::time_point arrived = kStart + kByteTime * static_cast<long long>(kLogin.size());
  // The loop first looks three and a half byte times after the request was in: the answer
  // started when the request arrived, so three of its bytes have crossed by then.
  line.Step(arrived + kByteTime * 3 + kByteTime / 2);
  EXPECT_EQ(farEnd.received.size(), 3U);
  // The fourth byte is due four byte times after the arrival. Counting from the late wake-up
  // instead would give 4.5, and the delays would add up.
  EXPECT_EQ(line.NextDeadline(), arrived + kByteTime * 4);
  line.Step(arrived + 1s);
  EXPECT_EQ(wire::ParseReplies(farEnd.received).size(), 1U);
  EXPECT_FALSE(line.NextDeadline());
}

TEST(PacedLine, UnpacedAnswersGoOutAtOnceAndWhatTheLineRefusesIsWrittenLater) {
  Controller controller;
  FarEnd farEnd;
  farEnd.takesAtMost = 3;
  PacedLine line(controller, {}, farEnd.Writer(), kStart);
  line.Received(kLogin, kStart);
  line.Step(kStart);
  EXPECT_EQ(farEnd.received.size(), 3U);
  EXPECT_TRUE(line.HasUnwritten());
  // The clock stands still here, so what limits progress is the three bytes the far end takes per
  // write, not pacing.
  while (line.HasUnwritten()) {
    line.Step(kStart);
  }
  EXPECT_EQ(wire::ParseReplies(farEnd.received).size(), 1U);
}

TEST(PacedLine, AQuietLineEndsAnUnfinishedRequest) {
  Controller controller;
  FarEnd farEnd;
  LineSettings withStatus;
  withStatus.statusInterval = 1500ms;
  PacedLine line(controller, withStatus, farEnd.Writer(), kStart);
  // With nothing received, the status interval alone sets the deadline. The 100 ms limit for an
  // unfinished request is nearer and takes its place below.
  EXPECT_EQ(line.NextDeadline(), kStart + 1500ms);

  // Start, code and length arrive, but the payload and checksum they announce do not, so the
  // controller is left waiting.
  line.Received(Bytes(kLogin.begin(), kLogin.begin() + 3), kStart);
  line.Step(kStart);
  ASSERT_TRUE(controller.HasPartialRequest());
  EXPECT_EQ(line.NextDeadline(), kStart + 100ms);
  line.Step(kStart + 99ms);
  EXPECT_TRUE(controller.HasPartialRequest());
  line.Step(kStart + 100ms);
  EXPECT_FALSE(controller.HasPartialRequest());

  // If the three old bytes were still held, this request would be read as their continuation and
  // the login would fail.
  line.Received(kLogin, kStart + 200ms);
  line.Step(kStart + 200ms);
  EXPECT_TRUE(controller.LoggedIn()) << "the whole request after the quiet is answered";
}

}  // namespace
}  // namespace kr4::sim
