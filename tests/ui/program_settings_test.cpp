#include "platform/system/program_settings.h"

#include <QAction>
#include <QDir>
#include <QMenu>
#include <QTemporaryDir>

#include "configuration_window.h"
#include "main_window_fixture.h"

namespace kr4::testing {
namespace {

class ProgramSettingsTest : public MainWindowTest {
 protected:
  QString Path(const char* name) { return QDir(folder.path()).filePath(QString::fromLatin1(name)); }

  void SaveConfiguration(std::optional<QString> path) {
    services.AnswerFileDialog(std::move(path));
    Find<QAction>("Zapis1")->trigger();
  }

  QAction* RecentFile(int number) {
    return window->findChild<QAction*>(QStringLiteral("OstatniPlik%1").arg(number));
  }

  QTemporaryDir folder;
};

TEST_F(ProgramSettingsTest, ASecondStartFindsThePortTheWindowTheFoldersAndTheFilesOfTheFirst) {
  ports.ports = std::vector<PortListSource::Value>{{"ttyUSB0", "/dev/ttyUSB0"}, {"kr4-sim-1", "/dev/pts/7"}};
  CreateWindow();
  auto* combo = Find<QComboBox>("ComCombo");
  ASSERT_EQ(combo->count(), 2);
  EXPECT_EQ(combo->currentIndex(), 0) << "the first run takes the list's first port";
  combo->setCurrentIndex(1);
  emit combo->activated(1);
  const QString chosenPort = combo->currentText();
  window->setGeometry(QRect(QPoint(37, 41), window->size() + QSize(40, 30)));
  const QRect place = window->geometry();
  ASSERT_TRUE(QDir(folder.path()).mkdir("historia"));
  SaveConfiguration(Path("pierwsza.kcf"));
  SaveConfiguration(Path("druga.kcf"));
  services.AnswerFileDialog(Path("historia/rejestr.txt"));
  QTest::mouseClick(Find("ButtonZapisz"), Qt::LeftButton);
  window->settings().SetReadBackEnabled(false);
  ASSERT_TRUE(services.boxes.size() == 1 && services.BoxTexts()[0] == "Zapisano plik historii")
      << services.BoxTexts().join(", ").toStdString();
  ASSERT_TRUE(window->close());

  services.saveDialogs.clear();
  CreateWindow();
  EXPECT_EQ(Find<QComboBox>("ComCombo")->currentText(), chosenPort);
  EXPECT_EQ(window->geometry(), place);
  EXPECT_FALSE(window->settings().ReadBackEnabled());
  // Each dialog opens in its own last folder.
  SaveConfiguration(std::nullopt);
  services.AnswerFileDialog(std::nullopt);
  QTest::mouseClick(Find("ButtonZapisz"), Qt::LeftButton);
  ASSERT_EQ(services.saveDialogs.size(), 2U);
  EXPECT_EQ(services.saveDialogs[0].folder, folder.path());
  EXPECT_EQ(services.saveDialogs[1].folder, Path("historia"));

  // "Plik" ends with the files, newest first; a click opens one, which then comes first.
  ASSERT_NE(RecentFile(1), nullptr);
  EXPECT_EQ(RecentFile(1)->text(), "&1 " + QDir::toNativeSeparators(Path("druga.kcf")));
  EXPECT_EQ(RecentFile(2)->text(), "&2 " + QDir::toNativeSeparators(Path("pierwsza.kcf")));
  EXPECT_TRUE(RecentFile(2)->isVisible());
  EXPECT_FALSE(RecentFile(3)->isVisible());
  EXPECT_TRUE(Find<QMenu>("MenuPlik")->actions().contains(RecentFile(1)));
  TypeInto(Find<QLineEdit>("Edit_Tel1"), "111");
  services.boxes.clear();
  services.questionAnswers = {true};  // the red field may go
  RecentFile(2)->trigger();
  EXPECT_EQ(services.BoxTexts(), QStringList{"Odczytano plik konfiguracji"});
  EXPECT_EQ(Text("Edit_Tel1"), "") << "the file's value is back";
  EXPECT_EQ(RecentFile(1)->text(), "&1 " + QDir::toNativeSeparators(Path("pierwsza.kcf")));
  EXPECT_EQ(RecentFile(2)->text(), "&2 " + QDir::toNativeSeparators(Path("druga.kcf")));
}

TEST_F(ProgramSettingsTest, AFirstStartHasNothingRememberedAndAPortGoneIsLeftAlone) {
  ProgramSettings settings;
  EXPECT_TRUE(settings.ReadBackEnabled());
  EXPECT_TRUE(settings.RecentConfigurationFiles().isEmpty());
  EXPECT_EQ(settings.DialogFolder("configurationSave", "fallback"), "fallback");
  EXPECT_FALSE(RecentFile(1)->isVisible());

  settings.SetLastPort("/dev/ttyGONE");
  settings.SetDialogFolderOf("configurationSave", Path("gone/plik.kcf"));
  CreateWindow();
  EXPECT_EQ(Find<QComboBox>("ComCombo")->currentIndex(), 0);
  EXPECT_TRUE(services.boxes.empty()) << "no word about a remembered port";
  EXPECT_EQ(settings.DialogFolder("configurationSave", "fallback"), "fallback") << "a folder since removed";
}

TEST_F(ProgramSettingsTest, KeepsTheFiveLastFilesNewestFirstEachOnce) {
  ProgramSettings settings;
  for (const char* name : {"1.kcf", "2.kcf", "3.kcf", "2.kcf", "4.kcf", "5.kcf", "6.kcf"}) {
    settings.AddRecentConfigurationFile(Path(name));
  }
  EXPECT_EQ(settings.RecentConfigurationFiles(),
            QStringList({Path("6.kcf"), Path("5.kcf"), Path("4.kcf"), Path("2.kcf"), Path("3.kcf")}));
}

}  // namespace
}  // namespace kr4::testing
