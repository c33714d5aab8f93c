/*
 * Checks what the program remembers from one start to the next, and what it tells the user when
 * its settings file cannot be used. A restart is played by closing the window and calling
 * CreateWindow again, with the stored settings as the link between the two runs. Dialogs and
 * message boxes go through scripted services, so an answer has to be queued before the action that
 * asks for it. The later tests put a pipe, a folder or a blocked path where the settings file
 * belongs, and do so before any window exists.
 */
#include "platform/system/program_settings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QAction>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QTemporaryDir>
#include <atomic>
#include <chrono>
#include <functional>
#include <optional>
#include <thread>

#include "configuration_window.h"
#include "main_window_fixture.h"

namespace kr4::testing {
namespace {

class ProgramSettingsTest : public MainWindowTest {
 protected:
  QString Path(const char* name) { return QDir(folder.path()).filePath(QString::fromLatin1(name)); }

  // The answer is queued first because the dialog opens while trigger() runs. With std::nullopt no
  // path is given, but the dialog is still recorded in saveDialogs together with the folder it
  // opened in.
  void SaveConfiguration(std::optional<QString> path) {
    services.AnswerFileDialog(std::move(path));
    Find<QAction>("Zapis1")->trigger();
  }

  QAction* RecentFile(int number) {
    // Looked up by object name on each call, since CreateWindow replaces the window and a kept
    // pointer would outlive its action. Gives null when there is no such action.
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
  // setCurrentIndex called from code does not emit activated, the signal of a user's choice, so
  // the test emits it itself.
  combo->setCurrentIndex(1);
  emit combo->activated(1);
  const QString chosenPort = combo->currentText();
  // Moved and enlarged by 40 by 30, so that a second window merely opening at its default size
  // does not match.
  window->setGeometry(QRect(QPoint(37, 41), window->size() + QSize(40, 30)));
  const QRect place = window->geometry();
  // The history goes to a folder of its own; with one shared folder the two dialogs' memories
  // could not be told apart.
  ASSERT_TRUE(QDir(folder.path()).mkdir("historia"));
  SaveConfiguration(Path("pierwsza.kcf"));
  SaveConfiguration(Path("druga.kcf"));
  services.AnswerFileDialog(Path("historia/rejestr.txt"));
  QTest::mouseClick(Find("ButtonZapisz"), Qt::LeftButton);
  window->settings().SetReadBackEnabled(false);
  ASSERT_TRUE(services.boxes.size() == 1 && services.BoxTexts()[0] == "Zapisano plik historii")
      << services.BoxTexts().join(", ").toStdString();
  ASSERT_TRUE(window->close());

  // Drops the first run's dialogs, so that entries 0 and 1 below are the second run's
  // configuration and history dialogs.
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
  // The ampersand makes the digit the entry's shortcut key in the menu. druga.kcf was saved last
  // and so comes first.
  EXPECT_EQ(RecentFile(1)->text(), "&1 " + QDir::toNativeSeparators(Path("druga.kcf")));
  EXPECT_EQ(RecentFile(2)->text(), "&2 " + QDir::toNativeSeparators(Path("pierwsza.kcf")));
  EXPECT_TRUE(RecentFile(2)->isVisible());
  EXPECT_FALSE(RecentFile(3)->isVisible());
  EXPECT_TRUE(Find<QMenu>("MenuPlik")->actions().contains(RecentFile(1)));
  // Changes the field after the save, so an empty field further down proves that the file was
  // really read.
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
  // Takes a file's path and remembers its folder. The folder "gone" is never made, so DialogFolder
  // has to return the fallback.
  settings.SetDialogFolderOf("configurationSave", Path("gone/plik.kcf"));
  CreateWindow();
  EXPECT_EQ(Find<QComboBox>("ComCombo")->currentIndex(), 0);
  EXPECT_TRUE(services.boxes.empty()) << "no word about a remembered port";
  EXPECT_EQ(settings.DialogFolder("configurationSave", "fallback"), "fallback") << "a folder since removed";
}

TEST_F(ProgramSettingsTest, KeepsTheFiveLastFilesNewestFirstEachOnce) {
  ProgramSettings settings;
  // The repeated 2.kcf moves to the front instead of appearing twice, giving 2, 3, 1. After 4 and
  // 5 the list is full at 5, 4, 2, 3, 1, and 6 pushes out 1.
  for (const char* name : {"1.kcf", "2.kcf", "3.kcf", "2.kcf", "4.kcf", "5.kcf", "6.kcf"}) {
    settings.AddRecentConfigurationFile(Path(name));
  }
  EXPECT_EQ(settings.RecentConfigurationFiles(),
            QStringList({Path("6.kcf"), Path("5.kcf"), Path("4.kcf"), Path("2.kcf"), Path("3.kcf")}));
}

// Counts the readers that open the pipe and lets each go on at once with nothing to read, so
// that a start that opens it is caught rather than left waiting for ever.
class PipeReaders {
 public:
  explicit PipeReaders(const QString& pipe) : pipe_(QFile::encodeName(pipe)), thread_([this] { Watch(); }) {}
  // The thread must be joined before it is destroyed, or the program terminates. Watch sees the
  // flag after at most about one sleep of 5 ms.
  ~PipeReaders() {
    stop_ = true;
    thread_.join();
  }
  int Count() const { return count_; }

 private:
  void Watch() {
    while (!stop_) {
      // A writer's open without waiting succeeds only while a reader has the pipe open.
      if (const int writer = ::open(pipe_.constData(), O_WRONLY | O_NONBLOCK); writer >= 0) {
        ::close(writer);
        // Counts successful opens: a reader that stays through two rounds adds two. For a folder
        // the open for writing fails, so the count stays 0.
        ++count_;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }

  QByteArray pipe_;
  std::atomic<bool> stop_{false};
  std::atomic<int> count_{0};
  // Declared last, so it starts after the path, the flag and the count that Watch uses are
  // initialised.
  std::thread thread_;
};

class SettingsFileTest : public MainWindowTest {
 protected:
  void SetUp() override {}  // each test makes its window once the file is in place
  void TearDown() override {
    window.reset();  // while a pipe's readers are still let go
    readers.reset();
    // Each removal fits one kind of leftover: this one a pipe or file, the next a folder.
    QFile::remove(file);
    QDir(file).removeRecursively();
    // Removes the plain file that the last test puts in place of the settings' folder; a real
    // folder is not removed by this call and stays.
    QFile::remove(QFileInfo(file).path());
  }

  // QSettings' own name for the file, asked before anything is put in its place.
  const QString file =
      QSettings(QSettings::NativeFormat, QSettings::UserScope, "kr4", "kr4-configurator").fileName();
  // Optional, so that each round can start a new watcher and TearDown can end it after the window.
  std::optional<PipeReaders> readers;
};

TEST_F(SettingsFileTest, ASettingsFileThatIsNoRegularFileIsLeftAloneAndTheRunKeepsItsSettingsToItself) {
  struct Case {
    const char* what;
    std::function<bool()> make;
  };
  const Case cases[] = {
      {"pipe", [this] { return ::mkfifo(QFile::encodeName(file).constData(), 0600) == 0; }},
      {"folder", [this] { return QDir().mkdir(file); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    window.reset();
    readers.reset();
    // Clears the pipe of the round before, which removeRecursively at the end of the loop leaves
    // because it is no folder.
    QFile::remove(file);
    ASSERT_TRUE(QDir().mkpath(QFileInfo(file).path()));
    ASSERT_TRUE(c.make());
    // Has to be watching before CreateWindow: a start that opened the pipe to read would otherwise
    // block there with no writer to release it.
    readers.emplace(file);
    services.boxes.clear();
    CreateWindow();
    ASSERT_EQ(readers->Count(), 0) << "the start opened it";
    // The warning may come only after CreateWindow has returned, so the event loop is given up to
    // 5 seconds.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !services.boxes.empty(); }, 5000));
    const QString said = "Nie można odczytać ustawień programu\n" + QDir::toNativeSeparators(file) +
                         " nie jest zwykłym plikiem.\nProgram działa z ustawieniami domyślnymi i nie "
                         "zapamięta ich zmian.";
    EXPECT_EQ(services.boxes, (std::vector<ScriptedServices::Box>{{ScriptedServices::Kind::kWarning, said}}));
    EXPECT_TRUE(window->settings().ReadBackEnabled()) << "the default";
    window->settings().SetReadBackEnabled(false);
    EXPECT_FALSE(window->settings().ReadBackEnabled()) << "kept for this run";
    ASSERT_TRUE(window->close());
    EXPECT_EQ(services.boxes.size(), 1U) << "nothing more at the end: the start said it";
    EXPECT_TRUE(QFileInfo::exists(file));
    // Checked after a setting was changed and the window closed, when a save would have put a
    // regular file here.
    EXPECT_FALSE(QFileInfo(file).isFile()) << "replaced by a file";
    QDir(file).removeRecursively();
  }
}

TEST_F(SettingsFileTest, SettingsThatCannotBeSavedAtTheEndAreToldOf) {
  // A file where the settings' folder should be: nothing can be written below it, whoever runs.
  const QString folder = QFileInfo(file).path();
  ASSERT_TRUE(QDir(folder).removeRecursively());
  ASSERT_TRUE(QDir().mkpath(QFileInfo(folder).path())) << "run alone, no test has made it yet";
  {
    // Opening for writing creates the file, and the end of the scope closes it before the window
    // starts.
    QFile blocker(folder);
    ASSERT_TRUE(blocker.open(QIODevice::WriteOnly));
  }
  CreateWindow();
  // Changes a setting, so that there is something to save at the end.
  window->settings().SetReadBackEnabled(false);
  ASSERT_TRUE(window->close());
  // The whole list is compared: one error in all, so the start gave no warning, and close() still
  // succeeded.
  EXPECT_EQ(services.boxes,
            (std::vector<ScriptedServices::Box>{
                {ScriptedServices::Kind::kError,
                 "Nie można zapisać ustawień programu w " + QDir::toNativeSeparators(file) +
                     ".\nOstatni port, foldery, położenie okna i ostatnie pliki nie zostaną zapamiętane."}}));
}

}  // namespace
}  // namespace kr4::testing
