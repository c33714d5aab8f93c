/*
 * Sends a full-size firmware image through the main window and its modal firmware window to a
 * paced simulator, then compares the file the simulator wrote with the padded data expected.
 * Control is nested: the click that opens the modal window returns only after that window closes,
 * so a handler registered beforehand performs the steps inside it. The update time is printed and
 * recorded but has no limit to meet.
 */
#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QFile>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <iostream>

#include "firmware_test_image.h"
#include "link/single_port_source.h"
#include "modal_script.h"
#include "platform/serial/qt_serial_port.h"
#include "platform/host/local_clock.h"
#include "scripted_services.h"
#include "sim_process.h"
#include "ui/firmware/firmware_window.h"
#include "ui/main_window/main_window.h"

namespace kr4::testing {
namespace {

// A file that cannot be opened gives empty bytes, so the polling below can start before the
// simulator has created it.
Bytes ReadFileBytes(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  const QByteArray contents = file.readAll();
  return Bytes(contents.begin(), contents.end());
}

// The largest image, at the simulator's wire speed, through the real serial port and the
// real windows; the simulator writes what its bootloader received to a file.
TEST(FirmwareEndToEnd, FullSizeImageReachesThePacedSimulatorWhole) {
  QTemporaryDir dir;
  const QString received = dir.filePath(QStringLiteral("received.bin"));
  SimProcess sim({QStringLiteral("--pace"), QStringLiteral("--image-out"), received});
  ASSERT_TRUE(sim.Started());
  // 16381 data bytes make an image of 16385, four more than the data. The simulator is expected to
  // receive 16384 bytes, the data padded by three.
  const Bytes image = FirmwareImageWithData(16381);
  ASSERT_EQ(image.size(), 16385U);
  const QString imagePath = dir.filePath(QStringLiteral("full.kfw"));
  ASSERT_TRUE(WriteBytesToFile(imagePath, image));

  QtSerialPort port;
  SinglePortSource ports("kr4-sim", sim.PortPath().toStdString());
  ScriptedServices services;
  MainWindow window(MainWindow::Environment{port, ports, services, &LocalClockNow});
  QTest::mouseClick(window.findChild<QWidget*>("Button_polacz"), Qt::LeftButton);
  ASSERT_TRUE(QTest::qWaitFor([&] { return window.session().LoggedIn(); }, 10000));

  QElapsedTimer update;
  // Registered before the click on ButtonFirmware, because that click blocks while the dialog is
  // open.
  OnNextModalDialog<FirmwareWindow>([&](FirmwareWindow& boot) {
    services.AnswerFileDialog(imagePath);
    QTest::mouseClick(boot.controls().Button1, Qt::LeftButton);
    // Started after the image is chosen, so the measured time covers the update and the closing of
    // the window, not the file selection.
    update.start();
    QTest::mouseClick(boot.controls().ButtonStart, Qt::LeftButton);
    EXPECT_FALSE(boot.isVisible()) << "the window stayed open after the update";
  });
  QTest::mouseClick(window.findChild<QWidget*>("ButtonFirmware"), Qt::LeftButton);
  const qint64 updateMs = update.elapsed();
  std::cout << "[ MEASURED ] full-size firmware update against the paced simulator: " << updateMs << " ms\n";
  ::testing::Test::RecordProperty("full_size_update_ms", static_cast<int>(updateMs));

  EXPECT_EQ(services.BoxTexts(), (QStringList{"NIE WYŁĄCZAJ KR-4 Z ZASILANIA", "Aktualizacja zakonczona"}));
  const Bytes expected = PaddedFirmwareData(image);
  ASSERT_EQ(expected.size(), 16384U);
  // The simulator is a separate process and may finish writing after the window reports success,
  // so the size is awaited first and the contents compared afterwards.
  EXPECT_TRUE(QTest::qWaitFor([&] { return ReadFileBytes(received).size() == expected.size(); }, 5000));
  EXPECT_EQ(ReadFileBytes(received), expected);
  // A finished update leaves the main window logged out.
  EXPECT_FALSE(window.session().LoggedIn());
}

}  // namespace
}  // namespace kr4::testing
