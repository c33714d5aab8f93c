#include <sys/stat.h>

#include <QAction>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include "files/configuration_file.h"
#include "files/file_image.h"
#include "main_window_fixture.h"

namespace kr4::testing {
namespace {

// A pipe chosen in a file dialog would block the window until something writes into it, and
// a save onto a link to a device would replace the device with a file: the windows take
// regular files only.
class NotAFile : public MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    ASSERT_TRUE(folder.isValid());
    ASSERT_EQ(::mkfifo(QFile::encodeName(Pipe()).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(Pipe(), LinkToPipe()));
  }

  QString Pipe() const { return folder.filePath(QStringLiteral("pipe")); }
  QString LinkToPipe() const { return folder.filePath(QStringLiteral("link.kcf")); }
  void Trigger(const char* action) { Find<QAction>(action)->trigger(); }

  QTemporaryDir folder;
};

TEST_F(NotAFile, OpeningAPipeIsRefusedAtOnce) {
  for (const QString& path : {Pipe(), LinkToPipe()}) {
    services.boxes.clear();
    services.AnswerFileDialog(path);
    Trigger("Odczyt1");
    EXPECT_EQ(services.BoxTexts(),
              QStringList{"Nie można otworzyć pliku\n" + path + " nie jest zwykłym plikiem."});
    // The firmware window reads its image through the same check.
    services.boxes.clear();
    EXPECT_FALSE(window->files().LoadAndCheckFile(path, kConfigurationMagic));
    EXPECT_EQ(services.BoxTexts(),
              QStringList{"Nie można otworzyć pliku\n" + path + " nie jest zwykłym plikiem."});
  }
}

TEST_F(NotAFile, SavingOntoAPipeOrALinkToOneLeavesItAlone) {
  for (const char* action : {"Zapis1", "ButtonZapisz"}) {
    for (const QString& path : {Pipe(), LinkToPipe()}) {
      SCOPED_TRACE(std::string(action) + " " + path.toStdString());
      services.boxes.clear();
      services.AnswerFileDialog(path);
      if (QString(action) == "Zapis1") {
        Trigger(action);
      } else {
        QTest::mouseClick(Find(action), Qt::LeftButton);
      }
      EXPECT_EQ(services.BoxTexts(), QStringList{"Błąd zapisu\n" + path + " nie jest zwykłym plikiem."});
      EXPECT_FALSE(QFileInfo(Pipe()).isFile()) << "the pipe was replaced by a file";
      EXPECT_TRUE(QFileInfo(LinkToPipe()).isSymLink());
    }
  }
}

// A link left pointing at nothing would have the save create a file wherever it points; the
// save refuses and names the link, for a file in a folder that exists and one that does not.
TEST_F(NotAFile, SavingThroughALinkToNothingCreatesNothing) {
  for (const char* action : {"Zapis1", "ButtonZapisz"}) {
    for (const QString& target : {folder.filePath("nowy.kcf"), folder.filePath("brak/nowy.kcf")}) {
      SCOPED_TRACE(std::string(action) + " " + target.toStdString());
      const QString link = folder.filePath(QStringLiteral("dowiazanie.kcf"));
      QFile::remove(link);
      ASSERT_TRUE(QFile::link(target, link));
      services.boxes.clear();
      services.AnswerFileDialog(link);
      if (QString(action) == "Zapis1") {
        Trigger(action);
      } else {
        QTest::mouseClick(Find(action), Qt::LeftButton);
      }
      EXPECT_EQ(services.BoxTexts(), QStringList{"Błąd zapisu\n" + link +
                                                 " jest dowiązaniem symbolicznym do pliku, którego nie ma."});
      EXPECT_FALSE(QFileInfo::exists(target)) << "the link's target was created";
      EXPECT_TRUE(QFileInfo(link).isSymbolicLink());
    }
  }
}

}  // namespace
}  // namespace kr4::testing
