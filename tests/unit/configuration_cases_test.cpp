/*
 * Runs WriteConfiguration() and ReadConfiguration() without a window, against a simulated
 * controller, an operator with prepared answers and a backup store in memory. A full write reads
 * the controller to compare, shows the differences, takes a backup, sends all parameters and reads
 * them back. The tests stop it at each of these stages and check how it ended, what went out on
 * the line and what the operator was told. The transfer gathers the controller's values from the
 * line's replies, so it has to be connected to the line before anything is read.
 */
#include "operations/configuration_cases.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "config/parameter_table.h"
#include "files/record_values.h"
#include "full_configuration_record.h"
#include "operations/outcome_texts.h"
#include "simulated_line.h"

namespace kr4 {
namespace {

using testing::MemoryBackups;
using testing::ScriptedOperator;
using testing::SimulatedLine;

// A fixed clock makes the time in the backup's name predictable.
const ClockTime kNow{2026, 12, 18, 7, 8, 9};

// One controller on a line, logged in, with an operator and a backup store; the transfer
// knows nothing of the controller yet, as after a login.
class ConfigurationCasesTest : public ::testing::Test {
 protected:
  // The options reach the simulator as it is built, so a derived fixture can give it a fault from
  // the start.
  explicit ConfigurationCasesTest(const sim::ControllerOptions& options = {}) : sim_(options) {}

  void SetUp() override {
    TakeParameterReplies(sim_.line(), transfer_);
    sim_.LogIn();
    // The transfer knows nothing yet, so a write first asks to read. Yes is the usual answer here,
    // and a test that needs a refusal overrides it.
    person_.answers[Question::kReadBeforeComparing] = true;
  }

  // Lends out the fixture's own objects, so that a test can look at person_, backups_ and the line
  // after the operation has ended.
  ConfigurationWork Work() { return ConfigurationWork{sim_.line(), transfer_, person_, backups_, [] { return kNow; }}; }

  WriteOutcome Write(const ParameterValues& payloads, bool compareOnly = false) {
    ConfigurationWork work = Work();
    return WriteConfiguration(work, WriteRequest{[payloads] { return std::optional(payloads); }, true, compareOnly});
  }

  // Counts the codes sent that are some parameter's write code, repeats included. Login and reads
  // do not count.
  std::size_t WritesSent() const {
    const std::vector<std::uint8_t> codes = sim_.SentCodes();
    return static_cast<std::size_t>(std::ranges::count_if(codes, [](std::uint8_t code) {
      return std::ranges::any_of(ParameterTable(), [code](const Parameter& p) { return p.writeCode == code; });
    }));
  }

  SimulatedLine sim_;
  // Must stay below sim_: members are built in the order of declaration, and this one takes its
  // link from the simulator.
  ConfigurationTransfer transfer_{sim_.line().link()};
  ScriptedOperator person_;
  MemoryBackups backups_;
};

const ParameterValues kNewValues = ValuesOfRecord(FullConfigurationRecord());

TEST_F(ConfigurationCasesTest, AWriteComparesBacksUpWritesAndReadsBackAlike) {
  const WriteOutcome outcome = Write(kNewValues);

  EXPECT_EQ(outcome.end, WriteOutcome::End::kVerified);
  ASSERT_EQ(person_.differences.size(), 1U);
  EXPECT_FALSE(person_.differences[0].empty());
  EXPECT_EQ(person_.differences[0].size(), outcome.differences.size());
  // The backup holds what the controller had before the write, with the session's code.
  ASSERT_EQ(backups_.configurations.size(), 1U);
  // Differing from the new values shows that the backup was taken from the first read, before any
  // write.
  EXPECT_NE(backups_.configurations[0].values, kNewValues);
  EXPECT_EQ(backups_.configurations[0].accessCode, AsciiBytes(sim_.controller().AccessCode()));
  EXPECT_EQ(backups_.configurations[0].name.operation, BackupOperation::kConfigurationWrite);
  EXPECT_EQ(backups_.configurations[0].name.time, kNow);
  EXPECT_EQ(person_.backups, std::vector<std::string>{"kopia-1.kcf"});
  EXPECT_EQ(WritesSent(), ParameterTable().size());
  EXPECT_EQ(person_.written.size(), ParameterTable().size());
  EXPECT_EQ(person_.told, std::vector<std::string>{"Zapis sprawdzony: 20 parametrów zgodnych"});
  EXPECT_TRUE(person_.warned.empty());
  EXPECT_EQ(sim_.line().TakeCutShortText(), "") << "nothing was cut short";
  // The activities in order: the read to compare, the write, the read-back.
  std::vector<Activity> activities;
  // Progress is reported many times within one activity, so neighbouring repeats are folded into
  // one. An activity that came back later would still appear twice.
  for (const auto& [activity, percent] : person_.progress) {
    if (activities.empty() || activities.back() != activity) {
      activities.push_back(activity);
    }
  }
  EXPECT_EQ(activities, (std::vector<Activity>{Activity::kReadingToCompare, Activity::kWriting, Activity::kReadingBack}));
  // Each begins before its first request goes out, so the window holds its state for all of it.
  const int rows = static_cast<int>(ParameterTable().size());
  // The number is how many parameter requests had gone out when the activity began: 0, then 20
  // after the first read, then 40 after the writes.
  EXPECT_EQ(person_.begun, (std::vector<std::pair<Activity, int>>{
                               {Activity::kReadingToCompare, 0}, {Activity::kWriting, rows}, {Activity::kReadingBack, 2 * rows}}));
  ASSERT_EQ(person_.compared.size(), 1U);
  EXPECT_TRUE(person_.compared[0].mismatches.empty());
  EXPECT_EQ(person_.compared[0].toldBefore, 0U) << "compared before the outcome is told";
  // Two reads of 20 parameters each, one to compare and one to check, make 40.
  EXPECT_EQ(person_.readsAhead, static_cast<int>(2 * ParameterTable().size())) << "the window runs before each read";
}

// Whatever stops the write before it, nothing of it reaches the controller.
TEST_F(ConfigurationCasesTest, NothingIsWrittenWhenTheOperatorOrTheBackupSaysNo) {
  // The expected writes serve only as zero or not zero: the check below looks at how often the
  // first parameter's write code was sent.
  struct Case {
    const char* name;
    bool approve;
    std::optional<std::string> backupRefusal;
    bool goOnWithout;
    WriteOutcome::End end;
    std::size_t writes;
  };
  const Case cases[] = {
      {"differences declined", false, std::nullopt, false, WriteOutcome::End::kDeclined, 0},
      {"no backup, no going on", true, "Brak miejsca na dysku.", false, WriteOutcome::End::kNoBackup, 0},
      {"no backup, going on", true, "Brak miejsca na dysku.", true, WriteOutcome::End::kVerified,
       ParameterTable().size()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets its own simulator, operator and store, because a write that succeeds changes
    // what the controller holds.
    SimulatedLine sim;
    sim.LogIn();
    ConfigurationTransfer transfer(sim.line().link());
    TakeParameterReplies(sim.line(), transfer);
    ScriptedOperator person;
    person.approve = c.approve;
    person.answers[Question::kReadBeforeComparing] = true;
    person.answers[Question::kGoOnWithoutBackup] = c.goOnWithout;
    MemoryBackups backups;
    backups.refusal = c.backupRefusal;
    ConfigurationWork work{sim.line(), transfer, person, backups, [] { return kNow; }};
    const WriteOutcome outcome =
        WriteConfiguration(work, WriteRequest{[] { return std::optional(kNewValues); }, true, false});
    EXPECT_EQ(outcome.end, c.end);
    const std::vector<std::uint8_t> codes = sim.SentCodes();
    EXPECT_EQ(static_cast<std::size_t>(std::ranges::count(codes, ParameterTable()[0].writeCode)), c.writes == 0 ? 0U : 1U);
    if (c.backupRefusal) {
      ASSERT_FALSE(person.asked.empty());
      // The question about going on comes last and carries the store's own reason for refusing.
      EXPECT_EQ(person.asked.back(), std::make_pair(Question::kGoOnWithoutBackup, *c.backupRefusal));
      // The reason is handed back only when it stopped the write. Once the operator goes on
      // without a backup, it is left empty.
      EXPECT_EQ(outcome.backupFailure, c.goOnWithout ? "" : *c.backupRefusal);
    }
  }
}

TEST_F(ConfigurationCasesTest, NothingIsReadOrWrittenWhenTheOperatorWillNotHaveItReadFirst) {
  person_.answers[Question::kReadBeforeComparing] = false;
  const std::size_t sentBefore = sim_.SentCodes().size();
  EXPECT_EQ(Write(kNewValues).end, WriteOutcome::End::kDeclined);
  // Comparing the count of codes before and after also rules out reads, which WritesSent() would
  // miss.
  EXPECT_EQ(sim_.SentCodes().size(), sentBefore);
  EXPECT_TRUE(person_.differences.empty());
}

TEST_F(ConfigurationCasesTest, APayloadTypingCouldNotHaveGivenIsRefusedBeforeAnythingGoesOut) {
  ParameterValues payloads = kNewValues;
  // The length is right and only the letter is wrong, so a check of the length alone would let it
  // through.
  payloads[0] = AsciiBytes("12a4");  // the SIM PIN is four digits
  const std::size_t sentBefore = sim_.SentCodes().size();
  EXPECT_EQ(Write(payloads).end, WriteOutcome::End::kRefused);
  EXPECT_EQ(sim_.SentCodes().size(), sentBefore);
  ASSERT_EQ(person_.warned.size(), 1U);
  EXPECT_NE(person_.warned[0].find("PIN"), std::string::npos) << person_.warned[0];
}

TEST_F(ConfigurationCasesTest, ACompareOnlyWriteShowsTheDifferencesAndSendsNoWrite) {
  const WriteOutcome outcome = Write(kNewValues, true);
  EXPECT_EQ(outcome.end, WriteOutcome::End::kCompared);
  EXPECT_FALSE(outcome.differences.empty());
  EXPECT_EQ(WritesSent(), 0U);
  // Nothing will be changed, so no backup is taken.
  EXPECT_TRUE(backups_.configurations.empty());
}

class MisstoringControllerTest : public ConfigurationCasesTest {
 protected:
  // The fault counts from 1, so 3 is ParameterTable()[2] and comes back as row 3 in the mismatch.
  MisstoringControllerTest() : ConfigurationCasesTest(sim::ControllerOptions{.faults = {.misstoreParameter = 3}}) {}
};

TEST_F(MisstoringControllerTest, AReadBackNamesWhatTheControllerHoldsOtherwise) {
  const WriteOutcome outcome = Write(kNewValues);
  EXPECT_EQ(outcome.end, WriteOutcome::End::kMismatched);
  ASSERT_EQ(outcome.mismatches.size(), 1U);
  EXPECT_EQ(outcome.mismatches[0].row, 3);
  // The face has the mismatches (the window marks their fields) before it is warned.
  ASSERT_EQ(person_.compared.size(), 1U);
  EXPECT_EQ(person_.compared[0].mismatches.size(), 1U);
  EXPECT_EQ(person_.compared[0].toldBefore, 0U);
  ASSERT_EQ(person_.warned.size(), 1U);
  EXPECT_EQ(person_.warned[0], ReadBackMismatchText(outcome.mismatches));
  // rfind() with position 0 can match only at the very start, so a result of 0 means that the
  // warning begins with this text.
  EXPECT_EQ(person_.warned[0].rfind("Zapis niepotwierdzony: KR-4 przechowuje inne wartości niż wysłane.\n" +
                                        std::string(ParameterTable()[2].label) + ": wysłano „",
                                    0),
            0U)
      << person_.warned[0];
  EXPECT_TRUE(person_.told.empty());
}

// The write cut short, by a controller that stops answering and by a port that goes: what the
// line then notes says which rows the controller acknowledged.
TEST_F(ConfigurationCasesTest, AWriteCutShortLeavesTheRowsAcknowledgedNoted) {
  // The login and the 20 reads are answered, then the first four writes.
  sim_.AnswerOnly(ParameterTable().size() + 4);
  // 24 replies cover 20 reads and four writes, so the fifth write is the one left unanswered.
  // Silence is returned as an outcome, not thrown.
  const WriteOutcome outcome = Write(kNewValues);
  EXPECT_EQ(outcome.end, WriteOutcome::End::kCutShort);
  EXPECT_EQ(sim_.line().Failure(), std::optional<std::string>(kNoReplyText));
  EXPECT_FALSE(sim_.line().LoggedIn());
  EXPECT_EQ(person_.written, (std::vector<int>{1, 2, 3, 4}));
  const std::string noted = sim_.line().TakeCutShortText();
  // The percentage belongs to the last acknowledged row, the fourth, at index 3.
  EXPECT_EQ(noted, WriteCutShortText(ParameterTable()[3].writePercent, WriteProgress{true, 4, true}));
  EXPECT_NE(noted.find("KR-4 potwierdził wiersze 1–4"), std::string::npos) << noted;
  EXPECT_EQ(sim_.line().TakeCutShortText(), "") << "the note is taken once";
}

TEST_F(ConfigurationCasesTest, APortLostMidWriteEndsItWithTheLossAndTheRowsNoted) {
  // Index 6 is the seventh row: its write goes out and the port is lost, so six rows are
  // acknowledged.
  sim_.LosePortOn(ParameterTable()[6].writeCode);
  // A lost port leaves as an exception, unlike a silent controller, yet the line must still have
  // the loss and the rows noted.
  EXPECT_THROW(Write(kNewValues), PortError);
  EXPECT_EQ(sim_.line().Failure(), std::optional<std::string>("Utracono połączenie z portem"));
  EXPECT_FALSE(sim_.line().LoggedIn());
  EXPECT_EQ(person_.written, (std::vector<int>{1, 2, 3, 4, 5, 6}));
  EXPECT_EQ(sim_.line().TakeCutShortText(),
            WriteCutShortText(ParameterTable()[5].writePercent, WriteProgress{true, 6, true}));
}

TEST_F(ConfigurationCasesTest, AReadCutShortSaysHowFarItGot) {
  sim_.AnswerOnly(5);
  ConfigurationWork work = Work();
  EXPECT_FALSE(ReadConfiguration(work, Activity::kReading));
  // Five reads are answered and the sixth, at index 5, is not. A read reports the percentage of
  // the request it was waiting on, where a write reports that of the last row acknowledged.
  EXPECT_EQ(sim_.line().TakeCutShortText(), ReadCutShortText(ReadPercent(ParameterTable()[5].readCode)));
  EXPECT_EQ(sim_.line().Failure(), std::optional<std::string>(kNoReplyText));
}

}  // namespace
}  // namespace kr4
