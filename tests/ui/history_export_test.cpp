#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QKeyEvent>
#include <QPrinter>
#include <QRegularExpression>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <cmath>

#include "history_fixture.h"
#include "pdf_text.h"

namespace kr4::testing {
namespace {

QByteArray ReadFile(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The Windows-1250 bytes of the Polish letters the history and these tests use.
QByteArray Cp1250(const QString& text) {
  const QHash<QChar, char> polish{{u'ą', '\xB9'}, {u'ę', '\xEA'}, {u'ł', '\xB3'}, {u'ń', '\xF1'},
                                  {u'ó', '\xF3'}, {u'ż', '\xBF'}, {u'Ż', '\xAF'}};
  QByteArray bytes;
  for (const QChar c : text) {
    if (c.unicode() < 0x80) {
      bytes.append(static_cast<char>(c.unicode()));
    } else {
      EXPECT_TRUE(polish.contains(c)) << "no byte given for " << QString(c).toStdString();
      bytes.append(polish.value(c));
    }
  }
  return bytes;
}

// The text file first, as before; CSV beside it.
const QByteArray kUtf8ByteOrderMark("\xEF\xBB\xBF");
const QString kHistoryFilter =
    QStringLiteral("Tekst Windows-1250 (*.txt);;CSV UTF-8 (*.csv);;CSV Excel (średnik) (*.csv)");

class HistoryExport : public HistoryTest {
 protected:
  QString Path(const char* name) { return QDir(folder.path()).filePath(QString::fromLatin1(name)); }

  void Save(std::optional<QString> answer) {
    services.AnswerFileDialog(std::move(answer));
    QTest::mouseClick(Find("ButtonZapisz"), Qt::LeftButton);
  }

  QTemporaryDir folder;
};

// The view is a record of what the controller sent: typing, deleting and pasting into it
// change nothing, so the text file and the printout agree with the CSV; its text can still be
// selected and copied.
TEST_F(HistoryExport, SavesTheViewsLinesAsWindows1250WithCrLfAfterEach) {
  port.controller().SetHistory({Entry(0x53), Entry(0x93), Entry(0xA3), Entry(0x63)});
  Login();
  Download();
  const QString downloaded = View()->toPlainText();
  View()->setFocus();
  View()->moveCursor(QTextCursor::End);
  QTest::keyClick(View(), Qt::Key_Return);
  QKeyEvent typed(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QStringLiteral("Żółw"));
  QApplication::sendEvent(View(), &typed);
  QTest::keyClick(View(), Qt::Key_Backspace);
  QTest::keyClick(View(), Qt::Key_Home);
  QTest::keyClick(View(), Qt::Key_Delete);
  QApplication::clipboard()->setText(QStringLiteral("wklejone"));
  QTest::keyClick(View(), Qt::Key_V, Qt::ControlModifier);
  EXPECT_EQ(View()->toPlainText(), downloaded);
  QTest::keyClick(View(), Qt::Key_A, Qt::ControlModifier);
  QTest::keyClick(View(), Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(QApplication::clipboard()->text(), downloaded);

  Save(Path("historia.txt"));
  const QStringList lines{" Wydruk zdarzeń z dnia :  2024-03-05",
                          " Godzina wydruku zdarzeń : 07:08:09",
                          " 4 zdarzeń w pamięci",
                          " " + QString(73, QLatin1Char('*')),
                          " ",
                          "2024/03/05 07:08:09  Start urządzenia ",
                          "2024/03/05 07:08:09  Bateria rozładowana ",
                          "2024/03/05 07:08:09  Bateria naładowana ",
                          "2024/03/05 07:08:09  Zestawienie łącza GSM ",
                          "Koniec historii"};
  QByteArray expected;
  for (const QString& line : lines) {
    expected += Cp1250(line) + "\r\n";
  }
  const QByteArray saved = ReadFile(Path("historia.txt"));
  EXPECT_EQ(saved, expected);
  EXPECT_TRUE(saved.startsWith(" Wydruk zdarze\xF1 z dnia"));
  EXPECT_EQ(services.BoxTexts(), QStringList{"Zapisano plik historii"});
  ASSERT_EQ(services.saveDialogs.size(), 1U);
  const FileDialogSetup& shown = services.saveDialogs[0];
  EXPECT_EQ(shown.fileName, "Rejestr historii");
  EXPECT_EQ(shown.filter, kHistoryFilter);
  EXPECT_EQ(shown.defaultExtension, "txt");
  EXPECT_EQ(shown.folder, FileAccess::DialogFolder("C:"));
}

TEST_F(HistoryExport, ACsvNameSavesTheDownloadedEntriesAsUtf8Csv) {
  // An entry without a line (EventCode 3) has no row either; the operator's typing in the
  // view changes nothing: the rows come from the entries as they arrived.
  port.controller().SetHistory(
      {Entry(0x43, 300), Entry(0x33), Entry(0xB3, 410), Entry(0x93), Entry(0xD3, 204)});
  Login();
  Download();
  View()->setPlainText(QStringLiteral("zmienione"));

  Save(Path("historia.csv"));
  EXPECT_EQ(
      ReadFile(Path("historia.csv")),
      kUtf8ByteOrderMark + QStringLiteral("Czas,Kod zdarzenia,Zdarzenie,Temperatura [°C]\r\n"
                                          "2024-03-05T07:08:09,4,Zapis cykliczny temperatury,23.2\r\n"
                                          "2024-03-05T07:08:09,11,\"Alarm!, Wysoka temperatura\",50.0\r\n"
                                          "2024-03-05T07:08:09,9,Bateria rozładowana,\r\n"
                                          "2024-03-05T07:08:09,13,\"Alarm!, Niska temperatura\",-0.2\r\n")
                               .toUtf8());
  EXPECT_EQ(services.BoxTexts(), QStringList{"Zapisano plik historii"});

  // A new download starts the rows afresh.
  port.controller().SetHistory({Entry(0x53)});
  Download();
  Save(Path("druga.CSV"));
  EXPECT_EQ(ReadFile(Path("druga.CSV")),
            kUtf8ByteOrderMark + QStringLiteral("Czas,Kod zdarzenia,Zdarzenie,Temperatura [°C]\r\n"
                                                "2024-03-05T07:08:09,5,Start urządzenia,\r\n")
                                     .toUtf8());

  // The type for a spreadsheet set to Polish: semicolons, and a decimal comma.
  port.controller().SetHistory({Entry(0xB3, 410), Entry(0xD3, 204)});
  Download();
  services.AnswerFileType(QStringLiteral("CSV Excel (średnik) (*.csv)"));
  Save(Path("arkusz.csv"));
  EXPECT_EQ(ReadFile(Path("arkusz.csv")),
            kUtf8ByteOrderMark + QStringLiteral("Czas;Kod zdarzenia;Zdarzenie;Temperatura [°C]\r\n"
                                                "2024-03-05T07:08:09;11;Alarm!, Wysoka temperatura;50,0\r\n"
                                                "2024-03-05T07:08:09;13;Alarm!, Niska temperatura;-0,2\r\n")
                                     .toUtf8());
}

TEST_F(HistoryExport, AnEmptyViewGivesAnEmptyFileReplacingTheOldOne) {
  QFile old(Path("old.txt"));
  ASSERT_TRUE(old.open(QIODevice::WriteOnly));
  old.write("earlier history\r\n");
  old.close();
  Save(Path("old.txt"));
  EXPECT_TRUE(QFileInfo::exists(Path("old.txt")));
  EXPECT_EQ(ReadFile(Path("old.txt")), QByteArray());
  EXPECT_EQ(services.BoxTexts(), QStringList{"Zapisano plik historii"});
}

TEST_F(HistoryExport, CancelOrAFailedWriteSaysSoAndLeavesTheDialogForTheConfiguration) {
  struct Case {
    const char* what;
    std::optional<QString> answer;
    QString box;
  };
  ASSERT_TRUE(QDir(folder.path()).mkdir("taken"));
  const Case cases[] = {
      {"cancelled", std::nullopt, "Nie zapisano"},
      {"no such folder", Path("missing/historia.txt"), "Błąd zapisu: folder nie istnieje"},
      {"a folder of that name", Path("taken"),
       "Błąd zapisu\n" + Path("taken") + " nie jest zwykłym plikiem."},
  };
  for (const Case& c : cases) {
    services.boxes.clear();
    View()->setPlainText("Koniec historii");
    Save(c.answer);
    EXPECT_EQ(services.BoxTexts(), QStringList{c.box}) << c.what;
    EXPECT_EQ(services.boxes.front().kind, ScriptedServices::Kind::kError) << c.what;
  }
  EXPECT_TRUE(QFileInfo(Path("taken")).isDir());
  EXPECT_EQ(QDir(folder.path()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries), QStringList{"taken"})
      << "nothing half-written is left behind";
  // Every save shows the history settings again, whatever the one before left.
  for (const FileDialogSetup& shown : services.saveDialogs) {
    EXPECT_EQ(shown.fileName, "Rejestr historii");
    EXPECT_EQ(shown.filter, kHistoryFilter);
  }

  // The configuration save finds the name and filter the history save left.
  const std::size_t dialogsBefore = services.saveDialogs.size();
  services.AnswerFileDialog(std::nullopt);
  Find<QAction>("Zapis1")->trigger();
  ASSERT_EQ(services.saveDialogs.size(), dialogsBefore + 1);
  EXPECT_EQ(services.saveDialogs.back().fileName, "KR-4 konfiguracja");
  EXPECT_EQ(services.saveDialogs.back().filter, "*.kcf");
}

TEST_F(HistoryExport, PrintsTheWholeViewOverThePrintableAreaPageAfterPage) {
  // The lines of the view's font that fit on the printable area of the scripted printer. The
  // font is the machine's choice, so the log is sized from it: two and a half pages, far
  // from a page break either way.
  services.printToPdf = Path("wydruk.pdf");
  QPrinter pinned(QPrinter::HighResolution);
  ASSERT_TRUE(services.SetUpPrinter(nullptr, pinned));
  const QFontMetricsF metrics(View()->document()->defaultFont(), &pinned);
  const int linesPerPage =
      static_cast<int>(pinned.pageRect(QPrinter::DevicePixel).height() / metrics.height());
  ASSERT_GT(linesPerPage, 10);
  const int lines = linesPerPage * 5 / 2;
  const int entries = lines - 5 - 1;  // the five header lines and the end line

  Login();
  port.controller().SetHistory(
      std::vector<sim::HistoryEntry>(static_cast<std::size_t>(entries), Entry(0x43)));
  Download();
  ASSERT_EQ(View()->document()->blockCount(), lines);

  QTest::mouseClick(Find("Button1"), Qt::LeftButton);
  const QByteArray pdf = ReadFile(*services.printToPdf);
  ASSERT_FALSE(pdf.isEmpty());
  EXPECT_EQ(PdfPages(pdf), 3) << linesPerPage << " lines a page";
  // Each page says which it is, at its foot, after its last line.
  const QStringList pages = PdfText(*services.printToPdf).split(QLatin1Char('\f'), Qt::SkipEmptyParts);
  ASSERT_EQ(pages.size(), 3);
  for (int page = 0; page < 3; ++page) {
    const QString number = QStringLiteral("Strona %1 z 3").arg(page + 1);
    EXPECT_EQ(pages[page].trimmed().split(QLatin1Char('\n')).last().trimmed(), number) << page;
  }
  EXPECT_TRUE(pages[0].contains("Wydruk zdarzeń z dnia")) << pages[0].left(200).toStdString();
  EXPECT_TRUE(pages[2].contains("Koniec historii"));

  // The preview lays out the same pages.
  QTest::mouseClick(Find("ButtonPodglad"), Qt::LeftButton);
  EXPECT_EQ(services.previewPages, std::vector<int>{3});
  // The job's name, which is not printed on the pages: the PDF's title, in UTF-16.
  QStringEncoder utf16(QStringEncoder::Utf16BE);
  const QByteArray title = utf16.encode(QStringLiteral("Wydruk historii LP7"));
  EXPECT_TRUE(pdf.contains("/Title (\xFE\xFF" + title + ")"));
}

}  // namespace
}  // namespace kr4::testing
