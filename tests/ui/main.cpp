#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>

// Window tests need a QApplication for the whole run; each test builds its own windows.
int main(int argc, char* argv[]) {
  // Headless unless a platform is chosen on purpose, also when ctest lists the tests.
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
  }
  // The program keeps its settings (last port, folders, files, read-back) and its
  // configuration backups under the user's folders: the tests get folders of their own, never
  // the real ones.
  const QTemporaryDir userFolders;
  qputenv("XDG_CONFIG_HOME", userFolders.filePath(QStringLiteral("config")).toLocal8Bit());
  qputenv("XDG_DATA_HOME", userFolders.filePath(QStringLiteral("data")).toLocal8Bit());
  QApplication app(argc, argv);
  testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
