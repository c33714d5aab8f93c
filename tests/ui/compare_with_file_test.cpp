// "Plik → Porównaj z plikiem…": the window against a .kcf file, without loading it.
#include <QAction>
#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "configuration_window.h"
#include "list_dialog_script.h"
#include "main_window_fixture.h"

namespace kr4::testing {
namespace {

class CompareWithFile : public MainWindowTest {
 protected:
  // The path and the script are set before the trigger, because the dialogs are answered while it
  // runs. The result stays empty if no list opens.
  ShownList Compare(const QString& path) {
    ShownList shown;
    services.AnswerFileDialog(path);
    services.dialogScripts = {Press("Cancel", &shown)};
    Find<QAction>("Porownaj1")->trigger();
    return shown;
  }

  QTemporaryDir folder;
};

TEST_F(CompareWithFile, ShowsEachDifferenceBetweenTheWindowAndTheFileAndLoadsNothing) {
  FillEveryParameter(*window);
  const QString path = QDir(folder.path()).filePath("kr4.kcf");
  services.AnswerFileDialog(path);
  Find<QAction>("Zapis1")->trigger();

  // The file was just saved from this window, so nothing may differ yet.
  ShownList shown = Compare(path);
  EXPECT_EQ(shown.title, "Porównanie z plikiem");
  EXPECT_EQ(shown.note, "Plik „kr4.kcf” nie różni się od okna.");
  EXPECT_TRUE(shown.rows.empty());

  // Three edits give three rows, in an order other than that of the edits: the password, changed
  // last, is listed first. The SMS limit stays 12, and its row appears for the filter alone.
  TypeInto(Find<QLineEdit>("Edit_Tel3"), "+48111222333");
  Find<QCheckBox>("BoxFiltrSMS")->setChecked(false);
  TypeInto(Find<QLineEdit>("Edit_haslo"), "1111");
  // Taken after the edits, so the later check covers the comparison alone.
  const auto before = ConfigurationOf(*window);
  shown = Compare(path);
  EXPECT_EQ(shown.note, "Plik „kr4.kcf” różni się od okna w 3 parametrach:");
  EXPECT_EQ(shown.columns, (QStringList{"Parametr", "W oknie", "W pliku"}));
  const std::vector<QStringList> rows = {
      {"Hasło dostępu", "(ukryty)", "(ukryty)"},  // a secret: said to differ, never shown
      {"Telefon nr. 3", "+48111222333", "+48600100202"},
      {"Limit SMS", "12, filtr: nie", "12, filtr: tak"},
  };
  EXPECT_EQ(shown.rows, rows);
  EXPECT_EQ(ConfigurationOf(*window), before) << "nothing loaded";
  EXPECT_EQ(Text("Edit_haslo"), "1111");
  EXPECT_TRUE(services.boxes.empty());

  // A file that is no configuration file is refused as "Plik → Odczyt" refuses it.
  const QString other = QDir(folder.path()).filePath("other.kcf");
  {
    // Closed at the end of this block, so that the 50 bytes are on disk before the comparison
    // reads them.
    QFile file(other);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(QByteArray(50, 'x'));
  }
  // Cleared so that the check below speaks for this attempt alone. The boxes were empty just
  // above, so one found now comes from the refusal.
  services.dialogTitles.clear();
  services.AnswerFileDialog(other);
  Find<QAction>("Porownaj1")->trigger();
  EXPECT_TRUE(services.dialogTitles.empty());
  EXPECT_FALSE(services.boxes.empty());
}

}  // namespace
}  // namespace kr4::testing
