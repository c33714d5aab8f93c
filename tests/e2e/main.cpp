#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>

// The end-to-end tests open real pseudo-terminals through the real serial port code, with
// windows offscreen.
int main(int argc, char* argv[]) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  // The windows keep their settings (last port, folders, files) in a folder of this run's
  // own, never in the user's.
  const QTemporaryDir settingsHome;
  qputenv("XDG_CONFIG_HOME", settingsHome.path().toUtf8());
  QApplication app(argc, argv);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
