#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>

// Window tests need a QApplication for the whole run; each test builds its own windows.
int main(int argc, char* argv[]) {
  // Headless unless a platform is chosen on purpose, also when ctest lists the tests.
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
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
