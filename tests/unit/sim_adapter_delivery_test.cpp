#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <ostream>
#include <stdexcept>
#include <vector>

#include "core/adapter_buffer.h"
#include "core/controller.h"
#include "core/paced_line.h"
#include "link/frames.h"
#include "link/link.h"
#include "sim_wire.h"

namespace kr4::sim {
namespace {

using namespace std::chrono_literals;
using Clock = PacedLine::Clock;

// 4800 baud, 8N1.
constexpr std::chrono::nanoseconds kByteTime{10'000'000'000LL / 4800};
const Clock::time_point kStart{};
constexpr std::size_t kHistoryEntries = 10;
// 6 bytes of header reply, then 12 bytes an entry.
constexpr std::size_t kHeaderReplySize = 6;
constexpr std::size_t kEntryReplySize = 12;

const Bytes kLogin = BuildRequestFrame(request::kLogin, AsciiBytes("5816"));
const Bytes kHistoryStart = BuildRequestFrame(request::kHistoryStart, AsciiBytes("h"));

struct Write {
  Clock::time_point at;
  Bytes bytes;  // what the far end took
  std::size_t offered = 0;
};

// The far end on virtual time: every write it was given, and when.
struct FarEnd {
  Clock::time_point now = kStart;
  std::size_t takesAtMost = SIZE_MAX;
  std::vector<Write> writes;

  PacedLine::Writer Writer() {
    return [this](const Bytes& bytes) {
      const std::size_t taken = std::min(bytes.size(), takesAtMost);
      writes.push_back(
          Write{now, Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(taken)), bytes.size()});
      return taken;
    };
  }
};

Bytes Concatenated(const std::vector<Write>& writes) {
  Bytes all;
  for (const Write& write : writes) {
    all.insert(all.end(), write.bytes.begin(), write.bytes.end());
  }
  return all;
}

// Steps the line at each of its deadlines, as the program's loop does, until it has nothing
// left to do; what the far end did not take is offered again at once, as a writable line is.
void RunUntilIdle(PacedLine& line, FarEnd& farEnd) {
  for (int step = 0; step < 100'000; ++step) {
    line.Step(farEnd.now);
    if (line.HasUnwritten()) {
      continue;
    }
    const std::optional<Clock::time_point> next = line.NextDeadline();
    if (!next) {
      return;
    }
    farEnd.now = std::max(farEnd.now, *next);
  }
  ADD_FAILURE() << "the line never fell idle";
}

LineSettings Settings(bool pace, std::optional<AdapterSettings> adapter) {
  LineSettings settings;
  settings.pace = pace;
  settings.adapter = adapter;
  return settings;
}

// Sends the request at the start and returns every write of the answers.
std::vector<Write> WritesOfAnswers(const Bytes& request, const LineSettings& settings,
                                   std::size_t takesAtMost = SIZE_MAX) {
  Controller controller(ControllerOptions{.historyEntries = kHistoryEntries});
  FarEnd farEnd;
  farEnd.takesAtMost = takesAtMost;
  PacedLine line(controller, settings, farEnd.Writer(), kStart);
  line.Received(request, kStart);
  RunUntilIdle(line, farEnd);
  return farEnd.writes;
}

struct TimedByte {
  std::uint8_t byte;
  Clock::time_point at;
};

// Each answer byte and when it reaches the adapter: as the line delivers it without one, when
// it has crossed the line (paced) or at once.
std::vector<TimedByte> ArrivalsWithoutAdapter(const Bytes& request, bool pace) {
  std::vector<TimedByte> arrivals;
  for (const Write& write : WritesOfAnswers(request, Settings(pace, std::nullopt))) {
    for (const std::uint8_t byte : write.bytes) {
      arrivals.push_back(TimedByte{byte, write.at});
    }
  }
  return arrivals;
}

struct AdapterCase {
  const char* name;
  bool pace;
  std::size_t groupSize;
  std::chrono::milliseconds latency;
  bool history;  // otherwise a login
};

void PrintTo(const AdapterCase& c, std::ostream* out) { *out << c.name; }

class AdapterDelivery : public testing::TestWithParam<AdapterCase> {};

// Every write is one group: no more than the group size, and it leaves when its last byte made
// it full or when the latency has passed since its first byte, with every byte that had
// arrived by then and no later one. Together the groups are the answers, whole and in order.
TEST_P(AdapterDelivery, GroupsLeaveWhenFullOrWhenTheirLatencyHasPassed) {
  const AdapterCase& c = GetParam();
  const Bytes& request = c.history ? kHistoryStart : kLogin;
  const std::vector<TimedByte> arrivals = ArrivalsWithoutAdapter(request, c.pace);
  ASSERT_FALSE(arrivals.empty());
  const std::vector<Write> groups = WritesOfAnswers(
      request, Settings(c.pace, AdapterSettings{.groupSize = c.groupSize, .latency = c.latency}));

  std::size_t at = 0;
  for (const Write& group : groups) {
    ASSERT_FALSE(group.bytes.empty());
    ASSERT_LE(group.bytes.size(), c.groupSize);
    ASSERT_LE(at + group.bytes.size(), arrivals.size()) << "more bytes than the answers hold";
    const std::size_t end = at + group.bytes.size();
    const Clock::time_point timerRunsOut = arrivals[at].at + c.latency;
    EXPECT_LE(arrivals[end - 1].at, timerRunsOut)
        << "group at byte " << at << " holds a byte from after it left";
    if (group.bytes.size() == c.groupSize) {
      EXPECT_EQ(group.at, arrivals[end - 1].at)
          << "a full group leaves with its last byte (byte " << at << ")";
    } else {
      EXPECT_EQ(group.at, timerRunsOut) << "a group leaves when its latency has passed (byte " << at << ")";
      if (end < arrivals.size()) {
        EXPECT_GT(arrivals[end].at, timerRunsOut) << "a byte there in time was left out (byte " << end << ")";
      }
    }
    for (std::size_t i = at; i < end; ++i) {
      ASSERT_EQ(group.bytes[i - at], arrivals[i].byte) << "byte " << i;
    }
    at = end;
  }
  EXPECT_EQ(at, arrivals.size()) << "answer bytes were lost";
}

INSTANTIATE_TEST_SUITE_P(
    PacedLine, AdapterDelivery,
    testing::Values(AdapterCase{"PacedLikeAnFtdiAdapter", true, 62, 16ms, true},
                    AdapterCase{"PacedGroupsFillBeforeTheirLatency", true, 4, 16ms, true},
                    AdapterCase{"PacedWithoutLatency", true, 62, 0ms, true},
                    AdapterCase{"PacedOneByteAGroup", true, 1, 16ms, true},
                    AdapterCase{"PacedLogin", true, 62, 16ms, false},
                    AdapterCase{"UnpacedLikeAnFtdiAdapter", false, 62, 16ms, true},
                    AdapterCase{"UnpacedWithoutLatency", false, 62, 0ms, true},
                    AdapterCase{"UnpacedSmallGroups", false, 5, 16ms, true},
                    AdapterCase{"UnpacedOneGroupForEverything", false, 4096, 16ms, true},
                    AdapterCase{"UnpacedLogin", false, 62, 16ms, false}),
    [](const testing::TestParamInfo<AdapterCase>& info) { return std::string(info.param.name); });

// The header reply and four entries are ready together, so they share the first group with the
// start of the fifth entry; the rest follow in full groups at once and the last group after the
// latency.
TEST(PacedLine, UnpacedAdapterPutsSeveralFramesInOneWrite) {
  const std::vector<Write> groups =
      WritesOfAnswers(kHistoryStart, Settings(false, AdapterSettings{62, 16ms}));
  ASSERT_GE(groups.size(), 2U);
  EXPECT_EQ(groups[0].at, kStart);
  ASSERT_EQ(groups[0].bytes.size(), 62U);
  const std::size_t wholeFrames = kHeaderReplySize + 4 * kEntryReplySize;
  EXPECT_EQ(wire::ParseReplies(Bytes(groups[0].bytes.begin(), groups[0].bytes.begin() + wholeFrames)).size(),
            5U);
  EXPECT_EQ(groups[0].bytes[wholeFrames], kReplyStart) << "the fifth entry starts in the first group";
  EXPECT_EQ(groups.back().at, kStart + 16ms);
  EXPECT_EQ(wire::ParseReplies(Concatenated(groups)).size(), kHistoryEntries + 2);
}

// At 4800 baud eight bytes cross the line within 16 ms, so paced groups hold eight bytes: the
// first one the six-byte header reply and the start of the first entry, sent 16 ms after the
// header's first byte had crossed.
TEST(PacedLine, PacedAdapterHandsOverTheTailOfOneFrameWithTheHeadOfTheNext) {
  const std::vector<Write> groups = WritesOfAnswers(kHistoryStart, Settings(true, AdapterSettings{62, 16ms}));
  const Clock::time_point requestIn = kStart + kByteTime * static_cast<long long>(kHistoryStart.size());
  const Clock::time_point firstByteCrossed = requestIn + kByteTime;
  ASSERT_FALSE(groups.empty());
  EXPECT_EQ(groups[0].at, firstByteCrossed + 16ms);
  ASSERT_EQ(groups[0].bytes.size(), 8U);
  EXPECT_EQ(
      wire::ParseReplies(Bytes(groups[0].bytes.begin(), groups[0].bytes.begin() + kHeaderReplySize)).size(),
      1U);
  EXPECT_EQ(groups[0].bytes[kHeaderReplySize], kReplyStart);
}

// A line that takes only part of a group is offered the rest before anything of the next
// group, so no write holds more than one group and nothing is lost or reordered.
TEST(PacedLine, WhatTheLineRefusesOfAGroupIsWrittenBeforeTheNextGroup) {
  for (const bool pace : {false, true}) {
    SCOPED_TRACE(pace ? "paced" : "unpaced");
    const std::vector<Write> writes =
        WritesOfAnswers(kHistoryStart, Settings(pace, AdapterSettings{10, 16ms}), 3);
    for (const Write& write : writes) {
      EXPECT_LE(write.offered, 10U);
    }
    Bytes expected;
    for (const TimedByte& arrival : ArrivalsWithoutAdapter(kHistoryStart, pace)) {
      expected.push_back(arrival.byte);
    }
    EXPECT_EQ(Concatenated(writes), expected);
  }
}

TEST(AdapterBuffer, AGroupOfNoBytesIsRefused) {
  EXPECT_THROW(AdapterBuffer(AdapterSettings{.groupSize = 0, .latency = 16ms}), std::invalid_argument);
}

}  // namespace
}  // namespace kr4::sim
