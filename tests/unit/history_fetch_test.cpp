#include "operations/history_fetch.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "operations/outcome_texts.h"
#include "protocol/protocol.h"
#include "simulated_line.h"

namespace kr4 {
namespace {

using testing::ScriptedOperator;
using testing::SimulatedLine;

const ClockTime kNow{2026, 12, 18, 7, 8, 9};

// What the face is shown, each with the line's virtual time it came at.
class RecordingWatcher : public HistoryFetch::Watcher {
 public:
  explicit RecordingWatcher(SimulatedLine& sim, ScriptedOperator& person) : sim_(sim), person_(person) {}
  void StartGoesOut() override { startAt = sim_.host().NowMs(); }
  void HeaderCame(const HistoryHeader& /*header*/) override { headerAt.push_back(sim_.host().NowMs()); }
  void EntryCame(const std::optional<HistoryEntry>& /*entry*/) override {
    entryAt.push_back(sim_.host().NowMs());
    if (onEntry) {
      onEntry(static_cast<int>(entryAt.size()));
    }
  }
  void Ended(DownloadEnd end) override {
    ends.push_back(end);
    endedAt = sim_.host().NowMs();
    warnedBeforeEnd = person_.warned.size();
  }

  std::function<void(int entries)> onEntry;
  std::vector<std::int64_t> headerAt;
  std::vector<std::int64_t> entryAt;
  std::vector<DownloadEnd> ends;
  std::int64_t startAt = -1;
  std::int64_t endedAt = -1;
  std::size_t warnedBeforeEnd = 0;

 private:
  SimulatedLine& sim_;
  ScriptedOperator& person_;
};

class HistoryFetchTest : public ::testing::Test {
 protected:
  explicit HistoryFetchTest(const sim::ControllerOptions& options = {.historyEntries = 5}) : sim_(options) {}
  void SetUp() override {
    sim_.LogIn();
    fetch_.SetWatcher(&watcher_);
  }
  long StopsSent() const { return std::ranges::count(sim_.SentCodes(), request::kHistoryStop); }

  SimulatedLine sim_;
  ScriptedOperator person_;
  HistoryFetch fetch_{sim_.line(), person_, [] { return kNow; }};
  RecordingWatcher watcher_{sim_, person_};
};

TEST_F(HistoryFetchTest, AWholeDownloadPausesThenTakesTheHeaderAndEveryEntryToTheEnd) {
  const std::int64_t began = sim_.host().NowMs();
  const std::size_t writesBefore = sim_.host().Writes().size();
  EXPECT_EQ(fetch_.RunToEnd({}), DownloadEnd::kComplete);

  // The start request goes out once the controller has had its 1.1 s.
  EXPECT_EQ(sim_.host().SleptMs(), 1100);
  ASSERT_GT(sim_.host().Writes().size(), writesBefore);
  EXPECT_EQ(sim_.host().Writes()[writesBefore].frame.at(1), request::kHistoryStart);
  EXPECT_GE(sim_.host().Writes()[writesBefore].timeMs - began, 1100);
  EXPECT_GE(watcher_.startAt - began, 1100) << "the face hears of the start once the pause is over";
  EXPECT_LE(watcher_.startAt, sim_.host().Writes()[writesBefore].timeMs);
  EXPECT_EQ(fetch_.Download().Received(), 5);
  EXPECT_EQ(fetch_.Download().Announced(), 5);
  EXPECT_FALSE(fetch_.Download().CutShort());
  EXPECT_EQ(fetch_.CutShortText(), "");
  EXPECT_EQ(watcher_.headerAt.size(), 1U);
  EXPECT_EQ(watcher_.entryAt.size(), 5U);
  EXPECT_EQ(watcher_.ends, std::vector<DownloadEnd>{DownloadEnd::kComplete});
  EXPECT_EQ(person_.progress.back(), std::make_pair(Activity::kDownloadingHistory, 100));
  EXPECT_TRUE(person_.warned.empty());
  EXPECT_EQ(StopsSent(), 0);
  EXPECT_TRUE(sim_.line().LoggedIn());
}

// The controller sends the header and two entries, then nothing: the watch counts the line's
// time from the last entry and ends the download once kHistorySilence has passed, never before.
TEST_F(HistoryFetchTest, EntriesThatFallSilentEndTheDownloadAfterTheSilenceAndEndTheSession) {
  sim_.AnswerOnly(3);
  EXPECT_EQ(fetch_.RunToEnd({}), DownloadEnd::kUnanswered);

  ASSERT_EQ(watcher_.entryAt.size(), 2U);
  const std::int64_t silence = watcher_.endedAt - watcher_.entryAt.back();
  EXPECT_GT(silence, kHistorySilence.count());
  EXPECT_LE(silence, kHistorySilence.count() + kTick.count());
  EXPECT_EQ(watcher_.ends, std::vector<DownloadEnd>{DownloadEnd::kUnanswered});
  EXPECT_EQ(person_.warned,
            std::vector<std::string>{"Brak odpowiedzi z KR-4\nPrzerwano pobieranie historii: odebrano 2 z 5 zdarzeń."});
  EXPECT_EQ(watcher_.warnedBeforeEnd, 1U) << "the window shows the warning before it logs out";
  EXPECT_EQ(sim_.line().Failure(), std::optional<std::string>(kNoReplyText));
  EXPECT_FALSE(sim_.line().LoggedIn());
  EXPECT_EQ(fetch_.CutShortText(), "Przerwano pobieranie historii: odebrano 2 z 5 zdarzeń.");
}

// The window's way: the start returns once the header came, the entries come from the event
// loop, the operator's stop is asked of the controller after each entry until it says it has
// stopped; an entry after that is no part of the log.
TEST_F(HistoryFetchTest, AStopFromTheEventLoopIsAskedAfterEachEntryUntilTheControllerStops) {
  ASSERT_TRUE(fetch_.Start());
  EXPECT_TRUE(fetch_.Running());
  EXPECT_EQ(watcher_.headerAt.size(), 1U);
  watcher_.onEntry = [this](int entries) {
    if (entries == 1) {
      fetch_.Stop();
    }
  };
  sim_.host().RunFor(2000);

  EXPECT_EQ(watcher_.ends, std::vector<DownloadEnd>{DownloadEnd::kStopped});
  EXPECT_FALSE(fetch_.Running());
  const int received = fetch_.Download().Received();
  EXPECT_GT(received, 1);
  EXPECT_LT(received, 5);
  EXPECT_GE(StopsSent(), 1);
  EXPECT_EQ(PartialHistoryText(fetch_.Download()), "Przerwano: " + std::to_string(received) + " z 5");
  EXPECT_EQ(HistoryStoppedText(fetch_.Download()),
            "KR-4 przerwał wysyłanie historii. Przerwano: " + std::to_string(received) + " z 5. ");

  sim_.host().ScheduleReceive(0, BuildReplyFrame(71, Bytes{24, 0x43, 5, 7, 8, 9, 0xD7, 0x00}));
  sim_.host().RunFor(100);
  EXPECT_EQ(fetch_.Download().Received(), received);
  ASSERT_FALSE(sim_.traffic().Records().empty());
  EXPECT_TRUE(sim_.traffic().Records().back().ignored);
}

// The window's session ends under the download (a logout, a lost port, a firmware update)
// while the controller has fallen silent: the download stops where it got, the partial log
// stays, and no silence is reported afterwards into another session.
TEST_F(HistoryFetchTest, ASessionEndedUnderTheDownloadEndsItQuietlyKeepingWhatCame) {
  sim_.AnswerOnly(3);  // the header and two entries
  watcher_.onEntry = [this](int entries) {
    if (entries == 2) {
      fetch_.EndQuietly();
    }
  };
  ASSERT_TRUE(fetch_.Start());
  sim_.host().RunFor(2 * kHistorySilence.count());

  EXPECT_FALSE(fetch_.Running());
  EXPECT_TRUE(watcher_.ends.empty());
  EXPECT_TRUE(person_.warned.empty());
  EXPECT_EQ(sim_.line().Failure(), std::nullopt);
  EXPECT_TRUE(sim_.line().LoggedIn()) << "the session's end is the face's, not the download's";
  EXPECT_EQ(fetch_.Download().Received(), 2);
  EXPECT_EQ(fetch_.CutShortText(), "Przerwano pobieranie historii: odebrano 2 z 5 zdarzeń.");
}

TEST_F(HistoryFetchTest, AStopWantedByKr4ctlIsAskedOnce) {
  watcher_.onEntry = [](int) {};
  EXPECT_EQ(fetch_.RunToEnd([this] { return watcher_.entryAt.size() >= 1; }), DownloadEnd::kStopped);
  EXPECT_EQ(StopsSent(), 1);
  EXPECT_LT(fetch_.Download().Received(), 5);
}

TEST_F(HistoryFetchTest, APortLostMidDownloadSaysHowMuchOfTheLogCame) {
  watcher_.onEntry = [this](int entries) {
    if (entries == 2) {
      sim_.LosePortAt(sim_.host().NowMs() + 1);
    }
  };
  EXPECT_THROW(fetch_.RunToEnd({}), PortError);
  EXPECT_EQ(fetch_.CutShortText(), "Przerwano pobieranie historii: odebrano 2 z 5 zdarzeń.");
  EXPECT_EQ(sim_.line().Failure(), std::optional<std::string>("Utracono połączenie z portem"));
  EXPECT_TRUE(person_.warned.empty()) << "the loss is the line's to tell";
}

class SilentControllerFetchTest : public HistoryFetchTest {
 protected:
  SilentControllerFetchTest() : HistoryFetchTest({.historyEntries = 5}) {}
  void SetUp() override {
    HistoryFetchTest::SetUp();
    sim_.AnswerOnly(0);
  }
};

TEST_F(SilentControllerFetchTest, AStartLeftUnansweredEndsTheDownloadAtOnce) {
  EXPECT_FALSE(fetch_.Start());
  EXPECT_FALSE(fetch_.Running());
  EXPECT_EQ(watcher_.ends, std::vector<DownloadEnd>{DownloadEnd::kUnanswered});
  EXPECT_EQ(sim_.line().Failure(), std::optional<std::string>(kNoReplyText));
  EXPECT_TRUE(person_.warned.empty()) << "the unanswered wait is the line's to tell";
  EXPECT_EQ(fetch_.CutShortText(), "");
}

}  // namespace
}  // namespace kr4
