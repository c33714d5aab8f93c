/*
 * Runs the main window against the simulator with replies arriving in awkward ways, and checks
 * that long exchanges still come through complete. Each test runs once for each Delivery, and
 * calls Start first, as the helpers work on the simulator and the logged-in window it creates.
 * What the operator would see is read from the window and its message boxes; what went out on the
 * line is read from the frames the port recorded, which is how a resend shows.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextEdit>
#include <algorithm>

#include "firmware_test_image.h"
#include "listed_simulator_window.h"
#include "modal_script.h"
#include "sim_process.h"
#include "ui/firmware/firmware_window.h"

namespace kr4::testing {
namespace {

constexpr int kEntries = 500;

// Deliveries a real line has that the simulator's default does not: a USB adapter handing
// over up to 62 bytes at once (frames cut anywhere, several in one read), and every reply
// frame written together with the next one.
struct Delivery {
  const char* name;
  QStringList options;
};

// GoogleTest finds this function by its name and argument type, and prints a case by its name
// instead of the raw bytes of the struct.
void PrintTo(const Delivery& delivery, std::ostream* out) { *out << delivery.name; }

class DeliveryEndToEnd : public ::testing::TestWithParam<Delivery> {
 protected:
  // Adds `more` to the options of the delivery under test, so one simulator gets both, and returns
  // with the window logged in.
  void Start(const QStringList& more = {}) {
    sim = std::make_unique<SimProcess>(GetParam().options + more);
    ASSERT_TRUE(sim->Started());
    listed = std::make_unique<ListedSimulatorWindow>(*sim);
    ASSERT_GE(listed->listedAt, 0);
    ASSERT_TRUE(listed->Login());
  }
  MainWindow& Window() { return *listed->window; }
  QWidget* Find(const char* name) { return Window().findChild<QWidget*>(name); }
  QTextEdit* View() { return Window().findChild<QTextEdit*>("trm"); }
  QStringList Boxes() { return listed->services.BoxTexts(); }
  // Frames written with a code in [first, last].
  std::vector<std::uint8_t> WrittenCodes(std::uint8_t first, std::uint8_t last) {
    std::vector<std::uint8_t> codes;
    for (const Bytes& frame : listed->port.written) {
      // A frame carries its code in the second byte.
      if (frame[1] >= first && frame[1] <= last) codes.push_back(frame[1]);
    }
    return codes;
  }

  // Declared before the window and so destroyed after it: the simulator still runs while the
  // window closes.
  std::unique_ptr<SimProcess> sim;
  std::unique_ptr<ListedSimulatorWindow> listed;
};

TEST_P(DeliveryEndToEnd, TenDownloadsOf500EntriesEachReachTheirEndWithEveryLine) {
  Start({"--history", QString::number(kEntries)});
  for (int download = 1; download <= 10; ++download) {
    SCOPED_TRACE(download);
    QTest::mouseClick(Find("ButtonPobierz"), Qt::LeftButton);
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return View()->document()->lastBlock().text() == "Koniec historii"; }, 30000))
        << View()->document()->blockCount() << " lines; " << Boxes().join(" | ").toStdString();
    // Five lines come before the entries and one after them: 5 + 500 + 1 = 506. The count is the
    // same after the tenth download as after the first, so each one has to start from an emptied
    // view.
    EXPECT_EQ(View()->document()->blockCount(), 5 + kEntries + 1);
    EXPECT_TRUE(Boxes().isEmpty()) << Boxes().join(" | ").toStdString();
  }
}

TEST_P(DeliveryEndToEnd, StopIsAcknowledgedEveryTime) {
  Start({"--history", QString::number(kEntries)});
  for (int attempt = 1; attempt <= 5; ++attempt) {
    SCOPED_TRACE(attempt);
    QTest::mouseClick(Find("ButtonPobierz"), Qt::LeftButton);
    // More than 30 lines means that entries are already coming in, well past the five lines that
    // precede them, so the stop meets a running download.
    ASSERT_TRUE(QTest::qWaitFor([&] { return View()->document()->blockCount() > 30; }, 10000));
    QTest::mouseClick(Find("ButtonSTOP"), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Find("ButtonSTOP")->isEnabled(); }, 5000))
        << "the stop was not acknowledged";
    EXPECT_TRUE(Find("ButtonPobierz")->isEnabled());
    QTest::qWait(300);  // the entries still under way when the controller stopped
    // Entries that arrive after the stop have to pass without an error box.
    EXPECT_TRUE(Boxes().isEmpty()) << Boxes().join(" | ").toStdString();
  }
}

TEST_P(DeliveryEndToEnd, ThirtyReadAndWriteCyclesGoWithoutAResend) {
  Start();
  // The frames one cycle should send: 20 reads with the even codes 4 to 42, 20 writes with the odd
  // codes 5 to 43, then the same 20 reads again, 60 in all. A single resend would add a code and
  // break the comparison.
  std::vector<std::uint8_t> oneCycle;
  for (std::uint8_t code = 4; code <= 42; code += 2) oneCycle.push_back(code);
  for (std::uint8_t code = 5; code <= 43; code += 2) oneCycle.push_back(code);
  for (std::uint8_t code = 4; code <= 42; code += 2) oneCycle.push_back(code);  // the read-back
  for (int cycle = 1; cycle <= 30; ++cycle) {
    SCOPED_TRACE(cycle);
    // Emptied for each cycle, which also drops the frames of the login and the boxes of the cycle
    // before.
    listed->port.written.clear();
    listed->services.boxes.clear();
    for (const char* button : {"Icon_get", "Icon_put"}) {
      QTest::mouseClick(Find(button), Qt::LeftButton);
      // The next button is clicked only when the progress panel is hidden again, so the write does
      // not start in the middle of the read.
      ASSERT_TRUE(QTest::qWaitFor([&] { return Find("Panel_bar")->isHidden(); }, 20000));
    }
    EXPECT_EQ(WrittenCodes(4, 43), oneCycle);
    EXPECT_EQ(Boxes(), QStringList{"Zapis sprawdzony: 20 parametrów zgodnych"});
    EXPECT_TRUE(Window().session().LoggedIn());
  }
}

TEST_P(DeliveryEndToEnd, AFullSizeFirmwareUpdateArrivesWhole) {
  QTemporaryDir dir;
  const QString received = dir.filePath(QStringLiteral("received.bin"));
  Start({"--image-out", received});
  const Bytes image = FirmwareImageWithData(16381);
  const QString imagePath = dir.filePath(QStringLiteral("full.kfw"));
  ASSERT_TRUE(WriteBytesToFile(imagePath, image));
  listed->services.AnswerFileDialog(imagePath);
  // Set up before the click that opens the window: the firmware window is modal, so that click
  // returns only after it closes, and this script presses its buttons in the meantime.
  OnNextModalDialog<FirmwareWindow>([](FirmwareWindow& boot) {
    QTest::mouseClick(boot.controls().Button1, Qt::LeftButton);
    QTest::mouseClick(boot.controls().ButtonStart, Qt::LeftButton);
  });
  QTest::mouseClick(Find("ButtonFirmware"), Qt::LeftButton);
  EXPECT_EQ(Boxes(), (QStringList{"NIE WYŁĄCZAJ KR-4 Z ZASILANIA", "Aktualizacja zakonczona"}));
  // The data goes out padded, so the simulator's file is compared with the padded form and not
  // with the image as it was saved.
  const Bytes expected = PaddedFirmwareData(image);
  // Reads the file anew at each call; one that cannot be opened yet counts as empty, so the wait
  // below simply goes on.
  const auto receivedBytes = [&] {
    QFile file(received);
    if (!file.open(QIODevice::ReadOnly)) return Bytes{};
    const QByteArray contents = file.readAll();
    return Bytes(contents.begin(), contents.end());
  };
  // Another process writes the file, so its full length is awaited before the contents are
  // compared.
  EXPECT_TRUE(QTest::qWaitFor([&] { return receivedBytes().size() == expected.size(); }, 5000));
  EXPECT_EQ(receivedBytes(), expected);
}

INSTANTIATE_TEST_SUITE_P(Deliveries, DeliveryEndToEnd,
                         ::testing::Values(Delivery{"UsbAdapter", {"--chunk", "62", "--latency", "16"}},
                                           Delivery{"BackToBack", {"--back-to-back"}}),
                         [](const ::testing::TestParamInfo<Delivery>& info) {
                           // Becomes the end of the test's name, as in
                           // StopIsAcknowledgedEveryTime/BackToBack, so it must be unique and hold
                           // only letters, digits and underscores.
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace kr4::testing
