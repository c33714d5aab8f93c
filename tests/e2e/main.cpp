#include <gtest/gtest.h>

#include <QApplication>
#include <QTemporaryDir>

// The end-to-end tests open real pseudo-terminals through the real serial port code, with
// windows offscreen.
int main(int argc, char* argv[]) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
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
