// "Błąd zapisu" says why the system refused the file. Every save of the windows reports its
// failure through FileAccess, so the configuration save stands for them all here.
#include <unistd.h>

#include <QAction>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <cerrno>

#include "main_window_fixture.h"
#include "platform/host/write_result.h"

namespace kr4::testing {
namespace {

class WriteFailure : public MainWindowTest {
 protected:
  QString Path(const char* name) const { return folder.filePath(QString::fromLatin1(name)); }

  void SaveConfiguration(const QString& path) {
    services.AnswerFileDialog(path);
    Find<QAction>("Zapis1")->trigger();
  }

  QTemporaryDir folder;
};

TEST_F(WriteFailure, AFolderThatIsNotThereIsTheReasonGiven) {
  {
    QFile file(Path("notatki.txt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  for (const char* name : {"brak/konfiguracja.kcf", "notatki.txt/konfiguracja.kcf"}) {
    services.boxes.clear();
    SaveConfiguration(Path(name));
    EXPECT_EQ(services.BoxTexts(), QStringList{"Błąd zapisu: folder nie istnieje"}) << name;
  }
}

TEST_F(WriteFailure, AFolderTheUserMayNotWriteInIsTheReasonGiven) {
  const QString closed = Path("zamkniety");
  ASSERT_TRUE(QDir().mkdir(closed));
  ASSERT_TRUE(QFile::setPermissions(closed, QFile::ReadOwner | QFile::ExeOwner));
  if (::access(QFile::encodeName(closed).constData(), W_OK) == 0) {
    QFile::setPermissions(closed, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    GTEST_SKIP() << "this user may write in any folder (root)";
  }
  SaveConfiguration(closed + "/konfiguracja.kcf");
  EXPECT_EQ(services.BoxTexts(), QStringList{"Błąd zapisu: brak uprawnień"});
  EXPECT_FALSE(QFileInfo::exists(closed + "/konfiguracja.kcf"));
  QFile::setPermissions(closed, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

// A full disk and the rest cannot be brought about here; each of the system's errors that
// shares a reason gets the same words, and one with no words of its own leaves the headline.
TEST_F(WriteFailure, EachReasonTheSystemGivesIsToldInPolish) {
  struct Case {
    int error;
    QString text;
  };
  const Case cases[] = {
      {ENOSPC, "Błąd zapisu: brak miejsca na dysku"},
      {EDQUOT, "Błąd zapisu: brak miejsca na dysku"},
      {EACCES, "Błąd zapisu: brak uprawnień"},
      {EPERM, "Błąd zapisu: brak uprawnień"},
      {EROFS, "Błąd zapisu: dysk jest tylko do odczytu"},
      {ENOENT, "Błąd zapisu: folder nie istnieje"},
      {ENOTDIR, "Błąd zapisu: folder nie istnieje"},
      {EFBIG, "Błąd zapisu: plik przekracza dopuszczalny rozmiar"},
      {EIO, "Błąd zapisu: błąd urządzenia"},
      {EINVAL, "Błąd zapisu"},
      {0, "Błąd zapisu"},
  };
  for (const Case& c : cases) {
    services.boxes.clear();
    errno = c.error;
    EXPECT_FALSE(window->files().ReportWrite(LastWriteFailure(), Path("plik.kcf")));
    EXPECT_EQ(services.BoxTexts(), QStringList{c.text}) << "errno " << c.error;
  }
}

}  // namespace
}  // namespace kr4::testing
