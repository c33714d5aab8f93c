/*
 * Runs the whole firmware update against a simulated controller: the operator's consent, the
 * backup of the configuration, the restart and the delivery of the image. The fixture logs in
 * first, and each test then changes the operator's answer, the backup store or the controller's
 * replies. The end returned is checked together with what reached the controller and whether the
 * session still stands.
 */
#include "operations/firmware_update.h"

#include <gtest/gtest.h>

#include "link/frames.h"
#include "protocol/protocol.h"
#include "simulated_line.h"

namespace kr4 {
namespace {

using testing::MemoryBackups;
using testing::ScriptedOperator;
using testing::SimulatedLine;

const ClockTime kNow{2026, 12, 18, 7, 8, 9};

// An image of three blocks; the transfer does not look at the checksum.
Bytes Image() {
  // The 300 data bytes fill two blocks of 128 and put 44 bytes in the third.
  Bytes image = AsciiBytes("kfw");
  for (int i = 0; i < 300; ++i) {
    image.push_back(static_cast<std::uint8_t>(i % 251));
  }
  image.push_back(0x00);
  return image;
}

class QuietView : public FirmwareView {
 public:
  void MarkLoggedOut() override {}
  void RestartSent() override {}
  void Beep() override {}
  void ShowInfoBox(const std::string& text) override { infos.push_back(text); }
  void ShowErrorBox(const std::string& text) override { errors.push_back(text); }
  void ShowProgressBar() override {}
  void SetProgress(int /*percent*/) override {}
  std::vector<std::string> infos;
  std::vector<std::string> errors;
};

class FirmwareUpdateTest : public ::testing::Test {
 protected:
  // The parameter replies must be led to the transfer before a backup reads the configuration.
  // Consent is given by default, so a test has to withdraw it to see a refusal.
  FirmwareUpdateTest() {
    TakeParameterReplies(sim_.line(), transfer_);
    person_.answers[Question::kUpdateFirmware] = true;
  }
  void SetUp() override { sim_.LogIn(); }
  UpdateEnd Update(bool backUp, std::string& failure) {
    // The work refers to the fixture's objects and is built anew for each call, so changes a test
    // makes to the answers or the backups take effect at the next update.
    ConfigurationWork work{sim_.line(), transfer_, person_, backups_, [] { return kNow; }};
    return UpdateFirmware(work, view_, Image(), backUp, failure);
  }
  long RestartsSent() const { return std::ranges::count(sim_.SentCodes(), request::kRestart); }

  SimulatedLine sim_;
  ConfigurationTransfer transfer_{sim_.line().link()};
  ScriptedOperator person_;
  MemoryBackups backups_;
  QuietView view_;
};

TEST_F(FirmwareUpdateTest, TheUpdateBacksUpTheConfigurationThenDeliversTheImageAndEndsTheSession) {
  std::string failure;
  EXPECT_EQ(Update(true, failure), UpdateEnd::kDelivered);
  ASSERT_EQ(backups_.configurations.size(), 1U);
  EXPECT_EQ(backups_.configurations[0].name.operation, BackupOperation::kFirmwareUpdate);
  EXPECT_EQ(sim_.controller().FirmwareUpdates(), 1U);
  EXPECT_FALSE(sim_.line().LoggedIn()) << "the controller restarted into its bootloader";
  EXPECT_TRUE(view_.errors.empty());
}

// Declined, or without a backup, the controller is not even asked to restart.
TEST_F(FirmwareUpdateTest, NothingOfTheUpdateGoesOutWithoutTheOperatorsYesOrABackup) {
  struct Case {
    const char* name;
    bool yes;
    std::optional<std::string> backupRefusal;
    UpdateEnd end;
  };
  // Both cases run in one session. That works because neither sends the restart, so the second
  // still finds the line logged in.
  for (const Case& c : {Case{"declined", false, std::nullopt, UpdateEnd::kDeclined},
                        Case{"no backup", true, "Brak miejsca na dysku.", UpdateEnd::kNoBackup}}) {
    SCOPED_TRACE(c.name);
    person_.answers[Question::kUpdateFirmware] = c.yes;
    backups_.refusal = c.backupRefusal;
    std::string failure;
    EXPECT_EQ(Update(true, failure), c.end);
    // A refused backup passes its own reason on to the caller; a declined update leaves the text
    // empty.
    EXPECT_EQ(failure, c.backupRefusal.value_or(""));
    EXPECT_EQ(RestartsSent(), 0);
    EXPECT_EQ(sim_.controller().FirmwareUpdates(), 0U);
    EXPECT_TRUE(sim_.line().LoggedIn());
  }
}

TEST_F(FirmwareUpdateTest, AControllerThatFallsSilentFailsTheUpdateAsTheViewSays) {
  std::string failure;
  sim_.AnswerOnly(21);  // the reads of the backup and the first block's acknowledgement
  // The replies stop after the backup is complete, so the end is a failed update and not a missing
  // backup.
  EXPECT_EQ(Update(true, failure), UpdateEnd::kFailed);
  ASSERT_EQ(view_.errors.size(), 1U);
  EXPECT_NE(view_.errors[0].find("aktualizacja nieudana"), std::string::npos) << view_.errors[0];
}

}  // namespace
}  // namespace kr4
