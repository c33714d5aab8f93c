#include "operations/status_watch.h"

#include <gtest/gtest.h>

#include "link/frames.h"
#include "link/port_error.h"
#include "operations/outcome_texts.h"
#include "protocol/protocol.h"
#include "simulated_line.h"

namespace kr4 {
namespace {

using std::chrono::milliseconds;
using testing::SimulatedLine;

class HeardWatch : public StatusWatchListener {
 public:
  void ReplyKept(const StatusSample& sample) override { replies.push_back(sample.number); }
  void ChangeNamed(const NamedChange& change) override { changes.push_back(change.change.text); }
  std::vector<std::uint64_t> replies;
  std::vector<std::string> changes;
};

class StatusWatchTest : public ::testing::Test {
 protected:
  void SetUp() override { sim_.LogIn(); }

  // The write times of the requests since the login, and whether all were status requests.
  std::vector<std::int64_t> StatusRequestTimes(std::size_t fromWrite) {
    std::vector<std::int64_t> times;
    const auto& writes = sim_.host().Writes();
    for (std::size_t i = fromWrite; i < writes.size(); ++i) {
      EXPECT_EQ(writes[i].frame, BuildRequestFrame(request::kStatus, Bytes{payload::kStatus}))
          << "write " << i;
      times.push_back(writes[i].timeMs);
    }
    return times;
  }

  SimulatedLine sim_;
  StatusRecord record_;
  HeardWatch heard_;
  int clockReads_ = 0;
  StatusWatch watch_{sim_.line(), record_,
                     [this] { return ClockTime{2027, 1, 3, 12, 0, clockReads_++ % 60}; }, heard_};
};

// The window's poll: the status request alone, 1.5 s after the login and 1.5 s after each
// exchange, every reply kept with the local time and the line's.
TEST_F(StatusWatchTest, PollsAsTheWindowDoesAndKeepsEveryReplyUntilTheTimeIsUp) {
  const std::size_t loginWrites = sim_.host().Writes().size();
  const std::int64_t start = sim_.line().LinkTime().count();  // the last tick's time
  EXPECT_EQ(watch_.Run(milliseconds(10'000), {}), WatchEnd::kTimeUp);
  const std::vector<std::int64_t> times = StatusRequestTimes(loginWrites);
  ASSERT_EQ(times.size(), 6U);
  EXPECT_EQ(times.front() - start, 1500);
  for (std::size_t i = 1; i < times.size(); ++i) {
    EXPECT_EQ(times[i] - times[i - 1], 1500) << "request " << i;
  }
  EXPECT_EQ(sim_.line().LinkTime().count() - start, 10'000) << "ends at the first look at the time";
  ASSERT_EQ(record_.Samples().size(), times.size());
  EXPECT_EQ(heard_.replies, (std::vector<std::uint64_t>{0, 1, 2, 3, 4, 5}));
  for (std::size_t i = 0; i < times.size(); ++i) {
    EXPECT_EQ(record_.Samples()[i].time.second, static_cast<int>(i));
    const auto lineTime = record_.Samples()[i].lineTime.count();
    EXPECT_GE(lineTime, times[i]);
    EXPECT_LE(lineTime, times[i] + 100) << "the reply comes within the tick of its request";
  }
}

// Stopped between two exchanges, the line's status replies go back to whoever had them.
TEST_F(StatusWatchTest, AStopBetweenExchangesEndsItAndGivesTheRepliesBack) {
  int before = 0;
  sim_.line().HandleReplies(ReplyType::kStatus, [&before](std::uint8_t, const Bytes&) { ++before; });
  EXPECT_EQ(watch_.Run(std::nullopt, [this] { return record_.Samples().size() == 3; }), WatchEnd::kStopped);
  EXPECT_EQ(record_.Samples().size(), 3U);
  EXPECT_EQ(before, 0);
  EXPECT_FALSE(sim_.line().link().LinkBusy()) << "no request left waiting";
  ASSERT_TRUE(ReadStatus(sim_.line().link()));
  EXPECT_EQ(before, 1);
  EXPECT_EQ(record_.Samples().size(), 3U);
  EXPECT_TRUE(sim_.line().LoggedIn());
}

TEST_F(StatusWatchTest, AnUnansweredPollEndsTheSessionAsTheLineTellsIt) {
  sim_.AnswerOnly(2);
  EXPECT_EQ(watch_.Run(std::nullopt, {}), WatchEnd::kSessionEnded);
  EXPECT_EQ(record_.Samples().size(), 2U);
  EXPECT_FALSE(sim_.line().LoggedIn());
  EXPECT_EQ(sim_.line().Failure(), std::optional<std::string>(kNoReplyText));
}

TEST_F(StatusWatchTest, ALostPortEndsItAsEveryWaitAndKeepsWhatCame) {
  sim_.LosePortAt(sim_.host().NowMs() + 4'000);
  EXPECT_THROW(watch_.Run(std::nullopt, {}), ExchangeInterrupted);
  EXPECT_EQ(record_.Samples().size(), 2U);
  EXPECT_EQ(sim_.line().Failure(), std::optional<std::string>("Utracono połączenie z portem"));
}

// The changes the simulated controller's moving status shows are told as they come, and
// are the record's.
TEST_F(StatusWatchTest, TheChangesAreToldAsTheRecordNamesThem) {
  watch_.Run(milliseconds(120'000), {});
  std::vector<std::string> kept;
  for (const NamedChange& change : record_.Changes()) {
    kept.push_back(change.change.text);
  }
  EXPECT_FALSE(kept.empty());
  EXPECT_EQ(heard_.changes, kept);
}

// A day and an hour of polls in virtual time: the record holds a day's worth, the rest counted.
TEST_F(StatusWatchTest, MemoryStaysBoundedPastADayOfPolls) {
  watch_.Run(milliseconds(25LL * 60 * 60 * 1000), {});
  const std::uint64_t all = record_.Samples().back().number + 1;
  EXPECT_GE(all, 59'999U);  // 1.5 s apart; the one due at the end is not sent
  EXPECT_EQ(record_.Samples().size(), kKeptStatusReplies);
  EXPECT_EQ(record_.DroppedReplies(), all - kKeptStatusReplies);
  EXPECT_EQ(heard_.replies.size(), all);
}

}  // namespace
}  // namespace kr4
