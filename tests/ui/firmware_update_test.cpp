#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QTimer>

#include "firmware_window_fixture.h"
#include "link/frames.h"
#include "modal_script.h"
#include "platform/widgets/clamped_gauge.h"

namespace kr4::testing {
namespace {

using FirmwareUpdate = FirmwareWindowTest;
using Kind = ScriptedServices::Kind;

const Bytes kStartFrame{0x4D, 0x64, 0x01, 0x42, 0xF4};
const Bytes kEndFrame{0x4D, 0x66, 0x01, 0x4B, 0xFF};
const QString kNoAnswerText = QStringLiteral(
    "Brak odpowiedzi z KERT, aktualizacja nieudana\n"
    "KR-4 może czekać w programie ładującym: nie wyłączaj go z zasilania i uruchom aktualizację "
    "ponownie (logowanie nie jest potrzebne).");
const ScriptedServices::Box kWarning{Kind::kWarning, QStringLiteral("NIE WYŁĄCZAJ KR-4 Z ZASILANIA")};

// The frame of request 101 for a block: its number, then its 128 bytes of padded data.
Bytes BlockFrame(const Bytes& image, std::size_t block) {
  const Bytes data = PaddedFirmwareData(image);
  Bytes payload{static_cast<std::uint8_t>(block)};
  const auto first = data.begin() + static_cast<std::ptrdiff_t>(block * kFirmwareBlockSize);
  payload.insert(payload.end(), first, first + static_cast<std::ptrdiff_t>(kFirmwareBlockSize));
  return BuildRequestFrame(request::kFirmwareBlock, payload);
}

void SilenceController(SimulatedPort& port) {
  sim::Faults faults;
  faults.silent = true;
  port.controller().SetFaults(faults);
}

TEST_F(FirmwareUpdate, WholeUpdateLeavesThePaddedDataInTheBootloaderAndEndsLoggedOut) {
  Login();
  QTest::mouseClick(Find("Icon_get"), Qt::LeftButton);  // the backup needs no read then
  // Two blocks: the second holds one data byte and 127 bytes of filler.
  const Bytes image = FirmwareImageWithData(129);
  auto boot = OpenFirmwareWindow();
  ChooseImage(*boot, ImageFile("update.kfw", image));
  port.ClearWritten();

  // Runs at the transfer's first wait for an acknowledgement, and asks to close the window.
  struct DuringTransfer {
    bool seen = false;
    bool plikEnabled = true;
    bool startEnabled = true;
    bool barShown = false;
    bool openAfterCloseRequest = false;
  } during;
  QTimer::singleShot(0, boot.get(), [&] {
    during.seen = true;
    during.plikEnabled = boot->controls().Button1->isEnabled();
    during.startEnabled = boot->controls().ButtonStart->isEnabled();
    during.barShown = !boot->controls().BarBoot->isHidden();
    boot->close();
    during.openAfterCloseRequest = boot->isVisible();
  });
  QTest::mouseClick(boot->controls().ButtonStart, Qt::LeftButton);

  ASSERT_TRUE(during.seen);
  EXPECT_FALSE(during.plikEnabled);
  EXPECT_FALSE(during.startEnabled);
  EXPECT_TRUE(during.barShown);
  EXPECT_TRUE(during.openAfterCloseRequest) << "a close request waits for the transfer's end";

  EXPECT_EQ(port.controller().FirmwareUpdates(), 1U);
  EXPECT_EQ(port.controller().FirmwareImage(), PaddedFirmwareData(image));
  EXPECT_EQ(port.Written(),
            (std::vector<Bytes>{kStartFrame, BlockFrame(image, 0), BlockFrame(image, 1), kEndFrame}));
  EXPECT_EQ(services.boxes,
            (std::vector<ScriptedServices::Box>{kWarning, {Kind::kInformation, "Aktualizacja zakonczona"}}));
  EXPECT_EQ(services.beeps, 1);
  EXPECT_EQ(boot->controls().BarBoot->position(), 100);
  EXPECT_FALSE(boot->isVisible()) << "the window closes itself after the update";
  ExpectIdleAndLoggedOut();
}

TEST_F(FirmwareUpdate, SilentBootloaderFailsAfterTwoResendsAndTheWindowEndsLoggedOut) {
  Login();
  QTest::mouseClick(Find("Icon_get"), Qt::LeftButton);  // the backup needs no read then
  SilenceController(port);
  port.ClearWritten();
  const Bytes image = FirmwareImageWithData(128);
  const QString path = ImageFile("update.kfw", image);

  OnNextModalDialog<FirmwareWindow>([&](FirmwareWindow& boot) {
    ChooseImage(boot, path);
    QTest::mouseClick(boot.controls().ButtonStart, Qt::LeftButton);
    EXPECT_FALSE(boot.isVisible()) << "the window stayed open after a failed update";
  });
  QTest::mouseClick(Find("ButtonFirmware"), Qt::LeftButton);

  const Bytes block = BlockFrame(image, 0);
  EXPECT_EQ(port.Written(), (std::vector<Bytes>{kStartFrame, block, block, block})) << "no end request";
  EXPECT_EQ(services.boxes, (std::vector<ScriptedServices::Box>{
                                kWarning, {Kind::kError, kNoAnswerText}}));
  EXPECT_EQ(services.beeps, 2);
  EXPECT_TRUE(window->findChildren<FirmwareWindow*>().isEmpty()) << "a closed window is destroyed";
  ExpectIdleAndLoggedOut();
}

// Once the restart request is out, the controller may run nothing but its bootloader: a port
// lost from there says so and what to do; one closed before it (below) says nothing was sent.
TEST_F(FirmwareUpdate, APortLostAfterTheRestartSaysTheControllerMayWaitInItsBootloader) {
  Login();
  QTest::mouseClick(Find("Icon_get"), Qt::LeftButton);  // the backup needs no read then
  auto boot = OpenFirmwareWindow();
  ChooseImage(*boot, ImageFile("update.kfw", FirmwareImageWithData(300)));
  QTimer::singleShot(0, boot.get(), [&] { port.SimulateLoss(PortFault::kGone); });  // at block 0's wait
  QTest::mouseClick(boot->controls().ButtonStart, Qt::LeftButton);

  ASSERT_EQ(services.boxes.size(), 2U) << services.BoxTexts().join(" | ").toStdString();
  EXPECT_EQ(services.boxes[0], kWarning);
  EXPECT_EQ(services.boxes[1].kind, Kind::kError);
  EXPECT_TRUE(services.boxes[1].text.endsWith(
      "\nPrzerwano aktualizację oprogramowania KR-4.\n"
      "KR-4 może czekać w programie ładującym: nie wyłączaj go z zasilania i uruchom aktualizację "
      "ponownie (logowanie nie jest potrzebne)."))
      << services.boxes[1].text.toStdString();
  EXPECT_EQ(port.controller().FirmwareUpdates(), 0U);
}

// "Anuluj" at the warning stops before anything is sent: no reads for the backup, no
// restart into the bootloader; the window stays for another START, which then runs.
TEST_F(FirmwareUpdate, AnulujAtTheWarningSendsNothing) {
  Login();  // nothing read since the login: the backup would read first
  const Bytes image = FirmwareImageWithData(128);
  auto boot = OpenFirmwareWindow();
  ChooseImage(*boot, ImageFile("update.kfw", image));
  port.ClearWritten();
  const QDir backups(window->configuration().backups().Folder());
  const QStringList backupsBefore = backups.entryList(QDir::Files);

  services.warningAnswers = {false};
  QTest::mouseClick(boot->controls().ButtonStart, Qt::LeftButton);
  QTest::qWait(100);  // anything sent would reach the controller by now

  EXPECT_TRUE(port.Written().empty());
  EXPECT_EQ(port.controller().FirmwareUpdates(), 0U);
  EXPECT_EQ(services.boxes, std::vector<ScriptedServices::Box>{kWarning});
  EXPECT_EQ(backups.entryList(QDir::Files), backupsBefore) << "no backup for an update not made";
  EXPECT_TRUE(boot->isVisible());
  EXPECT_TRUE(boot->controls().Button1->isEnabled());
  EXPECT_TRUE(boot->controls().ButtonStart->isEnabled());

  QTest::mouseClick(boot->controls().ButtonStart, Qt::LeftButton);  // OK, the default, this time
  EXPECT_EQ(port.controller().FirmwareUpdates(), 1U);
  EXPECT_EQ(port.controller().FirmwareImage(), PaddedFirmwareData(image));
}

// While the image goes, the main window offers no way to the line: "POŁĄCZ", "ROZŁĄCZ", the
// port list and "COM ?" are disabled. Afterwards it shows the session as it stands.
TEST_F(FirmwareUpdate, TheMainWindowsLineControlsAreDisabledWhileTheTransferRuns) {
  const char* const lineControls[] = {"Button_polacz", "Button_rozlacz", "ComCombo", "ButtonCOM"};
  Login();
  QTest::mouseClick(Find("Icon_get"), Qt::LeftButton);  // the backup needs no read then
  const QString path = ImageFile("update.kfw", FirmwareImageWithData(129));
  std::vector<std::string> enabledDuringTransfer;
  bool seen = false;
  OnNextModalDialog<FirmwareWindow>([&](FirmwareWindow& boot) {
    ChooseImage(boot, path);
    // Runs at the transfer's first wait for an acknowledgement.
    QTimer::singleShot(0, &boot, [&] {
      seen = true;
      for (const char* name : lineControls) {
        if (Find(name)->isEnabled()) enabledDuringTransfer.push_back(name);
      }
    });
    QTest::mouseClick(boot.controls().ButtonStart, Qt::LeftButton);
  });
  QTest::mouseClick(Find("ButtonFirmware"), Qt::LeftButton);
  ASSERT_TRUE(seen);
  EXPECT_EQ(enabledDuringTransfer, std::vector<std::string>{});
  EXPECT_EQ(port.controller().FirmwareUpdates(), 1U);
  ExpectIdleAndLoggedOut();

  // A START that ends at its first request leaves the window open, still holding the main
  // window; once it closes, the session's look: logged out, the port list free again.
  port.Close();
  auto boot = OpenFirmwareWindow();
  ChooseImage(*boot, path);
  services.questionAnswers = {true};  // on without a backup
  QTest::mouseClick(boot->controls().ButtonStart, Qt::LeftButton);
  ASSERT_TRUE(boot->isVisible());
  for (const char* name : lineControls) {
    EXPECT_FALSE(Find(name)->isEnabled()) << name;
  }
  boot->close();
  for (const char* name : {"Button_polacz", "ComCombo", "ButtonCOM"}) {
    EXPECT_TRUE(Find(name)->isEnabled()) << name;
  }
}

TEST_F(FirmwareUpdate, ClosingTheWindowWithoutUpdateEndsLoggedOut) {
  Login();
  ASSERT_TRUE(window->session().PollEnabled());
  port.ClearWritten();
  bool pollEnabledWhileOpen = true;
  OnNextModalDialog<FirmwareWindow>([&](FirmwareWindow& boot) {
    pollEnabledWhileOpen = window->session().PollEnabled();
    boot.close();
  });
  QTest::mouseClick(Find("ButtonFirmware"), Qt::LeftButton);

  EXPECT_FALSE(pollEnabledWhileOpen);
  EXPECT_TRUE(window->findChildren<FirmwareWindow*>().isEmpty());
  EXPECT_TRUE(port.Written().empty());
  EXPECT_TRUE(services.boxes.empty());
  ExpectIdleAndLoggedOut();
}

// Without "POŁĄCZ" the port is closed: START says so after the warning, instead of nothing.
TEST_F(FirmwareUpdate, ClosedPortEndsStartAtItsFirstRequestSaysSoAndTheWindowStaysOpen) {
  auto boot = OpenFirmwareWindow();
  ChooseImage(*boot, ImageFile("update.kfw", FirmwareImageWithData(128)));
  services.questionAnswers = {true};  // on without a backup
  QTest::mouseClick(boot->controls().ButtonStart, Qt::LeftButton);

  EXPECT_EQ(services.questions.size(), 1U);
  EXPECT_TRUE(port.Written().empty());
  const std::vector<ScriptedServices::Box> told{
      kWarning, {Kind::kError,
                 QStringLiteral("Port %1 jest zamknięty: nic nie wysłano do KR-4.\n"
                                "Naciśnij POŁĄCZ, aby otworzyć port i zalogować się.\n"
                                "Przerwano aktualizację oprogramowania KR-4.")
                     .arg(window->line().port().PortName())}};
  EXPECT_EQ(services.boxes, told);
  EXPECT_TRUE(boot->isVisible());
  EXPECT_TRUE(boot->controls().Button1->isEnabled());
  EXPECT_TRUE(boot->controls().ButtonStart->isEnabled()) << "the image is still ready";

  boot->close();
  EXPECT_FALSE(boot->isVisible());
  ExpectIdleAndLoggedOut();
}

TEST_F(FirmwareUpdate, NothingStartsInsideAnotherExchangesWait) {
  Login();
  auto boot = OpenFirmwareWindow();
  ChooseImage(*boot, ImageFile("update.kfw", FirmwareImageWithData(128)));
  SilenceController(port);
  port.ClearWritten();

  bool secondWindowOpened = false;
  QTimer::singleShot(0, boot.get(), [&] {
    QTest::mouseClick(boot->controls().ButtonStart, Qt::LeftButton);
    // Should "Aktualizacja" open a window here after all, this closes it again.
    QTimer::singleShot(100, [&] {
      if (auto* opened = qobject_cast<FirmwareWindow*>(QApplication::activeModalWidget())) {
        secondWindowOpened = true;
        opened->close();
      }
    });
    QTest::mouseClick(Find("ButtonFirmware"), Qt::LeftButton);
  });
  EXPECT_FALSE(window->line().link().SendAndWait(request::kLogout, AsciiBytes("W"), kTick));

  EXPECT_FALSE(secondWindowOpened);
  for (const Bytes& frame : port.Written()) {
    EXPECT_NE(frame, kStartFrame);
  }
  EXPECT_EQ(services.boxes, (std::vector<ScriptedServices::Box>{{Kind::kError, "Brak odpowiedzi z KR-4"}}));
  EXPECT_TRUE(boot->controls().ButtonStart->isEnabled());
}

// Before the restart into the bootloader the controller's configuration is kept as a backup,
// read first when nothing was read in this session; without a login there is nothing to read,
// and the operator decides whether to go on.
TEST_F(FirmwareUpdate, TheConfigurationIsKeptBeforeTheUpdateOrTheOperatorDecidesWithoutIt) {
  const QDir folder(window->configuration().backups().Folder());
  QFile::remove(folder.path());
  QDir(folder).removeRecursively();
  const Bytes image = FirmwareImageWithData(128);
  {
    auto boot = OpenFirmwareWindow();
    ChooseImage(*boot, ImageFile("update.kfw", image));
    port.Open();
    QTest::mouseClick(boot->controls().ButtonStart, Qt::LeftButton);
    EXPECT_EQ(services.questions,
              std::vector<QString>{"Nie zalogowano do KR-4, więc nie można odczytać jego konfiguracji do "
                                   "kopii zapasowej.\nKontynuować bez kopii zapasowej?"});
    EXPECT_TRUE(port.Written().empty()) << "\"Nie\", the default, sends nothing";
    EXPECT_TRUE(boot->isVisible()) << "the window stays for another try";
    EXPECT_TRUE(boot->controls().ButtonStart->isEnabled());
    boot->close();
  }

  services.questions.clear();
  port.Close();
  Login();
  port.ClearWritten();
  auto boot = OpenFirmwareWindow();
  ChooseImage(*boot, ImageFile("update.kfw", image));
  QTest::mouseClick(boot->controls().ButtonStart, Qt::LeftButton);
  EXPECT_TRUE(services.questions.empty());
  std::vector<Bytes> expected;
  for (std::uint8_t code = 4; code <= 42; code += 2)
    expected.push_back(BuildRequestFrame(code, AsciiBytes("G")));
  expected.insert(expected.end(), {kStartFrame, BlockFrame(image, 0), kEndFrame});
  EXPECT_EQ(port.Written(), expected) << "the reads for the backup, then the update";
  EXPECT_EQ(folder.entryList(QDir::Files), QStringList{"2024-03-05_07-08-09_aktualizacja_2.0.kcf"});
  EXPECT_EQ(port.controller().FirmwareUpdates(), 1U);
  EXPECT_FALSE(boot->isVisible());
}

}  // namespace
}  // namespace kr4::testing
