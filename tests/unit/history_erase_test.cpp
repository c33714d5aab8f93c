/*
 * Runs the erase of the controller's temperature history against a simulated line and checks how
 * it ends, what was sent and what the operator was told. The fixture joins one line, one
 * configuration transfer, a scripted operator and an in-memory backup store, and the tests steer
 * the outcome by changing these before they call the erase. The last test covers the other copy
 * made before an erase, the downloaded log kept as CSV.
 */
#include "operations/history_erase.h"

#include "operations/history_fetch.h"

#include <gtest/gtest.h>

#include "operations/outcome_texts.h"
#include "protocol/protocol.h"
#include "simulated_line.h"

namespace kr4 {
namespace {

using testing::MemoryBackups;
using testing::ScriptedOperator;
using testing::SimulatedLine;

const ClockTime kNow{2026, 12, 18, 7, 8, 9};

// An erase on a logged-in line whose configuration is not known yet, as after a download.
class EraseCaseTest : public ::testing::Test {
 protected:
  // Yes is the standing answer to the erase question, so a test only scripts an answer when it
  // wants a refusal.
  EraseCaseTest() {
    TakeParameterReplies(sim_.line(), transfer_);
    person_.answers[Question::kEraseHistory] = true;
  }
  void SetUp() override { sim_.LogIn(); }
  ConfigurationWork Work() { return ConfigurationWork{sim_.line(), transfer_, person_, backups_, [] { return kNow; }}; }
  // Counts over everything sent since the fixture was built, so in a loop of cases a zero covers
  // the earlier cases too.
  long ErasesSent() const { return std::ranges::count(sim_.SentCodes(), request::kHistoryErase); }

  SimulatedLine sim_{sim::ControllerOptions{.historyEntries = 5}};
  // Built from sim_'s link, so it has to stay declared after sim_: members are initialised in
  // declaration order.
  ConfigurationTransfer transfer_{sim_.line().link()};
  ScriptedOperator person_;
  MemoryBackups backups_;
};

TEST_F(EraseCaseTest, TheEraseAsksBacksUpTheConfigurationErasesAndTellsIt) {
  ConfigurationWork work = Work();
  std::string failure;
  EXPECT_EQ(EraseTheHistory(work, failure), EraseEnd::kErased);
  ASSERT_EQ(backups_.configurations.size(), 1U);
  EXPECT_EQ(backups_.configurations[0].name.operation, BackupOperation::kHistoryErase);
  EXPECT_TRUE(AllKnown(backups_.configurations[0].values)) << "read before the backup";
  EXPECT_EQ(ErasesSent(), 1);
  EXPECT_TRUE(sim_.controller().History().empty());
  EXPECT_EQ(person_.told, std::vector<std::string>{"Historia temperatury skasowana"});
}

// Whatever stops it first, the erase request never goes out.
TEST_F(EraseCaseTest, NothingIsErasedWithoutTheOperatorsYesOrABackup) {
  struct Case {
    const char* name;
    bool yes;
    std::optional<std::string> backupRefusal;
    EraseEnd end;
  };
  // Both cases run on the same line and controller, so the second relies on the first having left
  // all five entries in place.
  for (const Case& c : {Case{"declined", false, std::nullopt, EraseEnd::kDeclined},
                        Case{"no backup", true, "Brak miejsca na dysku.", EraseEnd::kNoBackup}}) {
    SCOPED_TRACE(c.name);
    person_.answers[Question::kEraseHistory] = c.yes;
    backups_.refusal = c.backupRefusal;
    ConfigurationWork work = Work();
    std::string failure;
    EXPECT_EQ(EraseTheHistory(work, failure), c.end);
    // A declined erase leaves the failure text empty, while a refused backup passes the store's
    // own words on unchanged.
    EXPECT_EQ(failure, c.backupRefusal.value_or(""));
    EXPECT_EQ(ErasesSent(), 0);
    EXPECT_EQ(sim_.controller().History().size(), 5U);
  }
}

TEST_F(EraseCaseTest, WithoutASessionTheOperatorIsAskedToGoOnWithoutABackup) {
  sim_.line().EndSession();
  ConfigurationWork work = Work();
  std::string failure;
  EXPECT_EQ(EraseTheHistory(work, failure), EraseEnd::kNoBackup);
  EXPECT_EQ(failure, kNotLoggedInNoBackupText);
  // Stops the test here if nothing was asked, because back() on an empty vector is undefined.
  ASSERT_FALSE(person_.asked.empty());
  EXPECT_EQ(person_.asked.back(), std::make_pair(Question::kGoOnWithoutBackup, std::string(kNotLoggedInNoBackupText)));
  EXPECT_EQ(ErasesSent(), 0);
}

TEST_F(EraseCaseTest, AnEraseLeftUnansweredIsCutShortAndTheLinesFailure) {
  // The count must cover those reads and leave the erase request without a reply; a larger one
  // would let the erase be answered.
  sim_.AnswerOnly(20);  // the reads of the backup
  ConfigurationWork work = Work();
  std::string failure;
  EXPECT_EQ(EraseTheHistory(work, failure), EraseEnd::kCutShort);
  EXPECT_EQ(sim_.line().Failure(), std::optional<std::string>(kNoReplyText));
  EXPECT_TRUE(person_.told.empty());
}

TEST_F(EraseCaseTest, TheLogIsKeptAsCsvAndTheOperatorToldWhere) {
  HistoryFetch fetch(sim_.line(), person_, [] { return kNow; });
  // The download has to be complete first, since its five entries are what is kept and counted in
  // the message below.
  ASSERT_EQ(fetch.RunToEnd({}), DownloadEnd::kComplete);
  ConfigurationWork work = Work();
  const KeptBackup kept = KeepLogBeforeErase(work, fetch.Download());
  ASSERT_EQ(kept.path, std::optional<std::string>("historia-1.csv"));
  ASSERT_EQ(backups_.logs.size(), 1U);
  EXPECT_FALSE(backups_.logs[0].empty());
  EXPECT_EQ(person_.told, std::vector<std::string>{"Historia (5 zdarzeń) zapisana w pliku historia-1.csv"});
}

}  // namespace
}  // namespace kr4
