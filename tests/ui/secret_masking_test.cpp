#include <QAction>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTreeWidget>

#include "configuration_window.h"
#include "files/configuration_file.h"
#include "main_window_fixture.h"
#include "link/frames.h"

namespace kr4::testing {
namespace {

// Every text a dialog shows: its labels and the cells of its lists.
QStringList TextsOf(const QDialog& dialog) {
  QStringList texts{dialog.windowTitle()};
  for (const QLabel* label : dialog.findChildren<QLabel*>()) {
    texts << label->text();
  }
  for (const QTreeWidget* tree : dialog.findChildren<QTreeWidget*>()) {
    for (int row = 0; row < tree->topLevelItemCount(); ++row) {
      for (int column = 0; column < tree->columnCount(); ++column) {
        texts << tree->topLevelItem(row)->text(column);
      }
    }
  }
  return texts;
}

using SecretMasking = MainWindowTest;

// A session that reads, writes, compares with a file and fails the read-back on the PIN
// leaves none of the secrets' digits in a window, a box, the error list or the report.
TEST_F(SecretMasking, NoSecretDigitsInAnyWindowBoxErrorListOrReport) {
  const QTemporaryDir folder;
  port.controller().SetParameterValue(4, AsciiBytes("2468"));
  Login();
  QTest::mouseClick(Find("Icon_get"), Qt::LeftButton);
  ASSERT_EQ(Find<QLineEdit>("Edit_pin")->text(), "2468");

  QStringList shown;
  const auto keepAndPress = [&shown](QDialog& dialog) { shown << TextsOf(dialog); };
  // The controller stores the PIN's last digit otherwise: "1357" comes back as "1356".
  port.controller().SetFaults({.misstoreParameter = 1});
  TypeInto(Find<QLineEdit>("Edit_pin"), "1357");
  services.dialogScripts.push_back([&](QDialog& dialog) {
    keepAndPress(dialog);
    dialog.accept();
  });
  QTest::mouseClick(Find("Icon_put"), Qt::LeftButton);
  ASSERT_EQ(port.controller().ParameterValue(4), AsciiBytes("1356"));
  ASSERT_TRUE(services.BoxTexts().join('\n').contains("PIN karty SIM")) << "the read-back names the PIN";

  // A file with another access code and another PIN.
  ConfigurationRecord record;
  record.accessPassword = AsciiBytes("9753");
  record.simPin = AsciiBytes("8642");
  const QString filePath = QDir(folder.path()).filePath("inny.kcf");
  QFile file(filePath);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  const Bytes image = EncodeConfigurationFile(record);
  file.write(reinterpret_cast<const char*>(image.data()), static_cast<qint64>(image.size()));
  file.close();
  services.AnswerFileDialog(filePath);
  services.dialogScripts.push_back(keepAndPress);
  Find<QAction>("Porownaj1")->trigger();
  ASSERT_TRUE(shown.join('\n').contains("Hasło dostępu")) << "the comparison lists the code's row";

  const QString reportPath = QDir(folder.path()).filePath("raport.txt");
  services.AnswerFileDialog(reportPath);
  Find<QAction>("RaportDiagnostyczny1")->trigger();
  QFile report(reportPath);
  ASSERT_TRUE(report.open(QIODevice::ReadOnly));
  EXPECT_EQ(report.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions{})
      << "the report is the owner's alone";
  const QString reportText = QString::fromUtf8(report.readAll());
  ASSERT_TRUE(reportText.contains("Ostatnie błędy"));

  const QString everything = QStringList{shown.join('\n'), services.BoxTexts().join('\n'), reportText}.join('\n');
  for (const char* secret : {"2468", "1357", "1356", "9753", "8642", "5816"}) {
    EXPECT_FALSE(everything.contains(QLatin1String(secret))) << secret << " shows in:\n" << everything.toStdString();
  }
}

}  // namespace
}  // namespace kr4::testing
