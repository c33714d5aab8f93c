// The backups of the controller's configuration taken before a write and an erase (the
// firmware update's is in firmware_update_test.cpp), their list, their loading and their pruning.
#include <sys/stat.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <algorithm>

#include "config/parameter_values.h"
#include "configuration_window.h"
#include "core/history_log.h"
#include "files/configuration_file.h"
#include "files/record_values.h"
#include "history_fixture.h"
#include "list_dialog_script.h"
#include "text/cp1250.h"

namespace kr4::testing {
namespace {

const QColor kRed(255, 0, 0);
const QString kWriteBackup = QStringLiteral("2024-03-05_07-08-09_zapis_2.0.kcf");

Bytes Cp1250(const char* text) { return Utf8ToCp1250(text).value(); }

class ConfigurationBackupsTest : public HistoryTest {
 protected:
  void SetUp() override {
    HistoryTest::SetUp();
    RemoveFolder();
  }
  void TearDown() override { RemoveFolder(); }

  // The folder, or the file a test put in its place.
  void RemoveFolder() {
    QFile::remove(Folder());
    QDir(Folder()).removeRecursively();
  }

  QString Folder() { return window->configuration().backups().Folder(); }
  QStringList FilesInFolder() { return QDir(Folder()).entryList(QDir::Files, QDir::Name); }

  // The controller's store as a read gives it, each row as its write payload.
  ParameterValues Held() {
    ParameterValues values;
    for (const Parameter& parameter : ParameterTable()) {
      values[IndexOf(parameter)] = port.controller().ParameterValue(parameter.readCode);
    }
    return values;
  }

  std::optional<ConfigurationRecord> BackupRecord(const QString& name) {
    QFile file(QDir(Folder()).filePath(name));
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    const QByteArray bytes = file.readAll();
    return DecodeConfigurationFile(Bytes(bytes.begin(), bytes.end()));
  }

  void WriteAfterRead() {
    QTest::mouseClick(Find("Icon_get"), Qt::LeftButton);
    FillEveryParameter(*window);
    QTest::mouseClick(Find("Icon_put"), Qt::LeftButton);
  }
};

TEST_F(ConfigurationBackupsTest, AWriteKeepsTheControllersConfigurationFirstListedAndLoadedLikeAFile) {
  port.controller().SetParameterValue(8, Cp1250("+48600100299"));
  port.controller().SetParameterValue(16, Cp1250("Brak zasilania 230 V"));
  Login();
  const ParameterValues before = Held();
  WriteAfterRead();
  ASSERT_NE(Held(), before) << "the write changed the controller";

  ASSERT_EQ(FilesInFolder(), QStringList{kWriteBackup});
  const QFile::Permissions others =
      QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther;
  EXPECT_EQ(QFile::permissions(QDir(Folder()).filePath(kWriteBackup)) & others, QFile::Permissions());
  EXPECT_EQ(QFile::permissions(Folder()) & (others | QFile::ExeGroup | QFile::ExeOther),
            QFile::Permissions());
  const std::optional<ConfigurationRecord> record = BackupRecord(kWriteBackup);
  ASSERT_TRUE(record.has_value());
  EXPECT_EQ(ValuesOfRecord(*record), before) << "the configuration as it was before the write";
  EXPECT_EQ(record->accessPassword, Cp1250("5816"));

  ShownList list;
  services.boxes.clear();
  services.dialogScripts = {Press("Load", &list, "Folder")};
  Find<QAction>("Kopie1")->trigger();
  EXPECT_EQ(list.title, "Kopie zapasowe");
  EXPECT_TRUE(list.note.contains(QDir::toNativeSeparators(Folder()))) << list.note.toStdString();
  EXPECT_EQ(list.columns, (QStringList{"Data", "Operacja", "Wersja KR-4"}));
  EXPECT_EQ(list.rows, (std::vector<QStringList>{{"2024-03-05 07:08:09", "zapis konfiguracji", "2.0"}}));
  EXPECT_EQ(services.BoxTexts(), QStringList{"Odczytano plik konfiguracji"});
  EXPECT_EQ(Text("Edit_Tel1"), "+48600100299");
  EXPECT_EQ(Text("Edit_IN1N"), "Brak zasilania 230 V");
  EXPECT_EQ(Colour("Edit_Tel1"), kRed) << "loaded, not yet written";
}

// A backup goes through the checks of a file: a value typing could not have given is named,
// the PIN's never shown, and nothing of the backup is loaded.
TEST_F(ConfigurationBackupsTest, ABackupWithAValueNoFieldTakesIsRefusedByItsName) {
  ConfigurationRecord record;
  record.accessPassword = Cp1250("1357");
  record.simPin = Cp1250("123456789");
  record.supplyLostText = Cp1250("Brak zasilania z kopii");
  ASSERT_TRUE(QDir().mkpath(Folder()));
  {
    QFile file(QDir(Folder()).filePath(kWriteBackup));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    const Bytes bytes = EncodeConfigurationFile(record);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size()));
  }
  const auto before = ConfigurationOf(*window);
  const QString accessCodeBefore = Text("Edit_haslo");

  services.dialogScripts = {Press("Load", nullptr, "Folder")};
  Find<QAction>("Kopie1")->trigger();
  EXPECT_EQ(services.BoxTexts(), QStringList{"Nieprawidłowa wartość: PIN karty SIM (ukryty) – 4 cyfry"});
  EXPECT_EQ(ConfigurationOf(*window), before);
  EXPECT_EQ(Text("Edit_haslo"), accessCodeBefore);
  EXPECT_NE(Colour("Edit_IN1N"), kRed);
}

TEST_F(ConfigurationBackupsTest, OnlyTheNewestHundredStayAndOtherFilesAreLeftAlone) {
  ASSERT_TRUE(QDir().mkpath(Folder()));
  const auto touch = [this](const QString& name) {
    QFile file(QDir(Folder()).filePath(name));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  };
  for (int day = 1; day <= 100; ++day) {
    touch(QStringLiteral("2023-%1-%2_12-00-00_kasowanie_2.0.kcf")
              .arg(1 + (day - 1) / 28, 2, 10, QLatin1Char('0'))
              .arg(1 + (day - 1) % 28, 2, 10, QLatin1Char('0')));
  }
  touch(QStringLiteral("notatki.kcf"));
  Login();
  WriteAfterRead();

  const QStringList files = FilesInFolder();
  EXPECT_EQ(files.size(), 101);
  EXPECT_FALSE(files.contains("2023-01-01_12-00-00_kasowanie_2.0.kcf")) << "the oldest went";
  EXPECT_TRUE(files.contains("2023-01-02_12-00-00_kasowanie_2.0.kcf"));
  EXPECT_TRUE(files.contains(kWriteBackup));
  EXPECT_TRUE(files.contains("notatki.kcf")) << "no backup, never removed";

  ShownList list;
  services.dialogScripts = {Press("Close", &list, "Folder")};
  Find<QAction>("Kopie1")->trigger();
  ASSERT_EQ(list.rows.size(), 100U);
  EXPECT_EQ(list.rows.front(), (QStringList{"2024-03-05 07:08:09", "zapis konfiguracji", "2.0"}));
  EXPECT_EQ(list.rows.back(), (QStringList{"2023-01-02 12:00:00", "kasowanie historii", "2.0"}));
}

// The PC's clock was once years ahead: a hundred backups are dated after the one a write takes
// now. The new one stays; the oldest of the others makes room for it.
TEST_F(ConfigurationBackupsTest, TheBackupJustTakenStaysWhenOthersAreDatedLater) {
  ASSERT_TRUE(QDir().mkpath(Folder()));
  const auto futureBackup = [](int day) {
    return QStringLiteral("2031-%1-%2_12-00-00_zapis_2.0.kcf")
        .arg(1 + (day - 1) / 28, 2, 10, QLatin1Char('0'))
        .arg(1 + (day - 1) % 28, 2, 10, QLatin1Char('0'));
  };
  for (int day = 1; day <= 100; ++day) {
    QFile file(QDir(Folder()).filePath(futureBackup(day)));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  Login();
  WriteAfterRead();

  const QStringList files = FilesInFolder();
  EXPECT_TRUE(files.contains(kWriteBackup)) << "the backup just taken was removed";
  EXPECT_EQ(files.size(), 100);
  EXPECT_FALSE(files.contains(futureBackup(1))) << "the oldest of the others went";
  EXPECT_TRUE(files.contains(futureBackup(2)));
  EXPECT_TRUE(BackupRecord(kWriteBackup).has_value());
}

// Backups taken in one second (a kr4ctl batch writes twenty controllers at once, each in a
// process of its own) must not replace each other: a taken name moves the backup on a second.
TEST_F(ConfigurationBackupsTest, ABackupNeverReplacesOneTakenInTheSameSecond) {
  ASSERT_TRUE(QDir().mkpath(Folder()));
  const QString older = QDir(Folder()).filePath(kWriteBackup);
  {
    QFile taken(older);
    ASSERT_TRUE(taken.open(QIODevice::WriteOnly));
    taken.write("another controller's backup");
  }
  const QString nextSecond = QStringLiteral("2024-03-05_07-08-10_zapis_2.0.kcf");
  Login();
  WriteAfterRead();

  QFile kept(older);
  ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
  EXPECT_EQ(kept.readAll(), QByteArray("another controller's backup")) << "the earlier backup was replaced";
  EXPECT_TRUE(BackupRecord(nextSecond).has_value()) << FilesInFolder().join(", ").toStdString();
  EXPECT_EQ(QFile::permissions(QDir(Folder()).filePath(nextSecond)) &
                (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteOther),
            0);
}

// With a umask that takes nothing away, the folders made for the backups would be open to all.
TEST_F(ConfigurationBackupsTest, TheFoldersMadeForTheBackupsAreTheirOwnersAloneWhateverTheUmask) {
  const QString programFolder = QFileInfo(Folder()).path();
  ASSERT_TRUE(QDir(programFolder).removeRecursively());
  Login();
  {
    const mode_t oldMask = ::umask(0);
    WriteAfterRead();
    ::umask(oldMask);
  }
  ASSERT_EQ(FilesInFolder(), QStringList{kWriteBackup});
  const QFile::Permissions ownerOnly = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
  for (const QString& folder : {programFolder, Folder()}) {
    // QFile::permissions also reports the owner's rights as the user's, so only these bits count.
    EXPECT_EQ(
        QFile::permissions(folder) & (ownerOnly | QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup |
                                      QFile::ReadOther | QFile::WriteOther | QFile::ExeOther),
        ownerOnly)
        << folder.toStdString();
  }
}

TEST_F(ConfigurationBackupsTest, NoBackupsListsNoneAndLoadsNothing) {
  ShownList list;
  services.dialogScripts = {[&list](QDialog& dialog) {
    list = ReadListDialog(dialog, "Folder");
    EXPECT_FALSE(dialog.findChild<QPushButton*>("Load")->isEnabled());
  }};
  Find<QAction>("Kopie1")->trigger();
  EXPECT_EQ(list.note, "Brak kopii zapasowych w folderze " + QDir::toNativeSeparators(Folder()));
  EXPECT_TRUE(list.rows.empty());
  EXPECT_TRUE(services.boxes.empty());
}

// A folder that cannot be written asks whether to go on; "Nie", the default, writes nothing.
TEST_F(ConfigurationBackupsTest, ABackupThatCannotBeWrittenAsksBeforeTheWriteGoesOn) {
  ASSERT_TRUE(QDir().mkpath(QFileInfo(Folder()).path()));
  {
    QFile blocker(Folder());  // a file where the folder should be
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  }
  Login();
  const ParameterValues before = Held();
  for (const bool goOn : {false, true}) {
    SCOPED_TRACE(goOn ? "Tak" : "Nie");
    services.questions.clear();
    services.questionAnswers = {goOn};
    WriteAfterRead();
    ASSERT_EQ(services.questions.size(), 1U);
    EXPECT_EQ(services.questions.front(), "Nie można zapisać kopii zapasowej konfiguracji w folderze " +
                                              QDir::toNativeSeparators(Folder()) +
                                              ".\nKontynuować bez kopii zapasowej?");
    EXPECT_EQ(Held() == before, !goOn);
  }
}

// "Kasuj historie": the download first when the log was not saved, a confirmation, a backup
// of the configuration (read first when nothing was read), then the erase.
TEST_F(ConfigurationBackupsTest, AnEraseOffersTheDownloadAsksFirstAndKeepsABackup) {
  port.controller().SetHistory(sim::GenerateHistory(5));
  Login();
  const QString downloadFirst = QStringLiteral(
      "Historia nie została w tej sesji pobrana z KR-4 i zapisana do pliku.\n"
      "Pobrać ją teraz? Historia nie zostanie skasowana.");
  const QString confirm =
      QStringLiteral("Skasować historię w KR-4?\nSkasowanych zdarzeń nie można odzyskać.");

  // "Tak" to the download: it starts instead of the erase.
  services.questionAnswers = {true};
  QTest::mouseClick(Find("ButtonKasuj"), Qt::LeftButton);
  EXPECT_EQ(services.questions, std::vector<QString>{downloadFirst});
  ASSERT_TRUE(QTest::qWaitFor([this] { return ShownLines().back().text == "Koniec historii"; }, 10000));
  EXPECT_EQ(port.controller().History().size(), 5U);
  EXPECT_TRUE(FilesInFolder().isEmpty());

  // Downloaded but not saved: still offered; "Nie", then "Nie" to the erase itself.
  services.questions.clear();
  port.ClearWritten();
  QTest::mouseClick(Find("ButtonKasuj"), Qt::LeftButton);
  EXPECT_EQ(services.questions, (std::vector<QString>{downloadFirst, confirm}));
  EXPECT_TRUE(std::all_of(port.Written().begin(), port.Written().end(), [](const Bytes& frame) {
    return frame[1] == 80;
  })) << "nothing but the status poll";
  EXPECT_EQ(port.controller().History().size(), 5U);

  // Saved: only the confirmation; the backup reads the configuration first.
  QTemporaryDir folder;
  services.AnswerFileDialog(folder.filePath("historia.txt"));
  QTest::mouseClick(Find("ButtonZapisz"), Qt::LeftButton);
  services.questions.clear();
  services.boxes.clear();
  services.questionAnswers = {true};
  port.ClearWritten();
  QTest::mouseClick(Find("ButtonKasuj"), Qt::LeftButton);
  EXPECT_EQ(services.questions, std::vector<QString>{confirm});
  std::vector<int> codes;
  for (const Bytes& frame : port.Written()) {
    if (frame[1] != 80) codes.push_back(frame[1]);
  }
  std::vector<int> expected;
  for (int code = 4; code <= 42; code += 2) expected.push_back(code);
  expected.push_back(76);
  EXPECT_EQ(codes, expected) << "the reads for the backup, then the erase";
  EXPECT_EQ(FilesInFolder(), QStringList{"2024-03-05_07-08-09_kasowanie_2.0.kcf"});
  EXPECT_EQ(services.BoxTexts(), QStringList{"Historia temperatury skasowana"});
  EXPECT_TRUE(port.controller().History().empty());
}

}  // namespace
}  // namespace kr4::testing
