#pragma once

#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <memory>

#include "firmware_test_image.h"
#include "main_window_fixture.h"
#include "ui/firmware/firmware_window.h"

namespace kr4::testing {

// The main window with image files at hand and the update window opened without its modal
// loop, so a test can click through it and look at it afterwards.
class FirmwareWindowTest : public MainWindowTest {
 protected:
  QString ImageFile(const QString& name, const Bytes& bytes) {
    const QString path = files.filePath(name);
    EXPECT_TRUE(WriteBytesToFile(path, bytes)) << path.toStdString();
    return path;
  }

  std::unique_ptr<FirmwareWindow> OpenFirmwareWindow() {
    auto boot = window->NewFirmwareWindow();
    boot->show();
    return boot;
  }

  // "Plik" with the file dialog answering path; nothing cancels it.
  void ChooseImage(FirmwareWindow& boot, std::optional<QString> path) {
    services.AnswerFileDialog(std::move(path));
    QTest::mouseClick(boot.controls().Button1, Qt::LeftButton);
  }

  // What every way out of the update window leaves behind.
  void ExpectIdleAndLoggedOut() {
    EXPECT_FALSE(window->session().LoggedIn());
    EXPECT_FALSE(window->session().PollEnabled());
    EXPECT_EQ(Text("Edit_logon"), "WYLOGOWANY");
    EXPECT_TRUE(Find("Button_polacz")->isEnabled());
    for (const char* name : {"ButtonRestart", "ButtonCzas", "ButtonPobierz", "Icon_get", "Icon_put"}) {
      EXPECT_FALSE(Find(name)->isEnabled()) << name;
    }
  }

  QTemporaryDir files;
};

}  // namespace kr4::testing
